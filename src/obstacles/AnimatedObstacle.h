#pragma once
// A crashable thing with an animator of its own (an animal): hit, it plays its "OnCollision"
// state and lets the runner through. Meeting it keeps the perfect streak.

#include "obstacles/CrashableObstacle.h"
#include "obstacles/ICollided.h"

namespace pp {

class Animator;
class Collider;

class AnimatedObstacle : public Cloneable<AnimatedObstacle, CrashableObstacle>, public ICollided {
  public:
    ObjectPtr<Collider> collider;
    ObjectPtr<Animator> animator;  // the one on this object, found when it wakes

    void OnCollision() override;
    bool BreakStreak() override { return false; }

  protected:
    void Awake() override;
};

}  // namespace pp
