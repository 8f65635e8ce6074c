#pragma once
// A thing that breaks into bits (a lamp, a sandcastle): smashed, the whole model gives way to its
// bits, blown up and out from where it stood, and it is gone 2 s of real time later. Meeting it
// keeps the perfect streak, but each break counts as an item hit.

#include <vector>

#include "obstacles/ICollided.h"
#include "obstacles/PhysicedItem.h"

namespace pp {

class Collider;
class GameObject;

class BreakableObstacle : public Cloneable<BreakableObstacle, PhysicedItem>, public ICollided {
  public:
    static constexpr float kBlast = 20;       // explosion impulse on each bit
    static constexpr float kBlastRadius = 5;  // metres
    static constexpr float kBlastUpward = 2;  // lifts the bits as they fly

    ObjectPtr<Collider> collider;
    std::vector<ObjectPtr<GameObject>> brokenObjects;  // shown when broken
    std::vector<ObjectPtr<GameObject>> cleanObjects;   // hidden when broken

    void OnCollision() override;
    bool BreakStreak() override { return false; }
};

}  // namespace pp
