#pragma once
// What the device's quality tier sets for the whole program: the renderer's preset, the frame
// rate the window aims at and the physics step. They keep the game's own defaults (the high
// preset, 60 frames a second, 1/60 s steps) until a tier is applied, so a scene built without a
// rating (tests, tools) plays as it always did. Process-wide; tests put them back with Reset.

namespace pp {

struct RenderQualityPreset {
    const char* name;
    // The edge smoothing pass over the 3D view; without it the view is copied as it is.
    bool smoothEdges;
};

namespace QualitySettings {
constexpr int kPresetCount = 3;
constexpr float kDefaultFixedStep = 1.0f / 60.0f;

int QualityLevel();
// Selects the preset of that index (clamped to the presets there are).
void SetQualityLevel(int index);
const RenderQualityPreset& Preset();
int TargetFrameRate();
void SetTargetFrameRate(int framesPerSecond);
// The fixed physics step a scene is built with.
float FixedStep();
void SetFixedStep(float seconds);
void Reset();
}  // namespace QualitySettings

}  // namespace pp
