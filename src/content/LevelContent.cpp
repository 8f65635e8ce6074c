/*
 * Turns levels.json into level prototypes the game can instantiate. Parse checks the JSON and
 * fills a plain LevelData without needing an engine; BuildLevelContent then looks up the wall
 * names among the stencil templates and makes one prototype per level object. LoadLevelContent
 * runs both and caches the result for one engine. The helpers report a fault by calling Fail with
 * the path of the field, which throws; ParseLevelData and BuildLevelContent are where that becomes
 * an `error` text and an empty result.
 */
#include "content/LevelContent.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>

#include "content/ContentPaths.h"
#include "content/GemContent.h"
#include "content/StencilCatalogue.h"
#include "core/LevelIndex.h"
#include "game/Level.h"
#include "gameplay/Stencil.h"
#include "platform/json/JsonFields.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Log.h"

namespace pp {
namespace {

using json::AsColor;
using json::AsCount;
using json::AsFloat;
using json::AsInt;
using json::AsString;
using json::BoolOr;
using json::CountOr;
using json::Fail;
using json::Find;
using json::FloatOr;
using json::Index;
using json::IntOr;
using json::Join;
using json::Require;
using json::RequireList;
using json::RequireObject;

// Upper bounds on what the tuning may ask for: far above any real level, low enough that a
// typo cannot build millions of objects or stall the load.
constexpr int kMaxWallsPerLevel = 100;
constexpr int kMaxGemsPerLevel = 1000;
constexpr std::size_t kMaxListLength = 1000;
constexpr std::size_t kMaxStencilAmounts = 10'000;
// A level draws one wall fewer than its count (Level::GenerateStencils), and a level without a
// wall never ends: the run would wait for it until it times out.
constexpr int kMinWallCount = 2;

// A speed or multiplier the walls move with: at 0 or below they never reach the character.
float PositiveOr(const Json& object, const char* key, const std::string& path, float fallback) {
    // The fallback passes the same test, so a default of 0 or below would be refused even when the
    // file leaves the key out.
    const float value = FloatOr(object, key, path, fallback);
    if (value <= 0) Fail(Join(path, key), "must be positive");
    return value;
}

// A table entry or the count of the levels past the table.
int AsWallCount(const Json& value, const std::string& path, int most) {
    // AsCount holds the upper limit and the test below the lower one, so 2 up to `most` is
    // accepted; 2 gives a level with a single wall.
    const int count = AsCount(value, path, most);
    if (count < kMinWallCount)
        Fail(path, "must be at least " + std::to_string(kMinWallCount) +
                       ": a level draws one wall fewer, and a level without a wall never ends");
    return count;
}

template <class F>
void ForEach(const Json& object, const char* key, const std::string& path, F&& each) {
    // Supplies the general limit on list length. Lists with one entry per wall call json::ForEach
    // directly with the tighter kMaxWallsPerLevel.
    json::ForEach(object, key, path, kMaxListLength, std::forward<F>(each));
}

FogMode AsFogMode(const Json& value, const std::string& path) {
    const std::string text = AsString(value, path);
    if (text == "Linear") return FogMode::Linear;
    if (text == "Exponential") return FogMode::Exponential;
    if (text == "ExponentialSquared") return FogMode::ExponentialSquared;
    // Fail never returns, which is why no value follows.
    Fail(path, "unknown fog mode \"" + text + "\" (Linear, Exponential, ExponentialSquared)");
}

FogParams AsFog(const Json& value, const std::string& path) {
    RequireObject(value, path);
    FogParams fog;
    // Fog is hidden unless the file asks for it; a colour or mode left out keeps the default of
    // FogParams.
    fog.visible = BoolOr(value, "visible", path, false);
    if (const Json* c = Find(value, "color")) fog.color = AsColor(*c, Join(path, "color"));
    if (const Json* m = Find(value, "fogMode")) fog.fogMode = AsFogMode(*m, Join(path, "fogMode"));
    return fog;
}

// A zone slows the walls down; at 0 they would stop and the level would never end, above 1 it
// would be a speed-up. Longer than the whole row of walls means nothing.
constexpr float kLongestZone = 100;

SlowMotionZones AsSlowMotionZones(const Json& value, const std::string& path,
                                  const LevelObjectData& level) {
    RequireObject(value, path);
    SlowMotionZones zones;
    // A level that plays its own walls knows how many it has.
    const int own = static_cast<int>(level.stencils.size());
    json::ForEach(value, "walls", path, kMaxWallsPerLevel,
                  [&](const Json& w, const std::string& p) {
                      // `own` is 0 when the level names no stencils; then only the general range
                      // of -100 to 99 applies. With five stencils, -5 to 4 pass while 5 and -6 are
                      // refused.
                      const int wall = AsInt(w, p, -kMaxWallsPerLevel, kMaxWallsPerLevel - 1);
                      if (own > 0 && (wall >= own || wall < -own))
                          Fail(p, "the level has " + std::to_string(own) + " walls");
                      zones.walls.push_back(wall);
                  });
    if (zones.walls.empty()) Fail(Join(path, "walls"), "needs at least one wall");
    zones.fromLevel = IntOr(value, "fromLevel", path, zones.fromLevel, 0, kMaxLevelIndex);
    zones.speed = FloatOr(value, "speed", path, zones.speed);
    // Written as a negated range so that a NaN, which fails every comparison, is refused as well.
    // A speed of 1 passes; 0 and 1.2 do not.
    if (!(zones.speed > 0 && zones.speed <= 1))
        Fail(Join(path, "speed"), "must be above 0, at most 1");
    zones.length = FloatOr(value, "length", path, zones.length);
    if (!(zones.length > 0 && zones.length <= kLongestZone))
        Fail(Join(path, "length"), "must be above 0, at most 100 metres");
    return zones;
}

// Reads one level object; optional keys left out mostly keep the defaults of LevelObjectData. The
// order matters: `stencils` must be read before `gemRows` and `slowMotion`, since both are checked
// against the number of stencils, and the two flags before either list rule that depends on them.
LevelObjectData AsLevelObject(const Json& value, const std::string& path) {
    RequireObject(value, path);
    LevelObjectData level;
    level.name = AsString(Require(value, "name", path), Join(path, "name"));
    if (level.name.empty()) Fail(Join(path, "name"), "must not be empty");
    level.isDemo = BoolOr(value, "isDemo", path, false);
    level.isBonusLevel = BoolOr(value, "isBonusLevel", path, false);
    level.defaultSpeed = PositiveOr(value, "defaultSpeed", path, level.defaultSpeed);
    level.defaultGapMultiply =
        PositiveOr(value, "defaultGapMultiply", path, level.defaultGapMultiply);
    level.gemProbability = FloatOr(value, "gemProbability", path, level.gemProbability);
    if (level.gemProbability < 0 || level.gemProbability > 1)
        Fail(Join(path, "gemProbability"), "must be between 0 and 1");
    level.minGemAmount = CountOr(value, "minGemAmount", path, level.minGemAmount, kMaxGemsPerLevel);
    level.maxGemAmount = CountOr(value, "maxGemAmount", path, level.maxGemAmount, kMaxGemsPerLevel);
    // Compared after defaults are filled in, so a file that sets only minGemAmount can fail here
    // against the default maximum.
    if (level.maxGemAmount < level.minGemAmount)
        Fail(Join(path, "maxGemAmount"), "must not be below minGemAmount");
    level.fatnessLevelRandom = BoolOr(value, "fatnessLevelRandom", path, false);
    json::ForEach(
        value, "stencils", path, kMaxWallsPerLevel,
        [&](const Json& s, const std::string& p) { level.stencils.push_back(AsString(s, p)); });
    // The demo and the bonus levels play their own list; the others draw theirs.
    if ((level.isDemo || level.isBonusLevel) && level.stencils.empty())
        Fail(Join(path, "stencils"), std::string("a ") + (level.isDemo ? "demo" : "bonus") +
                                         " level plays its own walls and needs at least one");
    // The key is optional: without it the level has no preset rows, and the length check below
    // does not apply.
    if (Find(value, "gemRows")) {
        const std::string rowsPath = Join(path, "gemRows");
        if (!level.isDemo && !level.isBonusLevel)
            Fail(rowsPath, "only a level that plays its own walls lays its own gem rows");
        json::ForEach(
            value, "gemRows", path, kMaxWallsPerLevel, [&](const Json& row, const std::string& p) {
                // A null entry still adds a preset, with an empty path, so that row i stays with
                // wall i. For three stencils, null, a row, null gives three presets of which only
                // the second has a path.
                PresetGemRow preset;
                if (!row.is_null()) {
                    RequireObject(row, p);
                    preset.path = AsString(Require(row, "path", p), Join(p, "path"));
                    if (preset.path.empty()) Fail(Join(p, "path"), "must not be empty");
                    preset.gems = AsCount(Require(row, "gems", p), Join(p, "gems"), kGemsPerPath);
                    // With the limit in AsCount this leaves 1 to kGemsPerPath; a wall without gems
                    // is written as null, not as a count of 0.
                    if (preset.gems < 1) Fail(Join(p, "gems"), "must be at least 1");
                }
                level.gemRows.push_back(std::move(preset));
            });
        if (level.gemRows.size() != level.stencils.size())
            Fail(rowsPath, "one entry per wall of stencils (" +
                               std::to_string(level.stencils.size()) + "), null for none");
    }
    if (const Json* zones = Find(value, "slowMotion"))
        level.slowMotion = AsSlowMotionZones(*zones, Join(path, "slowMotion"), level);
    return level;
}

ChangeableElementData AsChangeableElement(const Json& value, const std::string& path) {
    RequireObject(value, path);
    ChangeableElementData element;
    element.object = AsString(Require(value, "object", path), Join(path, "object"));
    element.fog = BoolOr(value, "fog", path, false);
    element.cycleChanges = BoolOr(value, "cycleChanges", path, false);
    element.changeSharedMaterial = BoolOr(value, "changeSharedMaterial", path, false);
    ForEach(value, "changeAtLevel", path, [&](const Json& v, const std::string& p) {
        // A level index is never negative, and with cycling the last one divides it.
        const int threshold = AsInt(v, p, 0, kMaxLevelIndex);
        // Equal neighbours are allowed: 5, 5, 9 passes and 5, 3 fails. The emptiness test comes
        // first because back() needs an element.
        if (!element.changeAtLevel.empty() && threshold < element.changeAtLevel.back())
            Fail(p, "thresholds must be ascending");
        element.changeAtLevel.push_back(threshold);
    });
    ForEach(value, "changeFog", path,
            [&](const Json& v, const std::string& p) { element.changeFog.push_back(AsFog(v, p)); });
    ForEach(value, "changeColorTo", path, [&](const Json& v, const std::string& p) {
        element.changeColorTo.push_back(AsColor(v, p));
    });
    ForEach(value, "changeMaterialTo", path, [&](const Json& v, const std::string& p) {
        RequireObject(v, p);
        // Made once per entry and held by a shared pointer, so copies of the LevelData refer to
        // the same material and not to copies of it.
        auto material =
            std::make_shared<Material>(AsString(Require(v, "name", p), Join(p, "name")));
        if (const Json* c = Find(v, "color")) material->SetColor(AsColor(*c, Join(p, "color")));
        element.changeMaterialTo.push_back(std::move(material));
    });
    return element;
}

// Checks the whole document and returns it as plain data, stopping at the first fault. Some reads
// depend on earlier ones: the wall maximum comes before the table it limits, and the bonus
// frequency and list are both read before they are checked against each other. Wall names are only
// taken as text here; BuildLevelPrototype finds out whether they exist.
LevelData Parse(const Json& document) {
    RequireObject(document, "(document)");
    LevelData data;

    const std::string poseName = AsString(Require(document, "DefaultPose", ""), "DefaultPose");
    if (!PlayerModeUtils::TryParse(poseName, data.defaultPose))
        Fail("DefaultPose", "unknown pose \"" + poseName + "\"");

    data.maxAmountOfStencilsPerLevel =
        AsWallCount(Require(document, "maxAmountOfStencilsPerLevel", ""),
                    "maxAmountOfStencilsPerLevel", kMaxWallsPerLevel);
    const Json& amounts = Require(document, "stencilAmounts", "");
    RequireList(amounts, "stencilAmounts", kMaxStencilAmounts);
    for (size_t i = 0; i < amounts.size(); ++i) {
        const int n = AsWallCount(amounts[i], Index("stencilAmounts", i), kMaxWallsPerLevel);
        // The file's own maximum applies on top of the fixed one: with a maximum of 20, an entry
        // of 21 is refused although kMaxWallsPerLevel would allow it.
        if (n > data.maxAmountOfStencilsPerLevel)
            Fail(Index("stencilAmounts", i), "above maxAmountOfStencilsPerLevel");
        data.stencilAmounts.push_back(n);
    }

    data.forceCurrentLevel = BoolOr(document, "forceCurrentLevel", "", false);
    data.currentLevelForced = IntOr(document, "currentLevelForced", "", 0, 0, kMaxLevelIndex);
    data.bonusLevelFrequency = CountOr(document, "bonusLevelFrequency", "", 0, kMaxLevelIndex);

    data.demoLevel = AsLevelObject(Require(document, "DemoLevel", ""), "DemoLevel");
    ForEach(document, "Levels", "", [&](const Json& v, const std::string& p) {
        data.levels.push_back(AsLevelObject(v, p));
    });
    if (data.levels.empty()) Fail("Levels", "needs at least one level object");
    ForEach(document, "bonusLevels", "", [&](const Json& v, const std::string& p) {
        LevelObjectData level = AsLevelObject(v, p);
        // The flag is demanded here because AsLevelObject insists on a wall list only when it is
        // set; without it a bonus level with no walls could get through.
        if (!level.isBonusLevel) Fail(Join(p, "isBonusLevel"), "a bonus level object must set it");
        data.bonusLevels.push_back(std::move(level));
    });
    // A frequency of 0 needs no bonus level, so the list may then be empty or absent.
    if (data.bonusLevelFrequency > 0 && data.bonusLevels.empty())
        Fail("bonusLevels", "bonusLevelFrequency is set but there is no bonus level object");

    // The section is optional, and so is each key in it: what is missing keeps the default already
    // in data.hub.
    if (const Json* hub = Find(document, "hub")) {
        RequireObject(*hub, "hub");
        // Added at every gate passed: below 0 the gates would slow to a stop.
        data.hub.bonusSpeedMultiplier =
            FloatOr(*hub, "bonusSpeedMultiplier", "hub", data.hub.bonusSpeedMultiplier);
        // Unlike the multipliers read with PositiveOr, 0 is fine here: it is added, so it leaves
        // the speed unchanged.
        if (data.hub.bonusSpeedMultiplier < 0)
            Fail("hub.bonusSpeedMultiplier", "must not be negative");
        data.hub.speedMultiplier =
            PositiveOr(*hub, "speedMultiplier", "hub", data.hub.speedMultiplier);
        data.hub.amountOfStencilsForRevive =
            CountOr(*hub, "amountOfStencilsForRevive", "hub", data.hub.amountOfStencilsForRevive,
                    kMaxWallsPerLevel);
        data.hub.feverSpeedMultiplier =
            PositiveOr(*hub, "feverSpeedMultiplier", "hub", data.hub.feverSpeedMultiplier);
        ForEach(*hub, "bonusColors", "hub", [&](const Json& v, const std::string& p) {
            data.hub.bonusColors.push_back(AsColor(v, p));
        });
    }
    if (const Json* sh = Find(document, "stencilHandler")) {
        const std::string p = "stencilHandler";
        RequireObject(*sh, p);
        StencilHandlerTuning& t = data.stencilHandler;
        t.singleActorFailOffset = FloatOr(*sh, "singleActorFailOffset", p, t.singleActorFailOffset);
        t.doubleActorFailOffset = FloatOr(*sh, "doubleActorFailOffset", p, t.doubleActorFailOffset);
        t.stencilsGap = PositiveOr(*sh, "stencilsGap", p, t.stencilsGap);
        if (const Json* pos = Find(*sh, "position")) {
            const std::string posPath = Join(p, "position");
            // The size is tested before the elements are read, since indexing past the end of a
            // constant JSON array is undefined. A position is all three numbers or none.
            if (!pos->is_array() || pos->size() != 3) Fail(posPath, "expected [x, y, z]");
            t.position = {AsFloat((*pos)[0], Index(posPath, 0)),
                          AsFloat((*pos)[1], Index(posPath, 1)),
                          AsFloat((*pos)[2], Index(posPath, 2))};
        }
    }
    ForEach(document, "ChangeableElements", "", [&](const Json& v, const std::string& p) {
        data.changeableElements.push_back(AsChangeableElement(v, p));
    });
    return data;
}

// Makes the prototype of one level object. `catalogue` maps template names to walls, and `path`
// serves only to name the faulty field if a wall is unknown.
GameObject* BuildLevelPrototype(Engine& engine, const LevelObjectData& object,
                                const std::string& path,
                                const std::map<std::string, Stencil*>& catalogue) {
    std::vector<Stencil*> walls;
    for (size_t i = 0; i < object.stencils.size(); ++i) {
        auto it = catalogue.find(object.stencils[i]);
        if (it == catalogue.end())
            Fail(Index(Join(path, "stencils"), i),
                 "no wall template named \"" + object.stencils[i] + "\"");
        // A preset wall is only ever instantiated with its hole.
        for (PlayerMode mode : it->second->poses)
            PrepareMove(engine, mode);
        // List order and repeats are kept: a name given twice puts the same template in twice.
        walls.push_back(it->second);
    }
    // Created only after all names are resolved. Fail throws, and the caller learns of a prototype
    // only through the return value, so one made earlier would be left behind with nobody to
    // destroy it.
    GameObject* root = engine.CreatePrototype(object.name);
    Level* level = root->AddComponent<Level>();
    // Level settings are copied field by field, so a new setting in LevelObjectData has no effect
    // on the prototype until it is added here too.
    level->isDemo = object.isDemo;
    level->isBonusLevel = object.isBonusLevel;
    level->defaultSpeed = object.defaultSpeed;
    level->defaultGapMultiply = object.defaultGapMultiply;
    level->gemProbability = object.gemProbability;
    level->minGemAmount = object.minGemAmount;
    level->maxGemAmount = object.maxGemAmount;
    level->fatnessLevelRandom = object.fatnessLevelRandom;
    level->gemRows = object.gemRows;
    level->slowMotion = object.slowMotion;
    level->SetStencils(walls);
    return root;
}

}  // namespace

std::optional<LevelData> ParseLevelData(const Json& document, std::string& error,
                                        const std::string& fileName) {
    // ParseFile runs the parser and, when a field is refused, gives back an empty result with the
    // reason in `error`.
    return json::ParseFile(fileName, error, [&] { return Parse(document); });
}

std::optional<LevelContent> BuildLevelContent(Engine& engine, const LevelData& data,
                                              std::string& error, const std::string& fileName) {
    std::map<std::string, Stencil*> catalogue;
    // Null entries are skipped, and emplace does not overwrite, so of two templates with the same
    // name the first one counts.
    for (Stencil* stencil : BuildStencilCatalogue(engine))
        if (stencil) catalogue.emplace(stencil->gameObject()->name(), stencil);

    // Lists the prototypes made so far, for the clean-up in the catch block. Each must be added as
    // soon as it exists: if Levels[2] names an unknown wall, the demo level, Levels[0] and
    // Levels[1] are destroyed.
    std::vector<GameObject*> built;
    try {
        LevelContent content;
        // A copy, so the content does not depend on the caller keeping `data` alive.
        content.data = data;
        content.demoLevel = BuildLevelPrototype(engine, data.demoLevel, "DemoLevel", catalogue);
        built.push_back(content.demoLevel);
        for (size_t i = 0; i < data.levels.size(); ++i) {
            content.levels.push_back(
                BuildLevelPrototype(engine, data.levels[i], Index("Levels", i), catalogue));
            built.push_back(content.levels.back());
        }
        for (size_t i = 0; i < data.bonusLevels.size(); ++i) {
            content.bonusLevels.push_back(BuildLevelPrototype(engine, data.bonusLevels[i],
                                                              Index("bonusLevels", i), catalogue));
            built.push_back(content.bonusLevels.back());
        }
        return content;
    } catch (const json::JsonFieldError& e) {
        for (GameObject* prototype : built)
            engine.DestroyPrototype(prototype);
        error = fileName + ": " + e.what();
    }
    return std::nullopt;
}

// Returns the cached content for this engine or loads it, and null when loading fails. The cache
// keeps ownership, and the pointer holds only until a call replaces the content, for instance one
// with another engine.
const LevelContent* LoadLevelContent(Engine& engine) {
    struct Cache {
        Handle<GameObject> sentinel;  // the demo level prototype: gone with its engine
        std::unique_ptr<LevelContent> content;
    };
    static Cache cache;
    // The order of the tests matters: the handle must be known to be alive before its engine is
    // asked for. Comparing engines keeps prototypes of one engine from being handed to another.
    if (cache.content && cache.sentinel && &cache.sentinel->engine() == &engine)
        return cache.content.get();
    // Stale content is dropped before the load, and a failed load leaves the cache empty, so the
    // next call reads the file again.
    cache = {};

    const auto path = ContentFile("levels.json");
    auto document = LoadJsonFile(path);
    if (!document) return nullptr;  // LoadJsonFile logged it
    std::string error;
    // Both steps receive the full path, so their messages say which file was read.
    auto data = ParseLevelData(*document, error, path.string());
    if (!data) {
        Log::Error("{}", error);
        return nullptr;
    }
    auto content = BuildLevelContent(engine, *data, error, path.string());
    if (!content) {
        Log::Error("{}", error);
        return nullptr;
    }
    cache.content = std::make_unique<LevelContent>(std::move(*content));
    // Set together with the content, as the test at the top accepts the cache only when both are
    // there.
    cache.sentinel = cache.content->demoLevel;
    return cache.content.get();
}

}  // namespace pp
