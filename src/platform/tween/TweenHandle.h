#pragma once
// A running eased helper tween (Tweens.h), seen through a small handle. The tween itself lives in
// the engine's tween runner (TweenRunner.h); the handle reads as inactive once the tween has
// completed or been killed, so holding one past its life is safe. Setters return the handle for
// chaining:
//
//   Tweens::Scale(t, 1.0f, 0.3f).SetEase(Ease::OutBack).OnComplete([] { ... });

#include <cstdint>
#include <functional>

#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace pp {

class Object;

enum class LoopType { Restart, Yoyo };

class TweenHandle {
  public:
    TweenHandle() = default;
    explicit TweenHandle(uint64_t id) : id_(id) {}

    TweenHandle& SetEase(Ease ease);
    // A curve of its own instead of the ease (progress 0..1 to the factor).
    TweenHandle& SetCurve(TweenCurve curve);
    // `loops` passes over the duration (-1: for ever). Yoyo plays every other pass backwards.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenHandle& SetDelay(float seconds);
    // Real time ignores the game's time scale (menus over a slowed or paused game).
    TweenHandle& SetRealtime(bool realtime = true);
    // Stops the tween, silently, once `owner` is destroyed.
    TweenHandle& SetOwner(const Object* owner);
    TweenHandle& OnComplete(std::function<void()> callback);
    TweenHandle& OnUpdate(std::function<void()> callback);

    void Pause();
    void Play();
    // Removes the tween. With `complete` it first jumps to its end value and calls OnComplete.
    void Kill(bool complete = false);

    // Not yet completed nor killed (a paused tween is active).
    bool IsActive() const;
    bool IsPlaying() const;
    uint64_t id() const { return id_; }

  private:
    uint64_t id_ = 0;
};

}  // namespace pp
