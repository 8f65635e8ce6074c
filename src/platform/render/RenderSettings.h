#pragma once
// Scene-wide look: fog, sky and ambient light. Reset when a scene is built.

#include "platform/math/Math.h"

namespace pp {

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettingsState {
    bool fog = false;
    Color fogColor{0.8f, 0.8f, 0.85f, 1};
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.01f;
    float fogStart = 10.0f, fogEnd = 80.0f;
    // With a sky the camera clears to the skyTop..skyBottom gradient; without one it clears to
    // the solid background colour.
    bool sky = true;
    Color skyTop{0.55f, 0.75f, 1.0f, 1};
    Color skyBottom{0.95f, 0.85f, 0.9f, 1};
    Color background{0.19f, 0.3f, 0.47f, 1};
    Color ambient{0.45f, 0.5f, 0.6f, 1};
    // The one directional light: a warm sun from above, in front and to the left.
    Vec3 sunDirection{-0.4f, 0.65f, -0.65f};  // toward the light
    Color sunColor{1.0f, 0.9f, 0.78f, 1};
    float sunIntensity = 0.62f;
};

class RenderSettings {
  public:
    static RenderSettingsState& Get();
    static void Reset() { Get() = RenderSettingsState{}; }
};

}  // namespace pp
