#include "content/LevelContent.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>

#include "content/ContentPaths.h"
#include "content/StencilCatalogue.h"
#include "core/Level.h"
#include "gameplay/Stencil.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Log.h"

namespace pp {
namespace {

// Thrown inside this file only, caught by the entry points: "<field>: <why>".
struct DataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& path, const std::string& why) {
    throw DataError(path + ": " + why);
}

std::string Join(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}
std::string Index(const std::string& path, size_t i) {
    return path + "[" + std::to_string(i) + "]";
}

const Json* Find(const Json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

void RequireObject(const Json& value, const std::string& path) {
    if (!value.is_object()) Fail(path, "expected an object");
}

const Json& Require(const Json& object, const char* key, const std::string& path) {
    const Json* value = Find(object, key);
    if (!value) Fail(Join(path, key), "missing");
    return *value;
}

float AsFloat(const Json& value, const std::string& path) {
    if (!value.is_number()) Fail(path, "expected a number");
    const double d = value.get<double>();
    if (!std::isfinite(d)) Fail(path, "expected a finite number");
    return static_cast<float>(d);
}

int AsInt(const Json& value, const std::string& path) {
    if (value.is_number_integer()) {
        const int64_t v = value.get<int64_t>();
        if (v < INT32_MIN || v > INT32_MAX) Fail(path, "out of the 32-bit range");
        return static_cast<int>(v);
    }
    Fail(path, "expected an integer");
}

int AsCount(const Json& value, const std::string& path) {
    const int v = AsInt(value, path);
    if (v < 0) Fail(path, "must not be negative");
    return v;
}

bool AsBool(const Json& value, const std::string& path) {
    if (!value.is_boolean()) Fail(path, "expected true or false");
    return value.get<bool>();
}

std::string AsString(const Json& value, const std::string& path) {
    if (!value.is_string()) Fail(path, "expected a string");
    return value.get<std::string>();
}

float FloatOr(const Json& object, const char* key, const std::string& path, float fallback) {
    const Json* v = Find(object, key);
    return v ? AsFloat(*v, Join(path, key)) : fallback;
}
int IntOr(const Json& object, const char* key, const std::string& path, int fallback) {
    const Json* v = Find(object, key);
    return v ? AsInt(*v, Join(path, key)) : fallback;
}
int CountOr(const Json& object, const char* key, const std::string& path, int fallback) {
    const Json* v = Find(object, key);
    return v ? AsCount(*v, Join(path, key)) : fallback;
}
bool BoolOr(const Json& object, const char* key, const std::string& path, bool fallback) {
    const Json* v = Find(object, key);
    return v ? AsBool(*v, Join(path, key)) : fallback;
}

template <class F>
void ForEach(const Json& object, const char* key, const std::string& path, F&& each) {
    const Json* list = Find(object, key);
    if (!list) return;
    const std::string listPath = Join(path, key);
    if (!list->is_array()) Fail(listPath, "expected a list");
    for (size_t i = 0; i < list->size(); ++i)
        each((*list)[i], Index(listPath, i));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
Color AsColor(const Json& value, const std::string& path) {
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
            Fail(path, "expected \"#rrggbb\" or \"#rrggbbaa\"");
        float channels[4] = {1, 1, 1, 1};
        for (size_t c = 0; c * 2 + 1 < text.size(); ++c) {
            const int hi = HexDigit(text[1 + c * 2]), lo = HexDigit(text[2 + c * 2]);
            if (hi < 0 || lo < 0) Fail(path, "bad hex digit");
            channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return {channels[0], channels[1], channels[2], channels[3]};
    }
    if (!value.is_array() || (value.size() != 3 && value.size() != 4))
        Fail(path, "expected a colour: [r, g, b], [r, g, b, a] or \"#rrggbb\"");
    float channels[4] = {1, 1, 1, 1};
    for (size_t c = 0; c < value.size(); ++c) {
        channels[c] = AsFloat(value[c], Index(path, c));
        if (channels[c] < 0 || channels[c] > 1)
            Fail(Index(path, c), "colour channels go from 0 to 1");
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

FogMode AsFogMode(const Json& value, const std::string& path) {
    const std::string text = AsString(value, path);
    if (text == "Linear") return FogMode::Linear;
    if (text == "Exponential") return FogMode::Exponential;
    if (text == "ExponentialSquared") return FogMode::ExponentialSquared;
    Fail(path, "unknown fog mode \"" + text + "\" (Linear, Exponential, ExponentialSquared)");
}

FogParams AsFog(const Json& value, const std::string& path) {
    RequireObject(value, path);
    FogParams fog;
    fog.visible = BoolOr(value, "visible", path, false);
    if (const Json* c = Find(value, "color")) fog.color = AsColor(*c, Join(path, "color"));
    if (const Json* m = Find(value, "fogMode")) fog.fogMode = AsFogMode(*m, Join(path, "fogMode"));
    return fog;
}

LevelObjectData AsLevelObject(const Json& value, const std::string& path) {
    RequireObject(value, path);
    LevelObjectData level;
    level.name = AsString(Require(value, "name", path), Join(path, "name"));
    if (level.name.empty()) Fail(Join(path, "name"), "must not be empty");
    level.isDemo = BoolOr(value, "isDemo", path, false);
    level.isBonusLevel = BoolOr(value, "isBonusLevel", path, false);
    level.defaultSpeed = FloatOr(value, "defaultSpeed", path, level.defaultSpeed);
    if (level.defaultSpeed < 0) Fail(Join(path, "defaultSpeed"), "must not be negative");
    level.defaultGapMultiply = FloatOr(value, "defaultGapMultiply", path, level.defaultGapMultiply);
    if (level.defaultGapMultiply <= 0) Fail(Join(path, "defaultGapMultiply"), "must be positive");
    level.gemProbability = FloatOr(value, "gemProbability", path, level.gemProbability);
    if (level.gemProbability < 0 || level.gemProbability > 1)
        Fail(Join(path, "gemProbability"), "must be between 0 and 1");
    level.minGemAmount = CountOr(value, "minGemAmount", path, level.minGemAmount);
    level.maxGemAmount = CountOr(value, "maxGemAmount", path, level.maxGemAmount);
    if (level.maxGemAmount < level.minGemAmount)
        Fail(Join(path, "maxGemAmount"), "must not be below minGemAmount");
    level.fatnessLevelRandom = BoolOr(value, "fatnessLevelRandom", path, false);
    ForEach(value, "stencils", path,
            [&](const Json& s, const std::string& p) { level.stencils.push_back(AsString(s, p)); });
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
        const int threshold = AsInt(v, p);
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
        auto material =
            std::make_shared<Material>(AsString(Require(v, "name", p), Join(p, "name")));
        if (const Json* c = Find(v, "color")) material->SetColor(AsColor(*c, Join(p, "color")));
        element.changeMaterialTo.push_back(std::move(material));
    });
    return element;
}

LevelData Parse(const Json& document) {
    RequireObject(document, "(document)");
    LevelData data;

    const std::string poseName = AsString(Require(document, "DefaultPose", ""), "DefaultPose");
    if (!PlayerModeUtils::TryParse(poseName, data.defaultPose))
        Fail("DefaultPose", "unknown pose \"" + poseName + "\"");

    data.maxAmountOfStencilsPerLevel = AsCount(Require(document, "maxAmountOfStencilsPerLevel", ""),
                                               "maxAmountOfStencilsPerLevel");
    const Json& amounts = Require(document, "stencilAmounts", "");
    if (!amounts.is_array()) Fail("stencilAmounts", "expected a list");
    for (size_t i = 0; i < amounts.size(); ++i) {
        const int n = AsCount(amounts[i], Index("stencilAmounts", i));
        if (n > data.maxAmountOfStencilsPerLevel)
            Fail(Index("stencilAmounts", i), "above maxAmountOfStencilsPerLevel");
        data.stencilAmounts.push_back(n);
    }

    data.forceCurrentLevel = BoolOr(document, "forceCurrentLevel", "", false);
    data.currentLevelForced = IntOr(document, "currentLevelForced", "", 0);
    data.bonusLevelFrequency = CountOr(document, "bonusLevelFrequency", "", 0);

    data.demoLevel = AsLevelObject(Require(document, "DemoLevel", ""), "DemoLevel");
    ForEach(document, "Levels", "", [&](const Json& v, const std::string& p) {
        data.levels.push_back(AsLevelObject(v, p));
    });
    if (data.levels.empty()) Fail("Levels", "needs at least one level object");
    ForEach(document, "bonusLevels", "", [&](const Json& v, const std::string& p) {
        LevelObjectData level = AsLevelObject(v, p);
        if (!level.isBonusLevel) Fail(Join(p, "isBonusLevel"), "a bonus level object must set it");
        data.bonusLevels.push_back(std::move(level));
    });
    if (data.bonusLevelFrequency > 0 && data.bonusLevels.empty())
        Fail("bonusLevels", "bonusLevelFrequency is set but there is no bonus level object");

    if (const Json* hub = Find(document, "hub")) {
        RequireObject(*hub, "hub");
        data.hub.bonusSpeedMultiplier =
            FloatOr(*hub, "bonusSpeedMultiplier", "hub", data.hub.bonusSpeedMultiplier);
        data.hub.speedMultiplier =
            FloatOr(*hub, "speedMultiplier", "hub", data.hub.speedMultiplier);
        data.hub.amountOfStencilsForRevive =
            CountOr(*hub, "amountOfStencilsForRevive", "hub", data.hub.amountOfStencilsForRevive);
        data.hub.feverSpeedMultiplier =
            FloatOr(*hub, "feverSpeedMultiplier", "hub", data.hub.feverSpeedMultiplier);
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
        t.stencilsGap = FloatOr(*sh, "stencilsGap", p, t.stencilsGap);
        if (t.stencilsGap <= 0) Fail(Join(p, "stencilsGap"), "must be positive");
        if (const Json* pos = Find(*sh, "position")) {
            const std::string posPath = Join(p, "position");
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

GameObject* BuildLevelPrototype(Engine& engine, const LevelObjectData& object,
                                const std::string& path,
                                const std::map<std::string, Stencil*>& catalogue) {
    std::vector<Stencil*> walls;
    for (size_t i = 0; i < object.stencils.size(); ++i) {
        auto it = catalogue.find(object.stencils[i]);
        if (it == catalogue.end())
            Fail(Index(Join(path, "stencils"), i),
                 "no wall template named \"" + object.stencils[i] + "\"");
        walls.push_back(it->second);
    }
    GameObject* root = engine.CreatePrototype(object.name);
    Level* level = root->AddComponent<Level>();
    level->isDemo = object.isDemo;
    level->isBonusLevel = object.isBonusLevel;
    level->defaultSpeed = object.defaultSpeed;
    level->defaultGapMultiply = object.defaultGapMultiply;
    level->gemProbability = object.gemProbability;
    level->minGemAmount = object.minGemAmount;
    level->maxGemAmount = object.maxGemAmount;
    level->fatnessLevelRandom = object.fatnessLevelRandom;
    level->SetStencils(walls);
    return root;
}

}  // namespace

std::optional<LevelData> ParseLevelData(const Json& document, std::string& error,
                                        const std::string& fileName) {
    try {
        return Parse(document);
    } catch (const DataError& e) {
        error = fileName + ": " + e.what();
    } catch (const Json::exception& e) {
        error = fileName + ": " + e.what();
    }
    return std::nullopt;
}

std::optional<LevelContent> BuildLevelContent(Engine& engine, const LevelData& data,
                                              std::string& error, const std::string& fileName) {
    std::map<std::string, Stencil*> catalogue;
    for (Stencil* stencil : BuildStencilCatalogue(engine))
        if (stencil) catalogue.emplace(stencil->gameObject()->name(), stencil);

    std::vector<GameObject*> built;
    try {
        LevelContent content;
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
    } catch (const DataError& e) {
        for (GameObject* prototype : built)
            engine.DestroyPrototype(prototype);
        error = fileName + ": " + e.what();
    }
    return std::nullopt;
}

const LevelContent* LoadLevelContent(Engine& engine) {
    struct Cache {
        Handle<GameObject> sentinel;  // the demo level prototype: gone with its engine
        std::unique_ptr<LevelContent> content;
    };
    static Cache cache;
    if (cache.content && cache.sentinel && &cache.sentinel->engine() == &engine)
        return cache.content.get();
    cache = {};

    const auto path = ContentFile("levels.json");
    auto document = LoadJsonFile(path);
    if (!document) return nullptr;  // LoadJsonFile logged it
    std::string error;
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
    cache.sentinel = cache.content->demoLevel;
    return cache.content.get();
}

}  // namespace pp
