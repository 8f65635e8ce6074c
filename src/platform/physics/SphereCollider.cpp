/*
 * Builds a Bullet sphere from the unscaled radius and puts the object's scale on the shape
 * separately.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsNative.h"

namespace pp {

btCollisionShape* SphereCollider::CreateShape(ColliderNative&) const {
    return new btSphereShape(radius);
}

void SphereCollider::ApplyScale(ColliderNative& native, Vec3 scale) const {
    // One factor keeps it round: scale (1, -3, 2) gives 3.
    float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    native.shape->setLocalScaling(btVector3(s, s, s));
}

}  // namespace pp
