#pragma once
// The facility tweens. Each starts at once (from the current value, read when its delay is
// over), runs on game time unless SetRealtime, and is bound to the object it animates: it stops
// silently, with no callback, once that object is destroyed.

#include <functional>
#include <string>

#include "platform/math/Math.h"
#include "platform/tween/TweenHandle.h"

namespace pp {

class Image;
class Object;
class Text;
class Transform;

enum class Axis { X, Y, Z };

namespace Tweens {

// World position.
TweenHandle Move(Transform& t, Vec3 to, float duration);
TweenHandle LocalMove(Transform& t, Vec3 to, float duration);
// One axis of the local position (the others are left to whoever else moves the object).
TweenHandle LocalMoveAxis(Transform& t, Axis axis, float to, float duration);
TweenHandle Scale(Transform& t, Vec3 to, float duration);
TweenHandle Scale(Transform& t, float to, float duration);
TweenHandle Fill(Image& image, float to, float duration);
// A float from `from` to `to` handed to `setter` every update.
TweenHandle Float(float from, float to, float duration, std::function<void(float)> setter,
                  const Object* owner = nullptr);
// Counts the text up (or down) through whole numbers, written with `format` ({} is the number).
TweenHandle Counter(Text& text, int from, int to, float duration, std::string format = "{}");
// Calls `callback` after `delay` seconds of game time (real time with `realtime`).
TweenHandle DelayedCall(float delay, std::function<void()> callback, bool realtime = false,
                        const Object* owner = nullptr);
// Shakes the local rotation around where it is and returns there: `strength` degrees per axis,
// `vibrato` shakes per second, `randomness` 0..180 degrees of wander in each shake's size and
// direction, and with `fadeOut` the shakes die down toward the end.
TweenHandle ShakeRotation(Transform& t, float duration, Vec3 strength, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true);

// Every tween bound to `owner`.
void Kill(const Object* owner, bool complete = false);
size_t ActiveCount();

}  // namespace Tweens
}  // namespace pp
