#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

#include "platform/physics/PhysicsNative.h"

namespace pp {

btCollisionShape* CapsuleCollider::CreateShape(ColliderNative&) const {
    // Bullet's height is the cylinder between the caps.
    float cylinder = std::max(0.0f, height - 2 * radius);
    if (axis == 0) return new btCapsuleShapeX(radius, cylinder);
    if (axis == 2) return new btCapsuleShapeZ(radius, cylinder);
    return new btCapsuleShape(radius, cylinder);
}

}  // namespace pp
