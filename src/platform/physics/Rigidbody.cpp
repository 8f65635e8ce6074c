/*
 * Keeps a Bullet body in step with a component: its colliders, mass, motion type and velocities.
 * Rebuild is the centre of it: it tears down the old body, gathers the colliders at and below the
 * object, and makes a compound shape around their common centre of mass. Velocities are saved at
 * teardown and given back to the next dynamic body, so a rebuild does not stop a moving object.
 * Colliders belong to one body at a time, so bodies that lose or inherit some are rebuilt too.
 * Public settings are plain fields, compared with the values last built in before a push or a new
 * linear velocity is applied.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsNative.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"

namespace pp {

Rigidbody::~Rigidbody() {
    delete native_;
    delete spare_;
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Attach(gameObject()->engine());
    // Takes back the native state that OnDisable emptied and put aside, which saves allocating it
    // again when an object is switched off and on.
    if (spare_) {
        native_ = static_cast<RigidbodyNative*>(spare_);
        spare_ = nullptr;
    } else {
        native_ = new RigidbodyNative;
    }
    Rebuild();
}

namespace {

// Back to a new one's state, keeping the room its lists took and its placeholder shape.
void Empty(RigidbodyNative& n) {
    KeptVector<Collider*> colliders = std::move(n.colliders);
    KeptVector<btTransform> placements = std::move(n.placements);
    std::unique_ptr<btSphereShape> placeholder = std::move(n.placeholder);
    // The body points at the compound shape, so it goes first.
    n.body.reset();
    n.compound.reset();
    n = RigidbodyNative{};
    colliders.clear();
    placements.clear();
    n.colliders = std::move(colliders);
    n.placements = std::move(placements);
    n.placeholder = std::move(placeholder);
}

}  // namespace

void Rigidbody::OnDisable() {
    if (!native_) return;
    PhysicsWorld& world = PhysicsWorld::Attach(gameObject()->engine());
    Teardown();
    RigidbodyNative* n = native_;
    native_ = nullptr;
    // Colliders that stay behind go to the body above, or become static. A body going with its
    // object leaves none behind: they are all on it or below it (a level's teardown).
    const bool dying = gameObject()->beingDestroyed();
    Transform* up = transform().parent();
    Rigidbody* heir = up && !dying ? OwningBody(*up) : nullptr;
    for (Collider* c : n->colliders)
        if (c->native_) {
            // Cleared before the heir rebuilds, or the heir would count this body among those it
            // took colliders from and rebuild it as well.
            c->native_->body = nullptr;
            if (!heir && !dying) world.AddStatic(c);
        }
    if (heir) heir->Rebuild();
    Empty(*n);
    delete spare_;
    spare_ = n;
}

void Rigidbody::Teardown() {
    RigidbodyNative& n = *native_;
    if (!n.body) return;
    // Kept for Rebuild, which hands them to the new body. The body must leave the world before it
    // is deleted, as the world refers to it.
    velocity_ = FromBt(n.body->getLinearVelocity());
    angularVelocity_ = FromBt(n.body->getAngularVelocity());
    PhysicsWorld::Attach(gameObject()->engine()).RemoveBody(this);
    n.body.reset();
    n.compound.reset();
}

// Colliders of this object and of its children, stopping at children with a body of their own.
static void CollectColliders(GameObject* go, bool own, KeptVector<Collider*>& out) {
    // The starting object is taken without these checks. Below it, an inactive object or one with
    // a body in the world ends the walk for its whole branch.
    if (!own) {
        if (!go->activeInHierarchy()) return;
        if (Rigidbody* rb = go->GetComponent<Rigidbody>(); rb && rb->isInWorld()) return;
    }
    go->ForEachComponent<Collider>([&](Collider* c) {
        if (c->native()) out.push_back(c);
    });
    for (Transform* child : go->transform().children())
        CollectColliders(child->gameObject(), false, out);
}

// Where a collider sits in its body's transform space: the local transforms between them, with
// the body's world scale (shapes carry their own world scale already).
btTransform Placement(const Transform& body, const Collider& c) {
    Mat4 m = Mat4::Identity();
    Quat r = Quat::Identity();
    // Climbs from the collider to just below the body, putting each parent's transform on the
    // left. The rotation is gathered separately so that scale cannot get into it. A child at local
    // x = 1, with its collider centred, lands at x = 2 under a body of world scale 2.
    for (const Transform* t = &c.transform(); t && t != &body; t = t->parent()) {
        m = Mat4::TRS(t->localPosition(), t->localRotation(), t->localScale()) * m;
        r = t->localRotation() * r;
    }
    Vec3 p = m.TransformPoint(c.center).Scaled(WorldScale(body));
    return btTransform(ToBt(r.Normalized()), ToBt(p));
}

btVector3 BodyInertia(const RigidbodyNative& n, float m) {
    // Zero mass leaves the inertia at zero. For any other mass the compound shape must already
    // exist.
    btVector3 inertia(0, 0, 0);
    if (m > 0 && n.compound->getNumChildShapes() > 0) n.compound->calculateLocalInertia(m, inertia);
    if (m > 0 && inertia.isZero())
        inertia = btVector3(m, m, m) * 0.1f;  // no shape: a point-ish body
    if (n.jointed) {
        // A thin limb spins fast about its long axis at the least push from its joints: a bone
        // turns as a ball of its mass would, which keeps a ragdoll's chains calm.
        const btScalar floor = inertia[inertia.maxAxis()];
        // Raises all three axes to the largest: (0.01, 0.001, 0.01) becomes 0.01 on each.
        inertia.setMax(btVector3(floor, floor, floor));
    }
    return inertia;
}

void Rigidbody::RebuildWhenAwake() {
    // Requests made before waking share one rebuild. A direct Rebuild in the meantime clears the
    // flag, and the queued call then does nothing.
    if (asked_.rebuild) return;
    asked_.rebuild = true;
    gameObject()->engine().AfterWaking(this, [](Component* c) {
        auto* body = static_cast<Rigidbody*>(c);
        if (!body->asked_.rebuild) return;
        body->Rebuild();
    });
}

namespace {
uint64_t g_bodiesBuilt = 0;
}  // namespace

uint64_t Rigidbody::bodiesBuilt() {
    return g_bodiesBuilt;
}

// Safe to call at any time is not assumed: without native state it only clears the pending
// request. Otherwise the old body is replaced, so a btRigidBody pointer held from before the call
// is no longer valid.
void Rigidbody::Rebuild() {
    asked_.rebuild = false;
    if (!native_) return;
    ++g_bodiesBuilt;
    PhysicsWorld& world = PhysicsWorld::Attach(gameObject()->engine());
    Teardown();
    RigidbodyNative& n = *native_;
    n.colliders.clear();
    n.placements.clear();
    n.hasChildColliders = false;
    n.hasConcave = false;
    n.compound = std::make_unique<btCompoundShape>();
    CollectColliders(gameObject(), true, n.colliders);
    std::vector<Rigidbody*> losers;  // bodies that held some of these colliders until now
    bool solid = false;
    btVector3 centroid(0, 0, 0);
    btScalar weight = 0;
    for (Collider* c : n.colliders) {
        ColliderNative& cn = *c->native_;
        // A collider that stood alone as a static object gives that up before it joins the body.
        if (cn.object) world.RemoveStatic(c);
        if (cn.body && cn.body != this &&
            std::find(losers.begin(), losers.end(), cn.body) == losers.end())
            losers.push_back(cn.body);
        cn.body = this;
        solid = solid || !c->isTrigger;
        n.hasChildColliders = n.hasChildColliders || c->gameObject() != gameObject();
        n.hasConcave = n.hasConcave || cn.shape->isConcave();
        btTransform place = Placement(transform(), *c);
        n.placements.push_back(place);
        // Triggers join the compound shape but carry no weight, so they do not shift the centre of
        // mass.
        if (c->isTrigger) continue;
        btVector3 lo, hi;
        cn.shape->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 size = hi - lo;
        // The volume of the bounding box stands in for the shape's weight. The lower bound lets a
        // perfectly flat shape count and keeps the total above zero.
        btScalar volume = std::max(size.x() * size.y() * size.z(), btScalar(1e-9));
        centroid += place * ((lo + hi) * 0.5f) * volume;
        weight += volume;
    }
    n.centerOfMass.setIdentity();
    // The weighted mean of the box centres: volume 1 at x = 0 and volume 3 at x = 4 give x = 3.
    // With triggers alone the centre stays at the transform's origin.
    if (weight > 0) n.centerOfMass.setOrigin(centroid / weight);
    // Bullet puts a body's origin at its centre of mass, so each child shape is shifted back by
    // that offset. The stored placements stay relative to the transform.
    const btTransform toCentre = n.centerOfMass.inverse();
    for (size_t i = 0; i < n.colliders.size(); ++i)
        n.compound->addChildShape(toCentre * n.placements[i], n.colliders[i]->native_->shape);
    if (n.colliders.empty()) {
        // Still simulated (it moves and falls), but touches nothing.
        if (!n.placeholder) n.placeholder = std::make_unique<btSphereShape>(0.05f);
        n.compound->addChildShape(btTransform::getIdentity(), n.placeholder.get());
    }
    // Bullet treats zero mass as immovable, so a dynamic body with a mass of zero or less gets a
    // tiny one instead.
    float m = kinematic_ ? 0.0f : (mass > 0 ? mass : 1e-3f);
    btRigidBody::btRigidBodyConstructionInfo info(m, nullptr, n.compound.get(), BodyInertia(n, m));
    info.m_startWorldTransform = BodyPose(n, PoseOf(transform()));
    n.body = std::make_unique<btRigidBody>(info);
    btRigidBody& b = *n.body;
    // The way back from a Bullet object to its component. The index marks the pointer as a
    // Rigidbody, which has to be known before it is cast.
    b.setUserPointer(this);
    b.setUserIndex(kBody);
    int flags = b.getCollisionFlags();
    if (kinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (!solid) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    b.setCollisionFlags(flags);
    // Must be set before AddBody, since Bullet gives a dynamic body the world's gravity on adding
    // it unless this flag is there.
    if (!useGravity) b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.setDamping(Clamp01(drag), Clamp01(angularDrag));
    if (kinematic_) {
        b.setActivationState(DISABLE_DEACTIVATION);
    } else {
        b.setLinearVelocity(ToBt(velocity_));
        b.setAngularVelocity(ToBt(angularVelocity_));
    }
    n.lastPosition = transform().position();
    n.lastRotation = transform().rotation();
    // What SettingsChanged compares against. The raw values are stored, not the clamped ones, so
    // an out-of-range drag does not look like a fresh edit each time.
    n.builtMass = mass;
    n.builtGravity = useGravity;
    n.builtDrag = drag;
    n.builtAngularDrag = angularDrag;
    world.AddBody(this);
    if (!useGravity) b.setGravity(btVector3(0, 0, 0));
    // Left until last, when these colliders already name this body as their owner and it has been
    // added to the world.
    for (Rigidbody* other : losers)
        other->Rebuild();
}

bool Rigidbody::SettingsChanged() const {
    return native_ && (mass != native_->builtMass || useGravity != native_->builtGravity ||
                       drag != native_->builtDrag || angularDrag != native_->builtAngularDrag);
}

void Rigidbody::ApplySettings() {
    if (!SettingsChanged()) return;
    RigidbodyNative& n = *native_;
    // Mass and gravity are built into the body, so they need a new one. Drag can be changed in
    // place, which keeps the body and its contacts.
    if (mass != n.builtMass || useGravity != n.builtGravity) {
        Rebuild();
        return;
    }
    n.body->setDamping(Clamp01(drag), Clamp01(angularDrag));
    n.builtDrag = drag;
    n.builtAngularDrag = angularDrag;
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == kinematic_) return;
    kinematic_ = kinematic;
    // Switching either way starts from rest, as a body held by animation has no velocity of its
    // own.
    velocity_ = {};
    angularVelocity_ = {};
    // Without a body the new flag simply waits for the next Rebuild to read it.
    if (native_ && native_->body) PhysicsWorld::Attach(gameObject()->engine()).SwitchMotion(this);
}

bool Rigidbody::IsSleeping() const {
    return native_ && native_->body && !kinematic_ && !native_->body->isActive();
}

void Rigidbody::Sleep() {
    if (!native_ || !native_->body || kinematic_) return;
    btRigidBody& b = *native_->body;
    // Cleared so the body does not carry on with its old motion when something wakes it.
    b.setLinearVelocity(btVector3(0, 0, 0));
    b.setAngularVelocity(btVector3(0, 0, 0));
    b.setActivationState(ISLAND_SLEEPING);
}

Vec3 Rigidbody::velocity() const {
    return native_ && native_->body ? FromBt(native_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(Vec3 v) {
    // Comes before velocity_ is stored: a rebuild in here saves the old body's velocity into that
    // field and would overwrite the new value.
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
    // Bullet's calls take forces and impulses, so the modes that ignore mass multiply by it first.
    // At mass 2, a velocity change of 3 is applied as an impulse of 6, which Bullet divides back
    // to 3.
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
    // Aimed at the centre of mass, the push has no lever arm and adds no spin.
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
            // An axis with zero inverse inertia cannot turn; it gets zero rather than a division
            // by zero.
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
    // Fades in a straight line to nothing at the edge: 2.5 m away with a radius of 10 leaves 0.75
    // of the force. A radius of zero or less means no cut-off and full strength at any distance.
    float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
    // Lowering the source tilts the push upwards. The falloff above still uses the real position,
    // so the modifier alters the direction only.
    Vec3 centre = position - Vec3::Up() * upwardsModifier;
    Vec3 dir = (at - centre).Normalized();
    // A body exactly at the lowered source has no direction of its own and is thrown straight up.
    if (dir == Vec3{}) dir = Vec3::Up();
    AddForce(dir * (force * falloff), mode);
}

}  // namespace pp
