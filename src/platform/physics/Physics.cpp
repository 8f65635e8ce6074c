#include "platform/physics/Physics.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"

namespace pp {

Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}
Transform* RaycastHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}

PhysicsWorld& Physics::World() {
    return PhysicsWorld::Attach(Engine::Current());
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                      RaycastHit& hit, bool queryTriggers) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w && w->Raycast(origin, direction, maxDistance, layerMask, queryTriggers, hit);
}

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    World().IgnoreCollision(a, b, ignore);
}

void Physics::SetGravity(Vec3 g) {
    World().SetGravity(g);
}

}  // namespace pp
