#pragma once
// Runs the facility tweens of one engine at its Tweens frame stage. Attached on first use; it
// goes away with the engine. Tweens update in creation order; one created during an update pass
// starts at the next.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/tween/Tween.h"

namespace pp {

class Engine;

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
    std::function<void()> onUpdate, onComplete;
};

class TweenRunner {
  public:
    // The runner of the current engine, attached to it if needed.
    static TweenRunner& Current();
    // The current engine's runner if it has one (queries must not attach one).
    static TweenRunner* Existing();

    Tween Add(TweenState state);
    TweenState* Find(uint64_t id);
    void Kill(uint64_t id, bool complete);
    // Every tween bound to `owner` (completing them first with `complete`).
    void KillOwner(ObjectId owner, bool complete);
    void KillAll();
    size_t activeCount() const { return live_.size(); }
    // Tweens started on this runner so far.
    uint64_t startedCount() const { return started_; }

    void Update(float scaledDt, float unscaledDt);

  private:
    struct Guard;
    explicit TweenRunner(Engine& engine) : engine_(engine) {}
    bool OwnerGone(const TweenState& s) const;
    // Applies the state at its elapsed time; true once every pass is done.
    bool Advance(TweenState& s, float dt);
    void Finish(uint64_t id);

    void Erase(uint64_t id);

    struct Entry {
        uint64_t id = 0;
        TweenState state;
    };
    Engine& engine_;
    // Ids grow, so appending keeps creation order. Entries stay where they are while they live
    // (a callback may hold one) and finished ones are kept for the next tweens: starting a
    // tween allocates nothing once a few have run.
    std::vector<std::unique_ptr<Entry>> live_;
    std::vector<std::unique_ptr<Entry>> spare_;
    std::vector<uint64_t> pass_;  // the ids one update visits
    std::vector<uint64_t> kill_;  // the ids KillOwner visits, as a stack for nested kills
    uint64_t started_ = 0;
};

}  // namespace pp
