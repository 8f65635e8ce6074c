/*
 * Holds the arithmetic of the value tweens, the factory calls that start them, and the full
 * routine of the plain wait. A factory call puts the tween in a shared_ptr and calls Play, which
 * registers it with the runner and takes the first step; the runner then drives it through Resume.
 * Play and Resume share the progress and the birth frame, so a tween started ahead of the runner's
 * pass in the same frame is not advanced twice.
 */
#include "platform/tween/MyTween.h"

#include <algorithm>
#include <utility>

#include "platform/scene/Engine.h"
#include "platform/scene/Time.h"
#include "platform/tween/TweenRunner.h"

namespace pp {

float Advanced(float progress, float dt, float duration) {
    // Tested before the division, which a zero duration would break. With progress 0.5, a frame of
    // 0.1 s and a duration of 0.4 s the result is 0.75.
    if (duration <= 0) return 1;
    return std::clamp(progress + dt / duration, 0.0f, 1.0f);
}

float UnscaledFrameTime() {
    return Engine::HasCurrent() ? Time::unscaledDeltaTime() : 0.0f;
}

long CurrentFrame() {
    return Engine::HasCurrent() ? Time::frameCount() : 0;
}

float MixFloat(const float& a, const float& b, float t) {
    return a + (b - a) * t;
}

Color MixColor(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Vec3 MixVector(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * t;
}

Quat MixRotation(const Quat& a, const Quat& from, float t) {
    Quat b = from;
    // A quaternion and its negation are the same rotation. A negative dot product means b lies on
    // the far side, so its negated form is blended instead; without this the turn would go the
    // long way round.
    if (a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                a.w + (b.w - a.w) * t}
        .Normalized();
}

DoDelay& DoDelay::Play(float duration, std::function<void()> callback) {
    duration_ = duration;
    callback_ = std::move(callback);
    run_ = true;
    // Only the progress is set here, even if it reaches 1 at once: the callback waits for a Resume
    // in a later frame, so a duration of 0 does not call back from inside Play.
    progress_ = Advanced(0, UnscaledFrameTime(), duration_);
    bornFrame_ = CurrentFrame();
    Register();
    return *this;
}

void DoDelay::Resume(float, float unscaledDt) {
    if (CurrentFrame() == bornFrame_) return;  // its step of this frame ran in Play
    if (progress_ >= 1) {
        // Moved to a local so that the function stays alive while it runs, whatever it does to
        // this tween. It runs before the OnComplete callback, which Kill(true) calls.
        std::function<void()> callback = std::move(callback_);
        callback_ = nullptr;
        if (callback) callback();
        Kill(true);
        return;
    }
    progress_ = Advanced(progress_, unscaledDt, duration_);
}

namespace {
template <class T, class... Args>
std::shared_ptr<T> Start(Args&&... args) {
    // The shared_ptr must exist before Play, because registering uses shared_from_this.
    auto tween = std::make_shared<T>();
    tween->Play(std::forward<Args>(args)...);
    return tween;
}
}  // namespace

std::shared_ptr<pp::DoFloat> MyTween::DoFloat(float start, float end, float duration,
                                              std::function<void(float)> callback) {
    return Start<pp::DoFloat>(start, end, duration, std::move(callback));
}
std::shared_ptr<pp::DoColor> MyTween::DoColor(Color start, Color end, float duration,
                                              std::function<void(Color)> callback) {
    return Start<pp::DoColor>(start, end, duration, std::move(callback));
}
std::shared_ptr<pp::DoVector> MyTween::DoVector(Vec3 start, Vec3 end, float duration,
                                                std::function<void(Vec3)> callback) {
    return Start<pp::DoVector>(start, end, duration, std::move(callback));
}
std::shared_ptr<pp::DoRotation> MyTween::DoRotation(Quat start, Quat end, float duration,
                                                    std::function<void(Quat)> callback) {
    return Start<pp::DoRotation>(start, end, duration, std::move(callback));
}
std::shared_ptr<pp::DoDelay> MyTween::DoDelay(float duration, std::function<void()> callback) {
    return Start<pp::DoDelay>(duration, std::move(callback));
}

void MyTween::KillAll() {
    // Uses Existing, so that killing does not attach a runner to an engine that has none.
    if (TweenRunner* runner = TweenRunner::Existing()) runner->KillAll();
}

}  // namespace pp
