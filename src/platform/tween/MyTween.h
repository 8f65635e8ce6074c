#pragma once
// The game's own value tweens, on the one tween engine (Tween.h). Each hands a value to its
// callback once a frame on unscaled time (slow motion and a paused game do not slow it):
//
//   bar_ = MyTween::DoFloat(fill, 1, 2.0f, [this](float v) { SetProgress(v); });
//   bar_->SetCurve(EaseInOut).OnComplete([this] { Done(); });
//
// The first value is delivered inside the factory call (with the default curve: a curve or a
// completion set on the returned tween apply from the next frame), progress p grows by each
// frame's unscaled time over the duration, clamped to 1, and the value is start + (end - start)
// × curve(p), not clamped. The frame after the last value the tween completes: it runs its
// completion callback and leaves the live list. A duration of 0 delivers the end value at once.

#include <functional>
#include <memory>

#include "platform/math/Math.h"
#include "platform/tween/Tween.h"

namespace pp {

// How far a routine's progress moves in a frame (a duration of 0 or less arrives at once).
float Advanced(float progress, float dt, float duration);
// The engine's frame number (0 outside any engine).
long CurrentFrame();
// The frame time the first step of a routine advances by: the current frame's unscaled time.
float UnscaledFrameTime();

// The routine shared by the value tweens (`ValueTo`); `Mix` interpolates without clamping.
template <class T, T (*Mix)(const T&, const T&, float)>
class ValueTween : public Tween {
  public:
    // Starts the routine and takes its first step at once; returns this tween.
    ValueTween& Play(T start, T end, float duration, std::function<void(T)> callback) {
        start_ = start;
        end_ = end;
        duration_ = duration;
        callback_ = std::move(callback);
        run_ = true;
        progress_ = 0;
        bornFrame_ = CurrentFrame();
        Register();
        Step(UnscaledFrameTime());
        return *this;
    }

  private:
    void Resume(float, float unscaledDt) override {
        if (CurrentFrame() == bornFrame_) return;  // its step of this frame ran in Play
        if (progress_ >= 1) {
            Kill(true);
            return;
        }
        Step(unscaledDt);
    }
    void Step(float dt) {
        if (!run_) return;
        progress_ = Advanced(progress_, dt, duration_);
        if (callback_) callback_(Mix(start_, end_, Shape(progress_)));
    }

    T start_{}, end_{};
    float duration_ = 0;
    float progress_ = 0;
    long bornFrame_ = 0;
    std::function<void(T)> callback_;
};

float MixFloat(const float& a, const float& b, float t);
Color MixColor(const Color& a, const Color& b, float t);
Vec3 MixVector(const Vec3& a, const Vec3& b, float t);
// Normalized linear interpolation (not spherical), the short way round.
Quat MixRotation(const Quat& a, const Quat& b, float t);

class DoFloat final : public ValueTween<float, MixFloat> {};
class DoColor final : public ValueTween<Color, MixColor> {};
class DoVector final : public ValueTween<Vec3, MixVector> {};
class DoRotation final : public ValueTween<Quat, MixRotation> {};

// Waits `duration` of unscaled time, then runs its callback and completes.
class DoDelay final : public Tween {
  public:
    DoDelay& Play(float duration, std::function<void()> callback);

  private:
    void Resume(float scaledDt, float unscaledDt) override;
    float duration_ = 0;
    float progress_ = 0;
    long bornFrame_ = 0;
    std::function<void()> callback_;
};

namespace MyTween {
std::shared_ptr<pp::DoFloat> DoFloat(float start, float end, float duration,
                                     std::function<void(float)> callback);
std::shared_ptr<pp::DoColor> DoColor(Color start, Color end, float duration,
                                     std::function<void(Color)> callback);
std::shared_ptr<pp::DoVector> DoVector(Vec3 start, Vec3 end, float duration,
                                       std::function<void(Vec3)> callback);
std::shared_ptr<pp::DoRotation> DoRotation(Quat start, Quat end, float duration,
                                           std::function<void(Quat)> callback);
std::shared_ptr<pp::DoDelay> DoDelay(float duration, std::function<void()> callback);
// Kills every live tween of the engine, the eased helpers' too, without completion.
void KillAll();
}  // namespace MyTween

}  // namespace pp
