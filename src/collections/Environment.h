#pragma once
// The five settings a level can be dressed in. Value names are part of persisted keys.

#include <string>
#include <string_view>

#include "platform/math/Math.h"
#include "platform/render/RenderSettings.h"

namespace pp {

class GameObject;

enum class Environment { Home = 0, Forest = 1, Beach = 2, Gym = 3, Bonus = 4 };
constexpr int kEnvironmentCount = 5;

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

// One environment of the table. Pictures (full image, tiles) join when the UI layer exists.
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
};

}  // namespace pp
