#pragma once
// Bullet-side state of colliders and bodies; included by the physics sources only.

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/math/Math.h"
#include "platform/memory/BlockPool.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Transform.h"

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

// The rigid part of a transform's world pose.
inline btTransform PoseOf(const Transform& t) {
    return btTransform(ToBt(t.rotation().Normalized()), ToBt(t.position()));
}

// Product of the scales up the chain (exact without rotated non-uniform scale).
Vec3 WorldScale(const Transform& t);
// Filter group bit of a layer.
inline int LayerGroup(int layer) {
    return static_cast<int>(1u << (static_cast<unsigned>(layer) & 31u));
}

// User index on a Bullet object: what owns it.
enum NativeKind : int { kStaticCollider = 1, kBody = 2 };

// A mesh's triangles and the tree Bullet builds over them: built once per mesh and version, and
// shared by every collider of that mesh (a row of walls is a dozen instances of a few meshes).
struct MeshShapeData {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> meshData;
    std::unique_ptr<btCollisionShape> shape;  // a btBvhTriangleMeshShape, or empty
};

struct ColliderNative {
    PP_KEPT_BLOCKS_NEW
    // Declared in the order they are built: a wrapper goes before the tree it wraps, and the
    // object before its shape.
    std::shared_ptr<MeshShapeData> meshShape;    // the shared tree of a mesh collider
    std::unique_ptr<btCollisionShape> ownShape;  // this collider's own shape or scaled wrapper
    btCollisionShape* shape = nullptr;           // the shape in use: ownShape or a shared one
    std::unique_ptr<btCollisionObject> object;   // static colliders only
    Rigidbody* body = nullptr;                   // when part of a body
    Vec3 scale{1, 1, 1};
    int layer = -1;
    Collider::ShapeKey key;
    Mat4 matrix{};  // the transform last applied, to skip colliders that did not move
    bool placed = false;
    bool movedThisStep = true;  // a static collider that moved before this step
};

struct RigidbodyNative {
    PP_KEPT_BLOCKS_NEW
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder;  // gives a body without colliders a finite size
    std::unique_ptr<btRigidBody> body;
    // The body's own object first, then its children's (depth first); child shape i is
    // colliders[i]. The first answers for the body where no child index is known.
    KeptVector<Collider*> colliders;
    // Where each collider sits in the body's transform space (before the centre-of-mass shift);
    // re-read every step for colliders on child objects, which game code may move.
    KeptVector<btTransform> placements;
    bool hasChildColliders = false;
    bool hasConcave = false;  // a mesh child: contact indices are triangles, not children
    // The centre of mass in the transform's space: Bullet's body pose is transform * this.
    btTransform centerOfMass = btTransform::getIdentity();
    int layer = -1;
    float builtMass = 0;  // the settings the body was built with
    bool builtGravity = true;
    float builtDrag = 0;
    float builtAngularDrag = 0;
    bool jointed = false;  // a ragdoll bone: settles and sleeps with its rig (RagdollSettle.cpp)
    const btRigidBody* jointParent = nullptr;  // the body its ragdoll joint ties it to
    float quietTime = 0;                       // how long it has stayed close to quietPose
    btTransform quietPose = btTransform::getIdentity();
    Vec3 lastPosition{};  // the pose written to the transform, to notice teleports
    Quat lastRotation{};
};

constexpr int kJointSettings = 15;
struct RagdollJointNative {
    float settings[kJointSettings] = {};  // what the constraint was built from, to see later edits
    std::unique_ptr<btTypedConstraint> constraint;
    btRigidBody* limb = nullptr;    // the joint's own body
    btRigidBody* parent = nullptr;  // the nearest ancestor's body
};

// Bullet's pose of a body whose transform is at `pose`.
inline btTransform BodyPose(const RigidbodyNative& n, const btTransform& pose) {
    return pose * n.centerOfMass;
}

// Filter group of a body: one without colliders is seen by nothing.
inline int BodyGroup(const RigidbodyNative& n) {
    return n.colliders.empty() ? 0 : LayerGroup(n.layer);
}

// The collider that answers for a Bullet object (a body answers with its first collider).
Collider* ColliderOf(const btCollisionObject* object);
// The collider behind child shape `index` of a body (any other index: ColliderOf).
Collider* ColliderOf(const btCollisionObject* object, int index);
// Inertia of the body's current compound for `mass` (0: none).
btVector3 BodyInertia(const RigidbodyNative& n, float mass);
// Where a collider sits in its body's transform space.
btTransform Placement(const Transform& body, const Collider& c);
// The body that takes the colliders of `t`: the nearest in the world on it or above it.
Rigidbody* OwningBody(const Transform& t);
// Bones one joint apart never touch (the joint says so); nor do bones two apart, nor two limbs
// on the same bone: a limb pressed into the bone above its parent fights its joint and never
// rests.
bool NearInRig(const btCollisionObject* a, const btCollisionObject* b);
// After a step (and its write-back): ragdoll bones that move slowly damp themselves down, and
// an island of bodies that all lie still goes to sleep. `scratch` is reused from step to step.
void SettleRagdolls(btDiscreteDynamicsWorld& world, const std::vector<Rigidbody*>& bodies,
                    std::vector<unsigned char>& scratch, float dt);
bool OwnsCollider(const btCollisionObject* object, const Collider* c);

}  // namespace pp
