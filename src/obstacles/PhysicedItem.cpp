/*
 * Holds an item's loose pieces still until a derived kind smashes it, and supplies the steps for
 * that: switch the pieces on, unparent the item, destroy it later. Awake fills the list of bodies
 * that ReleasePieces walks, so a piece added after that is not released.
 */
#include "obstacles/PhysicedItem.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/tween/Tweens.h"

namespace pp {

namespace {
constexpr float kLifetimeAfterSmash = 2;  // seconds of real time
}

void PhysicedItem::Awake() {
    // Without the parent the list stays empty and ReleasePieces does nothing.
    if (!rigidbodiesParent) {
        Log::Error("Obstacle \"{}\" has no parent for its loose pieces", gameObject()->name());
        return;
    }
    rigidbodies_ = rigidbodiesParent->gameObject()->GetComponentsInChildren<Rigidbody>(true);
    for (Rigidbody* body : rigidbodies_)
        body->SetIsKinematic(true);
}

void PhysicedItem::ReleasePieces() {
    // The body first, so the colliders join it rather than stand alone.
    for (Rigidbody* body : rigidbodies_) {
        // The body is only switched on and is still kinematic; the caller frees it before pushing
        // it.
        body->SetEnabled(true);
        body->gameObject()->ForEachComponent<Collider>([](Collider* c) { c->SetEnabled(true); });
    }
}

void PhysicedItem::Detach() {
    transform().SetParent(nullptr, true);
}

void PhysicedItem::DestroyLater() {
    GameObject* self = gameObject();
    Tweens::DelayedCall(
        kLifetimeAfterSmash, [self] { self->engine().Destroy(self); }, true, self);
}

}  // namespace pp
