#include "obstacles/PhysicedItem.h"

#include "obstacles/ObstacleParts.h"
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
    CrashableObstacle::Awake();
    if (InTemplate(m_RigidbodiesParent)) m_RigidbodiesParent = nullptr;
    if (!m_RigidbodiesParent) m_RigidbodiesParent = FindInTree(transform(), kObstaclePiecesName);
    if (!m_RigidbodiesParent) {
        Log::Error("Obstacle \"{}\" has no \"{}\" holding its pieces", gameObject()->name(),
                   kObstaclePiecesName);
        return;
    }
    _rigidbodies = m_RigidbodiesParent->gameObject()->GetComponentsInChildren<Rigidbody>(true);
    for (Rigidbody* body : _rigidbodies)
        body->SetIsKinematic(true);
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
