/*
 * Holds the quality level, target frame rate and physics step in one process-wide state behind
 * plain functions. The setters clamp or ignore values out of range, so the getters can return what
 * is stored without checking it.
 */
#include "platform/device/QualitySettings.h"

#include <algorithm>

namespace pp {
namespace {
// Low drops the edge smoothing, the one full-screen pass a frame adds under software GL.
constexpr RenderQualityPreset kPresets[QualitySettings::kPresetCount] = {
    {"Low", false},
    {"Medium", true},
    {"High", true},
};
struct State {
    int level = QualitySettings::kPresetCount - 1;
    int targetFrameRate = 60;
    float fixedStep = QualitySettings::kDefaultFixedStep;
};
State& Current() {
    static State state;
    return state;
}
}  // namespace

namespace QualitySettings {
int QualityLevel() {
    return Current().level;
}
void SetQualityLevel(int index) {
    // Preset indexes the table with this value unchecked, so it must stay in range: 7 becomes 2
    // and -1 becomes 0.
    Current().level = std::clamp(index, 0, kPresetCount - 1);
}
const RenderQualityPreset& Preset() {
    return kPresets[Current().level];
}
int TargetFrameRate() {
    return Current().targetFrameRate;
}
void SetTargetFrameRate(int framesPerSecond) {
    Current().targetFrameRate = std::max(1, framesPerSecond);
}
float FixedStep() {
    return Current().fixedStep;
}
void SetFixedStep(float seconds) {
    // Zero, negative and NaN steps all fail this test and leave the previous step in place.
    if (seconds > 0) Current().fixedStep = seconds;
}
void Reset() {
    Current() = State{};
}
}  // namespace QualitySettings
}  // namespace pp
