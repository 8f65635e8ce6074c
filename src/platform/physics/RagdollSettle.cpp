#include <algorithm>

#include "platform/physics/PhysicsNative.h"
#include "platform/physics/Rigidbody.h"

namespace pp {

namespace {

// A limp body on the floor never quite stops: the joints and contacts trade a few millimetres
// back and forth for seconds, fast enough to keep Bullet's per-step velocity test awake. A bone
// counts as still once it has stayed within a small drift of one pose for kStillTime; a rig
// whose bones are all still sleeps at once.
constexpr float kStillDrift = 0.05f;  // m, of the centre of mass
constexpr float kStillTurn = 0.15f;   // rad
constexpr float kStillTime = 0.3f;    // s
// Slow bones damp themselves down so the last rocking dies out (a tumble stays lively).
constexpr float kSlowLinear = 0.5f, kSlowAngular = 2.0f;  // m/s, rad/s
constexpr float kSlowDrag = 0.6f, kSlowAngularDrag = 0.95f;

const btCollisionObject* JointParent(const btCollisionObject* o) {
    if (!o || o->getUserIndex() != kBody) return nullptr;
    const RigidbodyNative* n = static_cast<const Rigidbody*>(o->getUserPointer())->native();
    return n ? n->jointParent : nullptr;
}

enum Island : unsigned char { kUnseen, kStill, kRestless };

void TrackStillness(Rigidbody& b, float dt) {
    RigidbodyNative& n = *b.native();
    btRigidBody& body = *n.body;
    const btTransform& pose = body.getWorldTransform();
    const btScalar drift = (pose.getOrigin() - n.quietPose.getOrigin()).length();
    const btScalar turn = pose.getRotation().angleShortestPath(n.quietPose.getRotation());
    if (n.quietTime > 0 && drift < kStillDrift && turn < kStillTurn) {
        n.quietTime += dt;
    } else {
        n.quietPose = pose;
        n.quietTime = dt;  // the first step of a new window
    }
    const bool slow = body.getLinearVelocity().length2() < kSlowLinear * kSlowLinear &&
                      body.getAngularVelocity().length2() < kSlowAngular * kSlowAngular;
    const float drag = Clamp01(b.drag), angular = Clamp01(b.angularDrag);
    body.setDamping(slow ? std::max(drag, kSlowDrag) : drag,
                    slow ? std::max(angular, kSlowAngularDrag) : angular);
}

}  // namespace

bool NearInRig(const btCollisionObject* a, const btCollisionObject* b) {
    const btCollisionObject* upA = JointParent(a);
    const btCollisionObject* upB = JointParent(b);
    if (!upA && !upB) return false;
    if (JointParent(upA) == b || JointParent(upB) == a) return true;
    return upA && upA == upB;
}

void SettleRagdolls(btDiscreteDynamicsWorld& world, const std::vector<Rigidbody*>& bodies,
                    std::vector<unsigned char>& scratch, float dt) {
    const size_t islands = static_cast<size_t>(world.getNumCollisionObjects());
    if (scratch.size() < islands) scratch.resize(islands);  // grows with the world only
    std::fill(scratch.begin(), scratch.begin() + static_cast<std::ptrdiff_t>(islands), kUnseen);
    bool any = false;
    for (Rigidbody* b : bodies) {
        RigidbodyNative& n = *b->native();
        btRigidBody& body = *n.body;
        if (body.isStaticOrKinematicObject() || !body.isActive()) continue;
        const int tag = body.getIslandTag();
        if (tag < 0 || static_cast<size_t>(tag) >= islands) continue;
        bool still = false;
        if (n.jointed) {
            TrackStillness(*b, dt);
            still = n.quietTime >= kStillTime;
            any = true;
        }
        scratch[tag] = still && scratch[tag] != kRestless ? kStill : kRestless;
    }
    if (!any) return;
    for (Rigidbody* b : bodies) {
        btRigidBody& body = *b->native()->body;
        if (body.isStaticOrKinematicObject() || !body.isActive()) continue;
        const int tag = body.getIslandTag();
        if (tag < 0 || static_cast<size_t>(tag) >= islands || scratch[tag] != kStill) continue;
        body.forceActivationState(ISLAND_SLEEPING);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    }
}

}  // namespace pp
