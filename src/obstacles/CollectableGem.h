#pragma once
// A gem on the track. The character's body touching it sends it flying to the gem counter, where
// it adds one gem to the wallet; it floats on its first child's animator until then.

#include "platform/scene/Component.h"

namespace pp {

class CollectableGem : public Cloneable<CollectableGem> {
  public:
    bool moveToGemUI = false;  // touched: on its way to the counter, never collected again

    // Starts the bob of the first child's animator at `delay` into its cycle (0..1).
    void Animate(float delay);
    // The pickup: its sound and pulse, then the flight; the wallet counts it on arrival.
    void Collect();

    // The gem's collider is a trigger: the body's touch arrives here, not as a collision.
    void OnTriggerEnter(Collider* other) override;

  private:
    void CollectedGem();
};

}  // namespace pp
