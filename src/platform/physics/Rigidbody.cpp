#include "platform/physics/Rigidbody.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsNative.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"

namespace pp {

namespace {

btTransform PoseOf(const Transform& t) {
    return btTransform(ToBt(t.rotation().Normalized()), ToBt(t.position()));
}

}  // namespace

Rigidbody::Rigidbody(const Rigidbody& other)
    : Cloneable<Rigidbody>(other),
      mass(other.mass),
      useGravity(other.useGravity),
      kinematic_(other.kinematic_),
      velocity_(other.velocity_),
      angularVelocity_(other.angularVelocity_) {}

Rigidbody::~Rigidbody() {
    delete native_;
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Attach(gameObject()->engine());
    native_ = new RigidbodyNative;
    Rebuild();
}

void Rigidbody::OnDisable() {
    if (!native_) return;
    PhysicsWorld& world = PhysicsWorld::Attach(gameObject()->engine());
    Teardown();
    std::vector<Collider*> colliders = std::move(native_->colliders);
    delete native_;
    native_ = nullptr;
    // Colliders that stay behind become static.
    for (Collider* c : colliders)
        if (c->native_) {
            c->native_->body = nullptr;
            world.AddStatic(c);
        }
}

void Rigidbody::Teardown() {
    RigidbodyNative& n = *native_;
    if (!n.body) return;
    velocity_ = FromBt(n.body->getLinearVelocity());
    angularVelocity_ = FromBt(n.body->getAngularVelocity());
    PhysicsWorld::Attach(gameObject()->engine()).RemoveBody(this);
    n.body.reset();
    n.compound.reset();
}

void Rigidbody::Rebuild() {
    if (!native_) return;
    PhysicsWorld& world = PhysicsWorld::Attach(gameObject()->engine());
    Teardown();
    RigidbodyNative& n = *native_;
    n.colliders.clear();
    n.compound = std::make_unique<btCompoundShape>();
    bool solid = false;
    for (Collider* c : gameObject()->GetComponents<Collider>()) {
        if (!c->native_) continue;
        if (c->native_->object) world.RemoveStatic(c);
        c->native_->body = this;
        n.colliders.push_back(c);
        solid = solid || !c->isTrigger;
        btTransform local(btQuaternion::getIdentity(), ToBt(c->center.Scaled(c->native_->scale)));
        n.compound->addChildShape(local, c->native_->shape.get());
    }
    if (n.colliders.empty()) {
        // Still simulated (it moves and falls), but touches nothing.
        if (!n.placeholder) n.placeholder = std::make_unique<btSphereShape>(0.05f);
        n.compound->addChildShape(btTransform::getIdentity(), n.placeholder.get());
    }
    float m = kinematic_ ? 0.0f : (mass > 0 ? mass : 1e-3f);
    btVector3 inertia(0, 0, 0);
    if (m > 0 && n.compound->getNumChildShapes() > 0) n.compound->calculateLocalInertia(m, inertia);
    if (m > 0 && inertia.isZero())
        inertia = btVector3(m, m, m) * 0.1f;  // no shape: a point-ish body
    btRigidBody::btRigidBodyConstructionInfo info(m, nullptr, n.compound.get(), inertia);
    info.m_startWorldTransform = PoseOf(transform());
    n.body = std::make_unique<btRigidBody>(info);
    btRigidBody& b = *n.body;
    b.setUserPointer(this);
    b.setUserIndex(kBody);
    int flags = b.getCollisionFlags();
    if (kinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (!solid) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    b.setCollisionFlags(flags);
    if (!useGravity) b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (kinematic_) {
        b.setActivationState(DISABLE_DEACTIVATION);
    } else {
        b.setLinearVelocity(ToBt(velocity_));
        b.setAngularVelocity(ToBt(angularVelocity_));
    }
    n.lastPosition = transform().position();
    n.lastRotation = transform().rotation();
    n.builtMass = mass;
    n.builtGravity = useGravity;
    world.AddBody(this);
    if (!useGravity) b.setGravity(btVector3(0, 0, 0));
}

bool Rigidbody::SettingsChanged() const {
    return native_ && (mass != native_->builtMass || useGravity != native_->builtGravity);
}

void Rigidbody::ApplySettings() {
    if (SettingsChanged()) Rebuild();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == kinematic_) return;
    kinematic_ = kinematic;
    // Switching either way starts from rest, as a body held by animation has no velocity of its
    // own.
    velocity_ = {};
    angularVelocity_ = {};
    if (native_) {
        Rebuild();
        native_->body->setLinearVelocity(btVector3(0, 0, 0));
        native_->body->setAngularVelocity(btVector3(0, 0, 0));
    }
}

Vec3 Rigidbody::velocity() const {
    return native_ && native_->body ? FromBt(native_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(Vec3 v) {
    ApplySettings();
    velocity_ = v;
    if (native_ && native_->body && !kinematic_) {
        native_->body->setLinearVelocity(ToBt(v));
        native_->body->activate(true);
    }
}

Vec3 Rigidbody::angularVelocity() const {
    return native_ && native_->body ? FromBt(native_->body->getAngularVelocity())
                                    : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vec3 v) {
    angularVelocity_ = v;
    if (native_ && native_->body && !kinematic_) {
        native_->body->setAngularVelocity(ToBt(v));
        native_->body->activate(true);
    }
}

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 worldPosition, ForceMode mode) {
    ApplySettings();
    if (!native_ || !native_->body || kinematic_) return;
    btRigidBody& b = *native_->body;
    btVector3 rel = ToBt(worldPosition) - b.getCenterOfMassPosition();
    float m = b.getInvMass() > 0 ? 1.0f / b.getInvMass() : 0.0f;
    btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            b.applyForce(f, rel);
            break;
        case ForceMode::Acceleration:
            b.applyForce(f * m, rel);
            break;
        case ForceMode::Impulse:
            b.applyImpulse(f, rel);
            break;
        case ForceMode::VelocityChange:
            b.applyImpulse(f * m, rel);
            break;
    }
    b.activate(true);
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (!native_ || !native_->body) return;
    AddForceAtPosition(force, FromBt(native_->body->getCenterOfMassPosition()), mode);
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    ApplySettings();
    if (!native_ || !native_->body || kinematic_) return;
    btRigidBody& b = *native_->body;
    btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            b.applyTorque(t);
            break;
        case ForceMode::Impulse:
            b.applyTorqueImpulse(t);
            break;
        case ForceMode::Acceleration:
        case ForceMode::VelocityChange: {
            // Scale by the inertia so the change does not depend on the body's mass.
            btVector3 inertia = b.getInvInertiaDiagLocal();
            btVector3 scaled(inertia.x() > 0 ? t.x() / inertia.x() : 0,
                             inertia.y() > 0 ? t.y() / inertia.y() : 0,
                             inertia.z() > 0 ? t.z() / inertia.z() : 0);
            if (mode == ForceMode::Acceleration)
                b.applyTorque(scaled);
            else
                b.applyTorqueImpulse(scaled);
            break;
        }
    }
    b.activate(true);
}

void Rigidbody::AddExplosionForce(float force, Vec3 position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!native_ || !native_->body || kinematic_) return;
    Vec3 at = FromBt(native_->body->getCenterOfMassPosition());
    float distance = (at - position).Length();
    if (radius > 0 && distance > radius) return;
    float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
    Vec3 centre = position - Vec3::Up() * upwardsModifier;
    Vec3 dir = (at - centre).Normalized();
    if (dir == Vec3{}) dir = Vec3::Up();
    AddForce(dir * (force * falloff), mode);
}

}  // namespace pp
