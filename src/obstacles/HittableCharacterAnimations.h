#pragma once
// The idle animations a person beside the walls can play; each value's name is the animator
// state that plays it.

#include <string_view>

namespace pp {

enum class HittableCharacterAnimations {
    Burpees,
    ChillingSofa,
    Cleaning1,
    Cleaning2,
    ElderWalk,
    KissBoy,
    KissGirl,
    Kettlebell,
    Laying,
    Leaning,
    SitClapping,
    Meditation,
    LegStretch,
    Situps,
    Toilet,
};
inline constexpr int kHittableCharacterAnimationCount = 15;

// The state a person's animator plays for `animation` ("Burpees" ...).
std::string_view HittableCharacterAnimationName(HittableCharacterAnimations animation);

// The states every obstacle animator may be asked for besides the idle ones: a person smashed at
// a wall shrinks away, and an animated obstacle that is hit plays its fall.
inline constexpr std::string_view kFadeAwayState = "FadeAway";
inline constexpr std::string_view kOnCollisionState = "OnCollision";

}  // namespace pp
