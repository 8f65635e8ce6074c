#pragma once
// Bullet-side state of colliders and bodies; included by the physics sources only.

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/math/Math.h"
#include "platform/physics/Collider.h"

namespace pp {

class Collider;
class Rigidbody;
class Transform;

inline btVector3 ToBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

// Product of the scales up the chain (exact without rotated non-uniform scale).
Vec3 WorldScale(const Transform& t);
// Filter group bit of a layer.
inline int LayerGroup(int layer) {
    return static_cast<int>(1u << (static_cast<unsigned>(layer) & 31u));
}

// User index on a Bullet object: what owns it.
enum NativeKind : int { kStaticCollider = 1, kBody = 2 };

struct ColliderNative {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // static colliders only
    Rigidbody* body = nullptr;                  // when part of a body
    Vec3 scale{1, 1, 1};
    int layer = -1;
    Collider::ShapeKey key;
    Mat4 matrix{};  // the transform last applied, to skip colliders that did not move
    bool placed = false;
    // Mesh data the triangle shape points into.
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> meshData;
};

struct RigidbodyNative {
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder;  // gives a body without colliders a finite size
    std::unique_ptr<btRigidBody> body;
    std::vector<Collider*> colliders;  // in component order; the first answers for the body
    int layer = -1;
    float builtMass = 0;  // the settings the body was built with
    bool builtGravity = true;
    Vec3 lastPosition{};  // the pose written to the transform, to notice teleports
    Quat lastRotation{};
};

// Filter group of a body: one without colliders is seen by nothing.
inline int BodyGroup(const RigidbodyNative& n) {
    return n.colliders.empty() ? 0 : LayerGroup(n.layer);
}

// The collider that answers for a Bullet object (a body answers with its first collider).
Collider* ColliderOf(const btCollisionObject* object);
bool OwnsCollider(const btCollisionObject* object, const Collider* c);

}  // namespace pp
