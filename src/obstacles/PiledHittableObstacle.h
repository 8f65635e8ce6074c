#pragma once
// A pile of loose things (cushions, logs, weights) in the body's path: smashed, its pieces are
// thrown forward spinning and the pile is gone 2 s of real time later. Meeting it keeps the
// perfect streak.

#include "obstacles/ICollided.h"
#include "obstacles/PhysicedItem.h"

namespace pp {

class Collider;

class PiledHittableObstacle : public Cloneable<PiledHittableObstacle, PhysicedItem>,
                              public ICollided {
  public:
    static constexpr float kThrow = 15;  // impulse on each piece, along the world's forward

    ObjectPtr<Collider> collider;  // the pile's own, the one the rays meet

    void OnCollision() override;
    bool BreakStreak() override { return false; }
};

}  // namespace pp
