#pragma once
// A crashable thing made of loose pieces (a pile, a breakable): the pieces' bodies are held
// kinematic from the start so it stands still until it is hit. A template may also leave the
// pieces' bodies and colliders switched off (nothing reaches them behind the item's own collider,
// and a row of walls then carries no pieces through the physics world); they are switched on
// when the item is smashed.

#include <vector>

#include "obstacles/CrashableObstacle.h"
#include "platform/scene/PerInstance.h"

namespace pp {

class Rigidbody;
class Transform;

class PhysicedItem : public Cloneable<PhysicedItem, CrashableObstacle> {
  public:
    ObjectPtr<Transform> rigidbodiesParent;  // where the loose pieces lie

    // Every body at or below the pieces' parent, hidden ones included, found when it wakes.
    const std::vector<Rigidbody*>& Rigidbodies() const { return rigidbodies_; }

  protected:
    void Awake() override;

    // The steps the smashed kinds share: the pieces enter the physics world, the item leaves the
    // level's row where it stands, and 2 s of real time later it is gone.
    void ReleasePieces();
    void Detach();
    void DestroyLater();

    PerInstance<std::vector<Rigidbody*>> rigidbodies_;
};

}  // namespace pp
