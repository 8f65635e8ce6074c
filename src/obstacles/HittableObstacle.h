#pragma once
// Furniture or a person beside the walls that the runner knocks over: pushed (or thrown as a
// ragdoll) by plain contact, smashed at a wall passage whose rays met it, where it fades and is
// hidden 6 s of game time later. Meeting it always breaks the perfect streak. It shows only from
// the third level on, and an A/B variant (`isAB`) only while the remote flag DiverseObstacles is
// on.

#include <string>

#include "obstacles/HittableCharacterAnimations.h"
#include "obstacles/ICollided.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectPtr.h"

namespace pp {

class Animator;
class Collider;
class GameObject;
class RagdollController;
class Rigidbody;

class HittableObstacle : public Cloneable<HittableObstacle>, public ICollided {
  public:
    static constexpr float kHideDelay = 6;  // seconds of game time after a smash

    // --- fields, in declaration order ---
    float extraForceOnImpact = 3;
    bool animated = false;
    HittableCharacterAnimations animation = HittableCharacterAnimations::Burpees;
    ObjectPtr<Animator> animator;  // plays the animation; may be absent
    bool playOnAwake = false;
    // A person thrown as a ragdoll on contact; colliders on this object (a box standing in for
    // the limbs while the figure stands) then go off and the limbs take over.
    bool ragdollOnCollide = false;
    ObjectPtr<RagdollController> ragdoll;  // the person's ragdoll
    bool isAPile = false;
    bool isAB = false;
    bool collided = false;    // the contact was handled
    ObjectPtr<Rigidbody> rb;  // the body on this object, found when it wakes
    std::string animationName;

    // The contact reaction: the push, the ragdoll, the pile's pieces, then the hit is reported
    // to the row of walls.
    void HandleCollision();
    // Plays `animationName` on the animator, when there is one.
    void PlayAnimation();

    // Smashed at a wall passage: fades ("FadeAway") and is hidden 6 s of game time later.
    void OnCollision() override;
    bool BreakStreak() override { return true; }
    // Smashed at a wall passage at least once.
    bool smashed() const { return smashed_; }

    void OnCollisionEnter(const Collision& collision) override;

  protected:
    void Awake() override;
    void Start() override;

  private:
    void IgnoreFurther(Collider* other);
    void IgnoreFrom(GameObject& go, Collider& other);
    bool smashed_ = false;
};

}  // namespace pp
