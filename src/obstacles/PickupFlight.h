#pragma once
// The flight of something picked up on the track (a gem, a reward) to the gem counter.

#include <functional>

#include "platform/math/Math.h"

namespace pp {

class GameObject;

constexpr float kPickupFlightSeconds = 0.7f;
constexpr float kPickupFlightScale = 0.55f;  // of its size when it was touched

// Takes `pickup` off the track and glides it to the world point `target` while it shrinks to
// kPickupFlightScale of its size, both over kPickupFlightSeconds; then `arrived` runs (not if
// the pickup is destroyed on the way).
//
// Off the track: the level clears its leftover gems when it ends, and a gem already won and on
// its way to the counter is not a leftover. A path shown again (GemPath::SetGemAmount) no longer
// walks it either, so a counted gem never floats on the track again.
void FlyToCounter(GameObject& pickup, Vec3 target, std::function<void()> arrived);

}  // namespace pp
