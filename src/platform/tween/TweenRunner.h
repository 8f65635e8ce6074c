#pragma once
// The tween engine's runner: the live list of one engine's tweens in creation order, resumed at
// its Tweens frame stage. Attached on first use; it goes away with the engine. A tween created
// during a pass is first resumed at the next.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenHandle.h"

namespace pp {

class Engine;

// What an eased helper tween (Tweens.h) runs with.
struct TweenState {
    float duration = 0;  // one pass; 0 completes on the first update
    float delay = 0;
    Ease ease = kDefaultEase;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool realtime = false;
    bool hasOwner = false;
    ObjectId owner;

    bool paused = false;
    bool begun = false;  // start values captured
    float elapsed = 0;   // time since creation, delay included

    // The start and end values of a tween between two values (a float, a Vec3, a Color), kept
    // here so that its functions capture no more than the object they drive.
    std::array<float, 4> from{}, to{};
    // Captures start values when the delay is over.
    std::function<void(TweenState&)> begin;
    // Writes the value for eased progress 0..1.
    std::function<void(TweenState&, float eased)> apply;
    std::function<void()> onUpdate;
};

// An eased helper tween: game time unless real time, a delay, loops, and bound to an owner
// object whose destruction ends it silently. Kill with completion jumps to the end value first.
class EasedTween final : public Tween {
  public:
    TweenState state;
    void Kill(bool playOnComplete) override;

  private:
    void Resume(float scaledDt, float unscaledDt) override;
    bool OwnerGone() const;
    // Applies the state at its elapsed time; true once every pass is done.
    bool Advance(float dt);
};

class TweenRunner {
  public:
    // The runner of the current engine, attached to it if needed.
    static TweenRunner& Current();
    // The current engine's runner if it has one (queries must not attach one).
    static TweenRunner* Existing();

    // Starts an eased helper tween.
    TweenHandle Add(TweenState state, std::function<void()> onComplete = {});
    EasedTween* FindEased(uint64_t id);
    // Every eased tween bound to `owner` (completing them first with `complete`).
    void KillOwner(ObjectId owner, bool complete);
    // Kills the first live tween, without completion, until none is left.
    void KillAll();

    // The live tweens, in creation order.
    const std::vector<std::shared_ptr<Tween>>& live() const { return live_; }
    size_t activeCount() const { return live_.size(); }
    // Tweens started on this runner so far.
    uint64_t startedCount() const { return started_; }

    void Update(float scaledDt, float unscaledDt);

  private:
    friend class Tween;
    struct Guard;
    explicit TweenRunner(Engine& engine) : engine_(engine) {}
    void Register(std::shared_ptr<Tween> tween);
    void Remove(Tween& tween);
    Tween* Find(uint64_t id);
    void Retire(std::shared_ptr<Tween> tween);

    Engine& engine_;
    // Ids grow, so appending keeps creation order and the list sorted by id.
    std::vector<std::shared_ptr<Tween>> live_;
    // Finished eased tweens serve the next ones, so starting one allocates nothing once a few
    // have run. Those removed during a pass wait in retired_ until it ends: a callback of a
    // tween may kill it and start another, and the first is still on the stack.
    std::vector<std::shared_ptr<EasedTween>> spare_;
    std::vector<std::shared_ptr<Tween>> retired_;
    std::vector<uint64_t> pass_;  // the ids one update visits
    std::vector<uint64_t> kill_;  // the ids KillOwner visits, as a stack for nested kills
    uint64_t started_ = 0;
    int passDepth_ = 0;
};

}  // namespace pp
