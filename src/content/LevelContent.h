#pragma once
// The level data of data/levels.json: the demo, regular and bonus level objects (prototypes with a
// Level component, built once per engine), the wall-count table, the default pose, the per-level
// scene changes and the run's tuning values for the hub and the stencil handler.
// Bad data is reported in the log naming the file and the field; it never crashes.

#include <optional>
#include <string>
#include <vector>

#include "collections/Environment.h"
#include "core/PlayerMode.h"
#include "core/PresetGemRow.h"
#include "core/SlowMotionZones.h"
#include "platform/json/Json.h"
#include "platform/math/Math.h"
#include "platform/render/Material.h"

namespace pp {

class Engine;
class GameObject;

// One level object as the data describes it.
struct LevelObjectData {
    std::string name;
    bool isDemo = false;
    bool isBonusLevel = false;
    float defaultSpeed = 5;
    float defaultGapMultiply = 1;
    float gemProbability = 0.5f;
    int minGemAmount = 4;
    int maxGemAmount = 10;
    bool fatnessLevelRandom = false;
    std::vector<std::string> stencils;  // catalogue template names, front first
    // A hand-made level's gem rows, one per wall of `stencils` (null: none in front of it).
    std::vector<PresetGemRow> gemRows;
    SlowMotionZones slowMotion;  // "slowMotion": {"walls", "fromLevel", "speed", "length"}
};

// A per-level scene change; `object` names the scene object it changes.
struct ChangeableElementData {
    std::string object;
    bool fog = false;
    std::vector<FogParams> changeFog;
    std::vector<int> changeAtLevel;
    bool cycleChanges = false;
    bool changeSharedMaterial = false;
    std::vector<Color> changeColorTo;
    std::vector<MaterialRef> changeMaterialTo;  // built from {"name", "color"} entries
};

struct HubTuning {
    float bonusSpeedMultiplier = 0.1f;
    float speedMultiplier = 1;
    int amountOfStencilsForRevive = 3;
    float feverSpeedMultiplier = 1.75f;
    std::vector<Color> bonusColors;  // empty: the hub's defaults
};

struct StencilHandlerTuning {
    float singleActorFailOffset = 3.4f;
    float doubleActorFailOffset = 3.4f;
    float stencilsGap = 12;
    Vec3 position{0, 0, 20};  // where the row of walls starts
};

struct LevelData {
    LevelObjectData demoLevel;
    std::vector<LevelObjectData> levels;
    std::vector<LevelObjectData> bonusLevels;
    std::vector<int> stencilAmounts;
    PlayerMode defaultPose = PlayerMode::Simple_flip;
    int maxAmountOfStencilsPerLevel = 12;
    bool forceCurrentLevel = false;
    int currentLevelForced = 0;
    int bonusLevelFrequency = 0;
    HubTuning hub;
    StencilHandlerTuning stencilHandler;
    std::vector<ChangeableElementData> changeableElements;
};

// Parses the document; on bad data returns nullopt and sets `error` to "<file>: <field>: <why>".
std::optional<LevelData> ParseLevelData(const Json& document, std::string& error,
                                        const std::string& fileName = "levels.json");

// The parsed data with its level prototypes.
struct LevelContent {
    LevelData data;
    GameObject* demoLevel = nullptr;
    std::vector<GameObject*> levels;
    std::vector<GameObject*> bonusLevels;
};

// Builds the level prototypes of `data` in `engine`, resolving wall names in the engine's stencil
// catalogue. nullopt with `error` set when a wall name is unknown.
std::optional<LevelContent> BuildLevelContent(Engine& engine, const LevelData& data,
                                              std::string& error,
                                              const std::string& fileName = "levels.json");

// levels.json from the content folder, built once per engine and cached. nullptr when the file
// is missing or bad (the error is logged).
const LevelContent* LoadLevelContent(Engine& engine);

}  // namespace pp
