/*
 * Hands Bullet half extents, so an edge of 2 becomes 1.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/physics/PhysicsNative.h"

namespace pp {

btCollisionShape* BoxCollider::CreateShape(ColliderNative&) const {
    return new btBoxShape(ToBt(size * 0.5f));
}

}  // namespace pp
