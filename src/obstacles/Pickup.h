#pragma once
// What happens to something picked up on the track (a gem, a reward): the character's body
// touches it, it sounds and pulses, and it flies to the gem counter.

#include <functional>

#include "platform/audio/AudioClip.h"
#include "platform/math/Math.h"

namespace pp {

class Animator;
class Collider;
class GameObject;

constexpr float kPickupFlightSeconds = 0.7f;
constexpr float kPickupFlightScale = 0.55f;  // of its size when it was touched

enum class PickupPulse { Soft, Medium };

// Whether `other` is a part of the character's body (it carries the player's tag).
bool IsBodyTouch(const Collider* other);

// The pickup: `sound` and the pulse, its float (`floating`, may be absent) stopped, then the
// flight to the gem counter; `arrived` runs when it lands (not if the pickup is destroyed on the
// way). False, after an error in the log, when the scene has no gem wallet to fly to.
bool PickUp(GameObject& pickup, Animator* floating, const AudioClipRef& sound, PickupPulse pulse,
            std::function<void()> arrived);

// Takes `pickup` off the track (its colliders off: it has been won) and glides it to the world
// point `target` while it shrinks to kPickupFlightScale of its size, both over
// kPickupFlightSeconds; then `arrived` runs.
//
// Off the track: the level clears its leftover gems when it ends, and a gem already won and on
// its way to the counter is not a leftover. A path shown again (GemPath::SetGemAmount) no longer
// walks it either, so a counted gem never floats on the track again.
void FlyToCounter(GameObject& pickup, Vec3 target, std::function<void()> arrived);

}  // namespace pp
