#pragma once
// The one tween engine. Every tween is a `Tween`: a routine the engine's runner (TweenRunner.h)
// resumes once a frame, in creation order, until it completes or is killed. Two families stand
// on it: the game's own value tweens (MyTween.h: a float, a colour, a vector, a rotation or a
// wait, on unscaled time, shaped by a curve) and the eased helpers that move, scale and fill
// scene objects (Tweens.h, reached through a TweenHandle).

#include <cstdint>
#include <functional>
#include <memory>

namespace pp {

// Maps a tween's progress 0..1 to its interpolation factor; empty is the straight line.
using TweenCurve = std::function<float(float)>;

class Tween : public std::enable_shared_from_this<Tween> {
  public:
    Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;
    virtual ~Tween() = default;

    // Replaces the completion callback; chains.
    virtual Tween& OnComplete(std::function<void()> callback);
    // Replaces the curve when one is given; chains.
    virtual Tween& SetCurve(TweenCurve curve);
    // Stops the tween: it leaves the live list and its routine ends at its next frame. The
    // completion callback runs (once) only with `playOnComplete`, and is dropped either way.
    virtual void Kill(bool playOnComplete);

    // True from the start of its routine until it is killed (or completes).
    bool Run() const { return run_; }
    // The routine's handle while it runs, else 0 (also once a callback threw and ended it).
    uint64_t Task() const { return task_; }
    // Its place in creation order (0 before it has been registered).
    uint64_t id() const { return id_; }

  protected:
    // One frame of the routine, after its yield. Only called while Task() is set.
    virtual void Resume(float scaledDt, float unscaledDt) = 0;
    // Registers the tween in the current engine's live list and hands it a routine handle.
    void Register();
    float Shape(float progress) const { return curve_ ? curve_(progress) : progress; }

    std::function<void()> onComplete_;
    TweenCurve curve_;
    bool run_ = false;
    uint64_t task_ = 0;

  private:
    friend class TweenRunner;
    uint64_t id_ = 0;
};

}  // namespace pp
