#pragma once
// Runs the facility tweens of one engine at its Tweens frame stage. Attached on first use; it
// goes away with the engine. Tweens update in creation order; one created during an update pass
// starts at the next.

#include <cstdint>
#include <functional>
#include <map>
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

    std::function<void()> begin;             // captures start values when the delay is over
    std::function<void(float eased)> apply;  // writes the value for eased progress 0..1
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
    size_t activeCount() const { return tweens_.size(); }

    void Update(float scaledDt, float unscaledDt);

  private:
    struct Guard;
    explicit TweenRunner(Engine& engine) : engine_(engine) {}
    bool OwnerGone(const TweenState& s) const;
    // Applies the state at its elapsed time; true once every pass is done.
    bool Advance(TweenState& s, float dt);
    void Finish(uint64_t id);

    Engine& engine_;
    std::map<uint64_t, TweenState> tweens_;  // ids grow: map order is creation order
    std::vector<uint64_t> pass_;             // the ids one update visits
};

}  // namespace pp
