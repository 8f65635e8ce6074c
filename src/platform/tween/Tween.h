#pragma once
// A running tween, seen through a small handle. The tween itself lives in the engine's tween
// runner (TweenRunner.h); the handle reads as inactive once the tween has completed or been
// killed, so holding one past its life is safe. Setters return the handle for chaining:
//
//   Tweens::Scale(t, 1.0f, 0.3f).SetEase(Ease::OutBack).OnComplete([] { ... });

#include <cstdint>
#include <functional>

#include "platform/tween/Ease.h"

namespace pp {

class Object;

enum class LoopType { Restart, Yoyo };

class Tween {
  public:
    Tween() = default;
    explicit Tween(uint64_t id) : id_(id) {}

    Tween& SetEase(Ease ease);
    // `loops` passes over the duration (-1: for ever). Yoyo plays every other pass backwards.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    // Real time ignores the game's time scale (menus over a slowed or paused game).
    Tween& SetRealtime(bool realtime = true);
    // Stops the tween, silently, once `owner` is destroyed.
    Tween& SetOwner(const Object* owner);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);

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
