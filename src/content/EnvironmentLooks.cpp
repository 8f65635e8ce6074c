#include "content/EnvironmentLooks.h"

#include "content/DecorKit.h"

namespace pp {

namespace {
using decor::Hex;
Color Rgb(float r, float g, float b) {
    return {r, g, b, 1};
}
}  // namespace

const std::array<EnvironmentLook, kEnvironmentCount>& EnvironmentLooks() {
    // Home: soft pink evening in a warm room, the runway coloured by the level's own steps.
    // Forest: green mist under a softer, green-lit sun; a pale earth path. Beach: strong white
    // sun, little haze, a boardwalk. Gym: white light indoors, an orange running track. Bonus: a
    // violet night, the runway a shade lighter than the floor so it reads.
    static const std::array<EnvironmentLook, kEnvironmentCount> looks{{
        {Environment::Home,
         decor::HomeDecor,
         false,
         {true, Hex(0xf7d9d5), FogMode::ExponentialSquared},
         {Hex(0xf4b6c2), Hex(0xfde8e0)},
         {Rgb(1.0f, 0.9f, 0.78f), 0.62f, Rgb(0.45f, 0.5f, 0.6f), 0.01f},
         false,
         {}},
        {Environment::Forest,
         decor::ForestDecor,
         true,
         {true, Hex(0xb9d3b0), FogMode::ExponentialSquared},
         {Hex(0x8fc0a0), Hex(0xe0eed8)},
         {Rgb(1.0f, 0.95f, 0.78f), 0.56f, Rgb(0.42f, 0.54f, 0.46f), 0.016f},
         true,
         Hex(0xd9c49a)},
        {Environment::Beach,
         decor::BeachDecor,
         true,
         {true, Hex(0xd5ecf7), FogMode::Exponential},
         {Hex(0x5fb8ec), Hex(0xe3f4fb)},
         {Rgb(1.0f, 0.97f, 0.9f), 0.72f, Rgb(0.55f, 0.62f, 0.7f), 0.006f},
         true,
         Hex(0xc9a57a)},
        {Environment::Gym,
         decor::GymDecor,
         true,
         {true, Hex(0xe9edf2), FogMode::ExponentialSquared},
         {Hex(0xdfe6ee), Hex(0xffffff)},
         {Rgb(1.0f, 1.0f, 1.0f), 0.6f, Rgb(0.56f, 0.58f, 0.62f), 0.009f},
         true,
         Hex(0xd9643a)},
        {Environment::Bonus,
         decor::BonusDecor,
         false,
         {true, Hex(0x2a1446), FogMode::ExponentialSquared},
         {Hex(0x10082a), Hex(0x5b2a86)},
         {Rgb(0.85f, 0.65f, 1.0f), 0.45f, Rgb(0.8f, 0.7f, 0.95f), 0.008f},
         true,
         Hex(0x4a3278)},
    }};
    return looks;
}

const EnvironmentLook& LookOf(Environment environment) {
    for (const EnvironmentLook& look : EnvironmentLooks())
        if (look.environment == environment) return look;
    return EnvironmentLooks().front();
}

RenderSettingsState LookSettings(const EnvironmentLook& look) {
    RenderSettingsState rs;
    rs.fog = look.fog.visible;
    rs.fogColor = look.fog.color;
    rs.fogMode = look.fog.fogMode;
    rs.fogDensity = look.light.fogDensity;
    rs.sky = true;
    rs.skyTop = look.sky.top;
    rs.skyBottom = look.sky.bottom;
    rs.sunColor = look.light.sunColor;
    rs.sunIntensity = look.light.sunIntensity;
    rs.ambient = look.light.ambient;
    return rs;
}

}  // namespace pp
