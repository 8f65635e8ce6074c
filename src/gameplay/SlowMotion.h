#pragma once
// A trigger zone that slows the run while an object with its tag is inside: either the wall
// speed factor and the finger's slide (the game clock runs on, so gems keep the level speed),
// or with `scaleTime` the whole game clock. Each change is a short tween in and out.

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

namespace pp {

class SlowMotion : public Cloneable<SlowMotion> {
  public:
    std::string tag;
    float slowMotionSpeed = 0.3f;  // time scale or speed factor inside the zone
    bool scaleTime = false;
    float transitionSpeed = 0.3f;  // seconds of each transition
    // Remembered when the zone first runs, and restored on the way out.
    float initSpeedMultiplierValue = 1;
    float initSlideSmoothness = 1;

    // The finger's slide inside a zone: a quarter of the usual travel.
    static constexpr float kSlowSlideSmoothness = 0.25f;

    // Class-wide: true as a zone starts slowing the run, false as it gives the speed back (the
    // cue on screen follows it). Subscribe with an owner.
    static inline Event<bool> OnSlowedChange;

    bool Slowing() const { return inside_ > 0; }

  protected:
    void Start() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;
    // A zone that goes while the run is inside it (its wall smashed in fever, the level torn
    // down) gives the speed back at once: nothing else would.
    void OnDisable() override;

  private:
    bool Tagged(const Collider* other) const;
    // Tweens the speed factor and the slide (or the time scale) from one end to the other.
    void Transition(bool entering);
    // The speed factor and the slide (or the clock) back to what they were, with no tween.
    void RestoreNow();

    // Tagged colliders inside: every part of the body enters on its own, and only the first in
    // and the last out change the speed.
    int inside_ = 0;
};

}  // namespace pp
