/*
 * Builds a Bullet constraint between a limb's body and the nearest body above it, and keeps it in
 * step with the component's settings. Enabling a component lists it with the world and tries to
 * form the joint; when a body is missing nothing is formed, but the component stays listed. The
 * first forming records the rest pose that the limits count from, and later ones reuse it. A
 * formed joint also keeps a copy of its settings, so an edit is found by comparison and answered
 * by freeing the joint and forming it anew.
 */
#include "platform/physics/RagdollJoint.h"

#include <algorithm>

#include "platform/physics/PhysicsNative.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace pp {

namespace {

// The joint frame in the bone's space: the twist axis is x for a cone-twist, the hinge axis z.
btMatrix3x3 JointBasis(const RagdollJoint& j) {
    Vec3 axis = j.axis.Normalized();
    if (axis == Vec3{}) axis = Vec3::Up();
    // Takes away the part of swingAxis that lies along the axis, so the two are perpendicular:
    // axis (0,1,0) with swingAxis (1,1,0) has a dot of 1 and leaves (1,0,0).
    Vec3 across = (j.swingAxis - axis * j.swingAxis.Dot(axis)).Normalized();
    // Nothing is left when swingAxis is zero or parallel to the axis. Crossing with right then
    // gives a perpendicular, except for an axis along right itself, where forward does.
    if (across == Vec3{}) {
        across = axis.Cross(Vec3::Right()).Normalized();
        if (across == Vec3{}) across = axis.Cross(Vec3::Forward()).Normalized();
    }
    Vec3 x, y, z;
    if (j.kind == JointKind::Hinge) {
        z = axis;
        x = across;
    } else {
        x = axis;
        z = across;
    }
    y = z.Cross(x);
    // btMatrix3x3 takes its elements row by row, so x, y and z become the columns.
    return btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
}

float Radians(float degrees, float limit) {
    return std::clamp(degrees, -limit, limit) * kDeg2Rad;
}

// Bullet's own sleep for ragdoll bones; RagdollSettle.cpp puts a rig that lies still to sleep
// sooner.
constexpr float kSleepLinear = 0.3f, kSleepAngular = 0.6f;  // m/s, rad/s

// Jointed bodies settle and sleep sooner than loose ones, and small fast limbs sweep so they
// cannot pass through a thin wall in one step.
void TuneJointedBody(btRigidBody& body) {
    // The jointed flag has to be set before BodyInertia runs, as that evens out the inertia of
    // jointed bodies only. A body with no inverse mass has no finite mass to work from and is
    // skipped.
    if (auto* rb = static_cast<Rigidbody*>(body.getUserPointer())) {
        rb->native()->jointed = true;
        if (body.getInvMass() > 0) {
            const float m = 1.0f / body.getInvMass();
            body.setMassProps(m, BodyInertia(*rb->native(), m));
            body.updateInertiaTensor();
        }
    }
    body.setSleepingThresholds(kSleepLinear, kSleepAngular);
    // Capsule limbs would roll along the floor for ever.
    body.setFriction(0.8f);
    body.setRollingFriction(0.05f);
    body.setSpinningFriction(0.05f);
    btVector3 lo, hi;
    body.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 size = hi - lo;
    btScalar thinnest = std::min({size.x(), size.y(), size.z()});
    // Sweeping begins when one step moves the body more than half its thinnest side: a limb 0.1 m
    // thick sweeps beyond 0.05 m, with a sphere of radius 0.04 m.
    body.setCcdMotionThreshold(thinnest * 0.5f);
    body.setCcdSweptSphereRadius(thinnest * 0.4f);
}

// The order must be the same for both sides of the comparison, which holds because FormJoint and
// ReformEditedJoints both read through here. A setting left out would not cause a formed joint to
// be rebuilt when edited.
void ReadSettings(const RagdollJoint& j, float (&out)[kJointSettings]) {
    const float values[kJointSettings] = {static_cast<float>(j.kind),
                                          j.anchor.x,
                                          j.anchor.y,
                                          j.anchor.z,
                                          j.axis.x,
                                          j.axis.y,
                                          j.axis.z,
                                          j.swing1Deg,
                                          j.swing2Deg,
                                          j.twistDeg,
                                          j.hingeMinDeg,
                                          j.hingeMaxDeg,
                                          j.swingAxis.x,
                                          j.swingAxis.y,
                                          j.swingAxis.z};
    std::copy(std::begin(values), std::end(values), std::begin(out));
}

}  // namespace

void PhysicsWorld::ReformEditedJoints() {
    float now[kJointSettings];
    for (RagdollJoint* j : joints_) {
        if (!j->native_) continue;
        ReadSettings(*j, now);
        if (std::equal(std::begin(now), std::end(now), std::begin(j->native_->settings))) continue;
        // The rest pose survives this, since FreeJoint leaves hasRest_ alone. Neither call changes
        // joints_, so the loop may go on.
        FreeJoint(j);
        FormJoint(j);
    }
}

void PhysicsWorld::AddJoint(RagdollJoint* j) {
    if (std::find(joints_.begin(), joints_.end(), j) == joints_.end()) joints_.push_back(j);
    FormJoint(j);
}

void PhysicsWorld::RemoveJoint(RagdollJoint* j) {
    FreeJoint(j);
    joints_.erase(std::remove(joints_.begin(), joints_.end(), j), joints_.end());
}

// Reads the limb's body and unhooks the constraint from the world, so it must run while both
// bodies still exist. The limb's parent link is cleared only if it still names this joint's
// parent.
void PhysicsWorld::FreeJoint(RagdollJoint* j) {
    if (!j->native_) return;
    if (j->native_->constraint) bullet().removeConstraint(j->native_->constraint.get());
    if (auto* limb = static_cast<Rigidbody*>(j->native_->limb->getUserPointer()))
        if (limb->native() && limb->native()->jointParent == j->native_->parent)
            limb->native()->jointParent = nullptr;
    delete j->native_;
    j->native_ = nullptr;
}

void PhysicsWorld::FormJoint(RagdollJoint* j) {
    if (j->native_) return;
    Rigidbody* limb = j->GetComponent<Rigidbody>();
    Transform* up = j->transform().parent();
    Rigidbody* parent = up ? OwningBody(*up) : nullptr;
    if (!limb || !limb->isInWorld() || !parent || !limb->native()->body || !parent->native()->body)
        return;
    RigidbodyNative& ln = *limb->native();
    RigidbodyNative& pn = *parent->native();
    if (!j->hasRest_) {
        // The limb's pose in the parent's frame, taken once so that a rebuild in the middle of a
        // fall does not move the limits.
        btTransform rel = PoseOf(parent->transform()).inverse() * PoseOf(limb->transform());
        j->restPosition_ = FromBt(rel.getOrigin());
        j->restRotation_ = FromBt(rel.getRotation());
        j->hasRest_ = true;
    }
    btTransform rest(ToBt(j->restRotation_), ToBt(j->restPosition_));
    btTransform frame(JointBasis(*j), ToBt(j->anchor.Scaled(WorldScale(j->transform()))));
    // Bullet measures constraint frames from the centre of mass, not from the transform's origin.
    // With the centre at (0,-0.2,0), an anchor at the origin becomes (0,0.2,0).
    btTransform inLimb = ln.centerOfMass.inverse() * frame;
    // The same frame seen from the parent through the rest pose, so both frames coincide when the
    // limb is at rest.
    btTransform inParent = pn.centerOfMass.inverse() * (rest * frame);
    std::unique_ptr<btTypedConstraint> constraint;
    if (j->kind == JointKind::Hinge) {
        auto hinge = std::make_unique<btHingeConstraint>(*ln.body, *pn.body, inLimb, inParent);
        // Sorted, because Bullet takes a low limit above the high one to mean a free hinge.
        float lo = Radians(std::min(j->hingeMinDeg, j->hingeMaxDeg), 180);
        float hi = Radians(std::max(j->hingeMinDeg, j->hingeMaxDeg), 180);
        hinge->setLimit(lo, hi);
        // A light foot under a heavy leg drifts off its axis at the solver's soft default.
        hinge->setParam(BT_CONSTRAINT_ERP, 0.8f);
        hinge->setParam(BT_CONSTRAINT_STOP_ERP, 0.8f);
        constraint = std::move(hinge);
    } else {
        auto cone = std::make_unique<btConeTwistConstraint>(*ln.body, *pn.body, inLimb, inParent);
        cone->setLimit(Radians(j->swing1Deg, 179), Radians(j->swing2Deg, 179),
                       Radians(j->twistDeg, 179), 1.0f, 0.6f);  // firmer than the default 0.3
        constraint = std::move(cone);
    }
    j->native_ = new RagdollJointNative;
    ReadSettings(*j, j->native_->settings);
    j->native_->limb = ln.body.get();
    j->native_->parent = pn.body.get();
    ln.jointParent = pn.body.get();
    constraint->setEnabled(!limb->isKinematic() || !parent->isKinematic());
    bullet().addConstraint(constraint.get(), true);  // no contacts between the two bodies
    j->native_->constraint = std::move(constraint);
    TuneJointedBody(*ln.body);
    // The parent is tuned as well, so a root bone without a joint of its own still counts as
    // jointed.
    TuneJointedBody(*pn.body);
}

// A joint holds while one of its bodies moves freely; between two kinematic bones it rests.
void PhysicsWorld::UpdateJointStates(const Rigidbody* b) {
    const btRigidBody* body = b->native()->body.get();
    for (RagdollJoint* j : joints_) {
        RagdollJointNative* n = j->native_;
        if (!n || (n->limb != body && n->parent != body)) continue;
        n->constraint->setEnabled(!n->limb->isStaticOrKinematicObject() ||
                                  !n->parent->isStaticOrKinematicObject());
    }
}

RagdollJoint::~RagdollJoint() {
    delete native_;  // the world removed its constraint when the joint was disabled
}

void RagdollJoint::OnEnable() {
    PhysicsWorld::Attach(gameObject()->engine()).AddJoint(this);
}

void RagdollJoint::OnDisable() {
    PhysicsWorld::Attach(gameObject()->engine()).RemoveJoint(this);
}

void RagdollJoint::CaptureRestPose() {
    // Cleared first so that FormJoint measures again. A disabled joint stops here and takes its
    // rest pose when it next forms.
    hasRest_ = false;
    if (!isActiveAndEnabled()) return;
    PhysicsWorld& world = PhysicsWorld::Attach(gameObject()->engine());
    world.RemoveJoint(this);
    world.AddJoint(this);
}

}  // namespace pp
