#pragma once
// The five settings a level can be dressed in. Value names are part of persisted keys.

#include <array>
#include <string>
#include <string_view>

#include "platform/math/Math.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/UiDrawList.h"

namespace pp {

class GameObject;

enum class Environment { Home = 0, Forest = 1, Beach = 2, Gym = 3, Bonus = 4 };
constexpr int kEnvironmentCount = 5;
// The slots of an environment's tiles in the chest; four tiles make the whole picture.
constexpr int kEnvironmentTileSlots = 4;

// "Home", "Forest", ...; the number for a value outside the enumeration.
std::string EnvironmentName(Environment e);
bool TryParseEnvironment(std::string_view name, Environment& out);

// The scene's fog as one step of a per-level change or an environment sets it.
struct FogParams {
    bool visible = false;
    Color color{};
    FogMode fogMode = FogMode::ExponentialSquared;
};

// A sky as the renderer draws it: a vertical gradient.
struct SkyParams {
    Color top{};
    Color bottom{};
};

// The light of a place: the sun's colour and strength, the ambient and how thick its fog is.
struct LightParams {
    Color sunColor{};
    float sunIntensity = 0;
    Color ambient{};
    float fogDensity = 0;
};

// One environment of the table.
struct EnvironmentInfo {
    Environment environment = Environment::Home;
    std::string name;  // "NewEnvironments." + name is the unlock message key
    bool unlockable = false;
    const GameObject* environmentPrefab = nullptr;  // the decor template
    bool customSkybox = false;
    SkyParams skybox{};
    bool customFog = false;
    FogParams fogParameters{};
    // The runway's colour in this environment; without one the runway keeps its own.
    bool customFloor = false;
    Color floorColor{};
    bool customLight = false;
    LightParams light{};
    // The picture shown when it unlocks and its tiles, one per slot (the picture's quarters),
    // painted the first time they are shown.
    UiImageRef environmentFullImage = nullptr;
    std::array<UiImageRef, kEnvironmentTileSlots> environmentTiles{};
    // Starts painting the picture and the tiles off the frame, for a screen about to show them
    // (null where the table has no pictures).
    void (*paintPicturesAhead)(Environment) = nullptr;
};

}  // namespace pp
