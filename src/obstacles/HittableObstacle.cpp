#include "obstacles/HittableObstacle.h"

#include "core/Hub.h"
#include "core/SingleInstance.h"
#include "obstacles/ObstacleSmashes.h"
#include "obstacles/Pickup.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RagdollController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "services/ABTestManager.h"

namespace pp {

void HittableObstacle::Awake() {
    rb = GetComponent<Rigidbody>();
    if (animated) {
        animationName = std::string(HittableCharacterAnimationName(animation));
        if (playOnAwake) PlayAnimation();
    }
}

void HittableObstacle::Start() {
    IGameManager* gm = Hub();
    if (!gm || !gm->LevelManager()) {
        Log::Warning("HittableObstacle \"{}\": no level flow to say whether it shows; it stays",
                     gameObject()->name());
        return;
    }
    const bool shown = gm->LevelManager()->CurrentLevel() > 1 &&
                       (ABTestManager::remoteAb.DiverseObstacles || !isAB);
    if (!shown) gameObject()->SetActive(false);
}

void HittableObstacle::PlayAnimation() {
    if (animator) animator->Play(animationName);
}

void HittableObstacle::OnCollisionEnter(const Collision& collision) {
    if (IsBodyTouch(collision.collider) && !collided) {
        HandleCollision();
        return;
    }
    if (collision.gameObject && collision.gameObject->CompareTag("Floor")) return;
    // Anything else, and the runner once it has pushed this, would only grind against it.
    IgnoreFurther(collision.collider);
}

void HittableObstacle::IgnoreFurther(Collider* other) {
    if (other) IgnoreFrom(*gameObject(), *other);
}

// Every collider of this obstacle's own at or below `go`: those of its body, and its own object's.
// A walk rather than a list: contacts come in the physics step, which allocates nothing.
void HittableObstacle::IgnoreFrom(GameObject& go, Collider& other) {
    for (const auto& c : go.components())
        if (auto* own = dynamic_cast<Collider*>(c.get()))
            if (own->attachedRigidbody() == rb || &go == gameObject())
                Physics::IgnoreCollision(&other, own);
    for (Transform* child : go.transform().children())
        IgnoreFrom(*child->gameObject(), other);
}

void HittableObstacle::HandleCollision() {
    const Vec3 push = Vec3::Forward() * extraForceOnImpact;
    if (rb) {
        rb->SetIsKinematic(false);
        rb->AddForce(push, ForceMode::Impulse);
    }
    if (ragdollOnCollide) {
        if (ragdoll) {
            // A box on the figure stands in for its limbs until it falls; the limbs take over.
            for (Collider* own : gameObject()->GetComponents<Collider>())
                own->SetEnabled(false);
            ragdoll->SwitchToRagdoll();
            ragdoll->AddImpactForce(extraForceOnImpact);
        } else {
            Log::Error("HittableObstacle \"{}\" ragdolls on contact but has no ragdoll",
                       gameObject()->name());
        }
    }
    if (isAPile)
        for (Rigidbody* body : GetComponentsInChildren<Rigidbody>())
            body->AddForce(push, ForceMode::Impulse);
    if (auto* row = SingleInstance<IStencilHandler>::Get())
        row->OnCollideWithHittable();
    else
        Log::Warning("HittableObstacle \"{}\" was hit with no row of walls to tell",
                     gameObject()->name());
    collided = true;
}

void HittableObstacle::OnCollision() {
    if (!smashed_) {
        smashed_ = true;
        OnObstacleSmashed.Raise();
    }
    if (animator) animator->Play(kFadeAwayState);
    if (!gameObject()->activeInHierarchy()) return;  // hidden already
    StartRoutine(Routine().Wait(kHideDelay).Then([this] { gameObject()->SetActive(false); }));
}

}  // namespace pp
