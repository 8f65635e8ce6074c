/*
 * Maps each animation to its animator state through a table whose order must match the enum's.
 */
#include "obstacles/HittableCharacterAnimations.h"

#include <array>

namespace pp {

std::string_view HittableCharacterAnimationName(HittableCharacterAnimations animation) {
    static constexpr std::array<std::string_view, kHittableCharacterAnimationCount> kNames = {
        "Burpees",     "ChillingSofa", "Cleaning1",  "Cleaning2", "ElderWalk",
        "KissBoy",     "KissGirl",     "Kettlebell", "Laying",    "Leaning",
        "SitClapping", "Meditation",   "LegStretch", "Situps",    "Toilet",
    };
    // A negative value becomes a huge index, so one comparison catches both ends and falls back to
    // the first name.
    const auto i = static_cast<size_t>(animation);
    return i < kNames.size() ? kNames[i] : kNames[0];
}

}  // namespace pp
