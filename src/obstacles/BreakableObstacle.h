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

    // Left unset: the collider on this object, the children "Broken" (shown when broken) and
    // "Clean" (hidden then).
    Collider* m_Collider = nullptr;
    std::vector<GameObject*> m_BrokenObjects;
    std::vector<GameObject*> m_CleanObjects;

    void OnCollision() override;
    bool BreakStreak() override { return false; }

  protected:
    void Awake() override;
};

}  // namespace pp
