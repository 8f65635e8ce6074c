#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#include <LinearMath/btPoolAllocator.h>

#include "platform/memory/BlockPool.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsNative.h"
#include "platform/physics/RagdollJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace pp {

namespace {

PhysicsWorld* g_world = nullptr;
uint64_t g_bulletAllocations = 0;

// Bullet's own arrays, shapes and pair caches go through its aligned allocator, not operator
// new: they come from the kept blocks (two bodies' bounds meeting build a pair cache, their
// parting frees it, every few frames of a run) and are counted.
void* CountingAlloc(size_t size) {
    ++g_bulletAllocations;
    return LibraryBlockPool().Allocate(size);
}
void CountingFree(void* p) {
    LibraryBlockPool().Free(p);
}
// Set before main: a block Bullet took from the plain heap must never reach the pool's free.
const bool g_bulletUsesPool = (btAlignedAllocSetCustom(CountingAlloc, CountingFree), true);

// Bullet preallocates its contact manifolds and collision algorithms; its default of 4,096 each
// (4.4 MB and ~5 ms at start) is far past this game. Only pairs with a dynamic body or a trigger
// reach the narrow phase (statics never pair with statics, nor kinematic bones with walls); each
// touching pair of shapes holds one manifold and, as every body is a compound, two or more
// algorithms. A full level at its busiest: about 110 dynamic bodies (60 obstacle and furniture
// pieces, 20 gate shards, two ragdolls of 15 bones) falling among walls of ~150 boxes and the
// gates. physics_bench's BM_BusyLevelPoolPeak builds that moment and peaks at 224 manifolds and
// 1,190 algorithms: the pools below leave about 2x and 1.7x headroom for 0.84 MB. Past them
// Bullet takes the heap, which costs allocations, not correctness.
constexpr int kManifoldPool = 512;
constexpr int kAlgorithmPool = 2048;

// Chains of light limbs on heavy bones need more passes than Bullet's 10 to hold their limits.
constexpr int kSolverIterations = 20;

btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kManifoldPool;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kAlgorithmPool;
    return info;
}

bool IsStaticCollider(const btCollisionObject* o) {
    return o->getUserIndex() == kStaticCollider;
}
bool IsDynamic(const btCollisionObject* o) {
    return !o->isStaticOrKinematicObject();
}
bool IsTrigger(const btCollisionObject* o) {
    return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// Pairs worth a narrow phase: not two static colliders; a solid pair needs a dynamic body.
bool WantsPair(const btCollisionObject* a, const btCollisionObject* b) {
    if (!ColliderOf(a) || !ColliderOf(b)) return false;  // a body without colliders
    if (IsStaticCollider(a) && IsStaticCollider(b)) return false;
    return IsDynamic(a) || IsDynamic(b) || IsTrigger(a) || IsTrigger(b);
}

uint64_t Key(const Collider* c) {
    ObjectId id = c->id();
    return (static_cast<uint64_t>(id.index) << 32) | id.generation;
}

// A filter group is one layer's bit (none for a body without colliders).
bool LayersMeet(int groupA, int groupB) {
    if (groupA == 0 || groupB == 0) return true;
    const int layerA = std::countr_zero(static_cast<uint32_t>(groupA));
    return (Physics::LayerCollisionMask(layerA) & static_cast<uint32_t>(groupB)) != 0;
}

struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return LayersMeet(p0->m_collisionFilterGroup, p1->m_collisionFilterGroup) &&
               WantsPair(static_cast<btCollisionObject*>(p0->m_clientObject),
                         static_cast<btCollisionObject*>(p1->m_clientObject));
    }
};

// Calls `f` with every collider of a Bullet object until it returns false.
template <class F>
bool AllColliders(const btCollisionObject* o, F&& f) {
    if (o->getUserIndex() == kBody) {
        const RigidbodyNative* n = static_cast<Rigidbody*>(o->getUserPointer())->native();
        if (n)
            for (const Collider* c : n->colliders)
                if (!f(c)) return false;
        return true;
    }
    const Collider* c = ColliderOf(o);
    return !c || f(c);
}

// A sleeping body on a static collider that stays put keeps the contacts it had: no narrow
// phase, so a lying ragdoll costs next to nothing. A static that moves is tested as ever.
bool SleepsOnStillStatic(const btCollisionObject* body, const btCollisionObject* other) {
    if (body->isActive() || body->getUserIndex() != kBody || !IsStaticCollider(other)) return false;
    const Collider* c = ColliderOf(other);
    return c && c->native() && !c->native()->movedThisStep;
}

struct FilteringDispatcher : btCollisionDispatcher {
    using btCollisionDispatcher::btCollisionDispatcher;
    const PhysicsWorld* owner = nullptr;
    const std::vector<std::pair<const Collider*, const Collider*>>* ignored = nullptr;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (!btCollisionDispatcher::needsCollision(a, b)) return false;
        if (SleepsOnStillStatic(a, b) || SleepsOnStillStatic(b, a)) return false;
        // A pair made before one of them changed layer.
        if (!LayersMeet(a->getBroadphaseHandle()->m_collisionFilterGroup,
                        b->getBroadphaseHandle()->m_collisionFilterGroup))
            return false;
        if (!WantsPair(a, b)) return false;
        if (NearInRig(a, b)) return false;
        if (ignored->empty()) return true;
        // A compound pair is skipped only when every pair of its colliders is ignored.
        bool allIgnored = AllColliders(a, [&](const Collider* ca) {
            return AllColliders(b, [&](const Collider* cb) { return owner->IsIgnored(ca, cb); });
        });
        return !allIgnored;
    }
};

// The collider of a contact on one side of a manifold: a body's child index names it.
Collider* ContactCollider(const btCollisionObject* o, int index) {
    if (o->getUserIndex() == kBody) {
        const RigidbodyNative* n = static_cast<Rigidbody*>(o->getUserPointer())->native();
        if (n && n->hasConcave) return ColliderOf(o);  // the index is a triangle's
    }
    return ColliderOf(o, index);
}

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
    bool queryTriggers = false;
    int childIndex = -1;  // the compound child hit, when known
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        // A compound reports its child as a triangle index with no shape part.
        const btCollisionWorld::LocalShapeInfo* info = r.m_localShapeInfo;
        childIndex = info && info->m_shapePart == -1 ? info->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return queryTriggers || !IsTrigger(o);
    }
};

struct ContactPair {
    Collider* a = nullptr;  // the lower key first
    Collider* b = nullptr;
    uint64_t ka = 0, kb = 0;
    bool trigger = false;
    Vec3 point{}, normalOnB{}, velocityA{}, velocityB{};
    bool operator<(const ContactPair& o) const { return ka != o.ka ? ka < o.ka : kb < o.kb; }
    bool Same(const ContactPair& o) const { return ka == o.ka && kb == o.kb; }
};

template <class F>
void ForEachComponent(GameObject* go, F&& call) {
    // By index: a callback may add components.
    for (size_t i = 0; i < go->components().size(); ++i)
        call(go->components()[i].get());
}

Vec3 VelocityOf(const btCollisionObject* o) {
    if (const btRigidBody* b = btRigidBody::upcast(o)) return FromBt(b->getLinearVelocity());
    return {};
}

Rigidbody* BodyOf(Collider* c) {
    return c->attachedRigidbody();
}

}  // namespace

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config{PoolSizes()};
    FilteringDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    std::vector<Collider*> statics;
    std::vector<Collider*> outdated;
    std::vector<Rigidbody*> changedBodies;
    std::vector<std::pair<int, size_t>> order;  // write-back order: depth, body index
    std::vector<Rigidbody*> bodies;
    std::vector<unsigned char> islandScratch;
    std::vector<ContactPair> previous, current, enters, exits;
    std::vector<std::pair<const Collider*, const Collider*>> ignored;
    std::vector<ContactPair> owed;  // the trigger exits a leaving collider owes
    int forgetDepth = 0;
};

// Owned by the engine's hook: frees the world when the engine drops its hooks, which it does
// after every object is gone.
struct PhysicsWorld::Guard {
    PhysicsWorld* world = nullptr;
    ~Guard() {
        if (g_world != world) return;
        world->hook_ = 0;  // the engine is clearing its hooks
        g_world = nullptr;
        delete world;
    }
};

PhysicsWorld& PhysicsWorld::Attach(Engine& engine) {
    if (g_world && &g_world->engine_ == &engine) return *g_world;
    (void)g_bulletUsesPool;
    delete g_world;  // left from an engine that never cleared its hooks
    g_world = new PhysicsWorld(engine);
    PhysicsWorld* w = g_world;
    auto guard = std::make_shared<Guard>();
    guard->world = w;
    w->hook_ = engine.AddHook(FrameStage::PhysicsStep, [w, guard](float dt) { w->Step(dt); });
    return *w;
}

PhysicsWorld* PhysicsWorld::Current() {
    if (!g_world || !Engine::HasCurrent() || &g_world->engine_ != &Engine::Current())
        return nullptr;
    return g_world;
}

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {
    impl_->dispatcher.owner = this;
    impl_->dispatcher.ignored = &impl_->ignored;
    impl_->world.getPairCache()->setOverlapFilterCallback(&impl_->filter);
    impl_->world.setGravity(btVector3(0, -9.81f, 0));
    impl_->world.getSolverInfo().m_numIterations = kSolverIterations;
    // Static colliders refresh their own bounds when they move.
    impl_->world.setForceUpdateAllAabbs(false);
    impl_->current.reserve(64);
    impl_->previous.reserve(64);
}

PhysicsWorld::~PhysicsWorld() {
    if (g_world == this) g_world = nullptr;
    if (hook_) engine_.RemoveHook(hook_);
    for (RagdollJoint* j : std::vector<RagdollJoint*>(joints_))
        FreeJoint(j);
    btDiscreteDynamicsWorld& w = impl_->world;
    for (int i = w.getNumCollisionObjects() - 1; i >= 0; --i)
        w.removeCollisionObject(w.getCollisionObjectArray()[i]);
}

uint64_t PhysicsWorld::bulletAllocations() {
    return g_bulletAllocations;
}

btDiscreteDynamicsWorld& PhysicsWorld::bullet() {
    return impl_->world;
}
size_t PhysicsWorld::objectCount() const {
    return static_cast<size_t>(impl_->world.getNumCollisionObjects());
}
size_t PhysicsWorld::awakeBodyCount() const {
    size_t n = 0;
    for (const Rigidbody* b : impl_->bodies)
        n += !b->isKinematic() && b->native()->body->isActive() ? 1 : 0;
    return n;
}
size_t PhysicsWorld::jointCount() const {
    return static_cast<size_t>(impl_->world.getNumConstraints());
}
PhysicsPoolUsage PhysicsWorld::poolUsage() const {
    PhysicsPoolUsage u;
    const btPoolAllocator* m = impl_->config.getPersistentManifoldPool();
    const btPoolAllocator* a = impl_->config.getCollisionAlgorithmPool();
    u.manifolds = m->getUsedCount();
    u.manifoldCapacity = m->getMaxCount();
    u.manifoldBytes = m->getElementSize();
    u.algorithms = a->getUsedCount();
    u.algorithmCapacity = a->getMaxCount();
    u.algorithmBytes = a->getElementSize();
    return u;
}
void PhysicsWorld::SetSleepDepth(float y) {
    sleepDepth_ = y;
}

void PhysicsWorld::SetGravity(Vec3 g) {
    impl_->world.setGravity(ToBt(g));
}
Vec3 PhysicsWorld::gravity() const {
    return FromBt(impl_->world.getGravity());
}

static btTransform StaticPose(const Collider& c) {
    const Transform& t = c.transform();
    Quat r = t.rotation().Normalized();
    Vec3 offset = r * c.center.Scaled(c.native()->scale);
    return btTransform(ToBt(r), ToBt(t.position() + offset));
}

void PhysicsWorld::AddStatic(Collider* c) {
    ColliderNative& n = *c->native_;
    n.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *n.object;
    o.setCollisionShape(n.shape);
    o.setUserPointer(c);
    o.setUserIndex(kStaticCollider);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c->isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    o.setWorldTransform(StaticPose(*c));
    n.layer = c->gameObject()->layer();
    impl_->world.addCollisionObject(&o, LayerGroup(n.layer), -1);
    impl_->statics.push_back(c);
}

void PhysicsWorld::RemoveStatic(Collider* c) {
    ColliderNative& n = *c->native_;
    if (!n.object) return;
    impl_->world.removeCollisionObject(n.object.get());
    n.object.reset();
    auto& s = impl_->statics;
    s.erase(std::remove(s.begin(), s.end(), c), s.end());
}

void PhysicsWorld::AddBody(Rigidbody* b) {
    RigidbodyNative& n = *b->native_;
    n.layer = b->gameObject()->layer();
    impl_->world.addRigidBody(n.body.get(), BodyGroup(n), -1);
    impl_->bodies.push_back(b);
    // Joints at or below this body may now form, or find a nearer parent body.
    for (RagdollJoint* j : joints_) {
        if (!j->transform().IsChildOf(&b->transform())) continue;
        Rigidbody* limb = j->GetComponent<Rigidbody>();
        Transform* up = j->transform().parent();
        Rigidbody* parent = up ? OwningBody(*up) : nullptr;
        if (j->native_ && limb && parent && j->native_->limb == limb->native_->body.get() &&
            j->native_->parent == parent->native_->body.get())
            continue;
        FreeJoint(j);
        FormJoint(j);
    }
}

void PhysicsWorld::RemoveBody(Rigidbody* b) {
    RigidbodyNative& n = *b->native_;
    for (RagdollJoint* j : joints_)
        if (j->native_ && (j->native_->limb == n.body.get() || j->native_->parent == n.body.get()))
            FreeJoint(j);
    if (n.body) impl_->world.removeRigidBody(n.body.get());
    auto& v = impl_->bodies;
    v.erase(std::remove(v.begin(), v.end(), b), v.end());
}

void PhysicsWorld::SwitchMotion(Rigidbody* b) {
    RigidbodyNative& n = *b->native_;
    btRigidBody& body = *n.body;
    btDiscreteDynamicsWorld& w = impl_->world;
    w.removeRigidBody(&body);
    const bool kinematic = b->isKinematic();
    float m = kinematic ? 0.0f : (b->mass > 0 ? b->mass : 1e-3f);
    body.setMassProps(m, BodyInertia(n, m));
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    body.updateInertiaTensor();
    body.clearForces();
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.setInterpolationLinearVelocity(btVector3(0, 0, 0));
    body.setInterpolationAngularVelocity(btVector3(0, 0, 0));
    btTransform pose = BodyPose(n, PoseOf(b->transform()));
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    if (kinematic) {
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
    }
    n.lastPosition = b->transform().position();
    n.lastRotation = b->transform().rotation();
    n.builtMass = b->mass;
    w.addRigidBody(&body, BodyGroup(n), -1);
    if (!b->useGravity) body.setGravity(btVector3(0, 0, 0));
    UpdateJointStates(b);
}

void PhysicsWorld::Step(float dt) {
    if (dt <= 0) return;
    SyncBeforeStep();
    // maxSubSteps 0: exactly one step of dt, so kinematic poses are taken every step.
    impl_->world.stepSimulation(dt, 0);
    SyncAfterStep();
    SettleRagdolls(impl_->world, impl_->bodies, impl_->islandScratch, dt);
    UpdateContacts();
}

// Colliders on a body's children follow the children's local transforms.
static void UpdatePlacements(btDiscreteDynamicsWorld& w, Rigidbody& b) {
    RigidbodyNative& n = *b.native();
    bool changed = false;
    for (size_t i = 0; i < n.colliders.size(); ++i) {
        const Collider* c = n.colliders[i];
        if (c->gameObject() == b.gameObject()) continue;
        btTransform place = Placement(b.transform(), *c);
        if (place == n.placements[i]) continue;
        n.placements[i] = place;
        n.compound->updateChildTransform(static_cast<int>(i), n.centerOfMass.inverse() * place,
                                         false);
        changed = true;
    }
    if (!changed) return;
    n.compound->recalculateLocalAabb();
    w.updateSingleAabb(n.body.get());
}

void PhysicsWorld::SyncBeforeStep() {
    btDiscreteDynamicsWorld& w = impl_->world;
    // Rebuilds change the lists: collect first.
    auto& outdated = impl_->outdated;
    outdated.clear();
    for (Collider* c : impl_->statics)
        if (c->ShapeOutdated()) outdated.push_back(c);
    for (Rigidbody* b : impl_->bodies)
        for (Collider* c : b->native()->colliders)
            if (c->ShapeOutdated()) outdated.push_back(c);
    for (Collider* c : outdated)
        c->RebuildShape();
    auto& changed = impl_->changedBodies;
    changed.clear();
    for (Rigidbody* b : impl_->bodies)
        if (b->SettingsChanged()) changed.push_back(b);
    for (Rigidbody* b : changed)
        b->ApplySettings();
    ReformEditedJoints();
    for (Collider* c : impl_->statics) {
        ColliderNative& n = *c->native_;
        btCollisionObject& o = *n.object;
        const Mat4& matrix = c->transform().localToWorldMatrix();
        bool same = n.placed && std::memcmp(&matrix, &n.matrix, sizeof matrix) == 0;
        n.matrix = matrix;
        n.placed = true;
        int layer = c->gameObject()->layer();
        if (layer != n.layer) {
            n.layer = layer;
            o.getBroadphaseHandle()->m_collisionFilterGroup = LayerGroup(layer);
        }
        n.movedThisStep = false;
        if (same) continue;
        bool moved = false;
        Vec3 scale = WorldScale(c->transform());
        if (!(scale == n.scale)) {
            n.scale = scale;
            c->ApplyScale(n, scale);
            if (o.getCollisionShape() != n.shape) {
                // A mesh collider took or left its scaled wrapper: pairs built for the old shape
                // go.
                w.getPairCache()->cleanProxyFromPairs(o.getBroadphaseHandle(), &impl_->dispatcher);
                o.setCollisionShape(n.shape);
            }
            moved = true;
        }
        btTransform pose = StaticPose(*c);
        if (!(pose == o.getWorldTransform())) {
            o.setWorldTransform(pose);
            moved = true;
        }
        if (moved) w.updateSingleAabb(&o);
        n.movedThisStep = moved;
    }
    for (Rigidbody* b : impl_->bodies) {
        RigidbodyNative& n = *b->native_;
        btRigidBody& body = *n.body;
        const Transform& t = b->transform();
        if (n.hasChildColliders) UpdatePlacements(w, *b);
        Vec3 p = t.position();
        Quat r = t.rotation();
        if (b->isKinematic() || !(p == n.lastPosition) || !(r == n.lastRotation)) {
            // Kinematic bodies follow; a dynamic body moved by game code is teleported.
            btTransform pose = BodyPose(n, btTransform(ToBt(r.Normalized()), ToBt(p)));
            if (!(pose == body.getWorldTransform())) {
                body.setWorldTransform(pose);
                if (!b->isKinematic()) body.setInterpolationWorldTransform(pose);
                body.activate(true);
                w.updateSingleAabb(&body);
            }
            n.lastPosition = p;
            n.lastRotation = r;
        }
        int layer = b->gameObject()->layer();
        if (layer != n.layer) {
            n.layer = layer;
            body.getBroadphaseHandle()->m_collisionFilterGroup = BodyGroup(n);
        }
    }
}

void PhysicsWorld::SyncAfterStep() {
    // Parents first: writing a parent's pose after its child's would carry the child off.
    auto& order = impl_->order;
    order.clear();
    for (size_t i = 0; i < impl_->bodies.size(); ++i) {
        Rigidbody* b = impl_->bodies[i];
        if (b->isKinematic() || !b->native()->body->isActive()) continue;
        int depth = 0;
        for (const Transform* t = b->transform().parent(); t; t = t->parent())
            ++depth;
        order.push_back({depth, i});
    }
    std::sort(order.begin(), order.end());
    for (auto [depth, i] : order) {
        Rigidbody* b = impl_->bodies[i];
        const RigidbodyNative& n = *b->native();
        if (!n.jointed && n.body->getCenterOfMassPosition().y() < sleepDepth_) b->Sleep();
        btTransform pose = n.body->getWorldTransform() * n.centerOfMass.inverse();
        Transform& t = b->transform();
        t.SetPosition(FromBt(pose.getOrigin()));
        t.SetRotation(FromBt(pose.getRotation()));
    }
    // Read back once all are written, so a teleport is only what game code does later.
    for (Rigidbody* b : impl_->bodies) {
        RigidbodyNative& n = *b->native();
        n.lastPosition = b->transform().position();
        n.lastRotation = b->transform().rotation();
    }
}

static void SendEnter(const ContactPair& p) {
    GameObject* ga = p.a->gameObject();
    GameObject* gb = p.b->gameObject();
    if (p.trigger) {
        ForEachComponent(ga, [&](Component* c) { c->OnTriggerEnter(p.b); });
        if (p.a->isInWorld() && p.b->isInWorld())
            ForEachComponent(gb, [&](Component* c) { c->OnTriggerEnter(p.a); });
        return;
    }
    Collision toA{p.b, BodyOf(p.b), gb, p.point, p.normalOnB, p.velocityB - p.velocityA};
    ForEachComponent(ga, [&](Component* c) { c->OnCollisionEnter(toA); });
    if (!p.a->isInWorld() || !p.b->isInWorld()) return;
    Collision toB{p.a, BodyOf(p.a), ga, p.point, -p.normalOnB, p.velocityA - p.velocityB};
    ForEachComponent(gb, [&](Component* c) { c->OnCollisionEnter(toB); });
}

void PhysicsWorld::UpdateContacts() {
    Impl& m = *impl_;
    m.current.clear();
    btCollisionDispatcher& d = m.dispatcher;
    for (int i = 0; i < d.getNumManifolds(); ++i) {
        btPersistentManifold* mf = d.getManifoldByIndexInternal(i);
        if (mf->getNumContacts() == 0) continue;
        const btCollisionObject* oa = mf->getBody0();
        const btCollisionObject* ob = mf->getBody1();
        const btManifoldPoint& pt = mf->getContactPoint(0);
        Collider* ca = ContactCollider(oa, pt.m_index0);
        Collider* cb = ContactCollider(ob, pt.m_index1);
        if (!ca || !cb || ca == cb) continue;
        ContactPair p{ca,
                      cb,
                      Key(ca),
                      Key(cb),
                      IsTrigger(oa) || IsTrigger(ob),
                      FromBt(pt.getPositionWorldOnB()),
                      FromBt(pt.m_normalWorldOnB),
                      VelocityOf(oa),
                      VelocityOf(ob)};
        if (p.kb < p.ka) {
            std::swap(p.a, p.b);
            std::swap(p.ka, p.kb);
            std::swap(p.velocityA, p.velocityB);
            p.normalOnB = -p.normalOnB;
        }
        m.current.push_back(p);
    }
    std::sort(m.current.begin(), m.current.end());
    m.current.erase(
        std::unique(m.current.begin(), m.current.end(),
                    [](const ContactPair& x, const ContactPair& y) { return x.Same(y); }),
        m.current.end());
    m.enters.clear();
    m.exits.clear();
    std::set_difference(m.current.begin(), m.current.end(), m.previous.begin(), m.previous.end(),
                        std::back_inserter(m.enters));
    std::set_difference(m.previous.begin(), m.previous.end(), m.current.begin(), m.current.end(),
                        std::back_inserter(m.exits));
    m.previous.swap(m.current);
    // Callbacks may disable colliders (which drops their pairs from `previous`): check each time.
    for (const ContactPair& p : m.exits) {
        if (!p.trigger) continue;
        if (p.a->isInWorld())
            ForEachComponent(p.a->gameObject(), [&](Component* c) { c->OnTriggerExit(p.b); });
        if (p.b->isInWorld())
            ForEachComponent(p.b->gameObject(), [&](Component* c) { c->OnTriggerExit(p.a); });
    }
    for (const ContactPair& p : m.enters)
        if (p.a->isInWorld() && p.b->isInWorld()) SendEnter(p);
}

void PhysicsWorld::ForgetContacts(const Collider* leaving, bool dropIgnores) {
    Impl& m = *impl_;
    auto& ig = m.ignored;
    if (dropIgnores)
        ig.erase(std::remove_if(
                     ig.begin(), ig.end(),
                     [&](const auto& e) { return e.first == leaving || e.second == leaving; }),
                 ig.end());
    // Collect first: an exit callback may disable more colliders, and then collects into a list
    // of its own; the outermost call uses the kept one.
    std::vector<ContactPair> own;
    std::vector<ContactPair>& owed = m.forgetDepth == 0 ? m.owed : own;
    owed.clear();
    for (auto it = m.previous.begin(); it != m.previous.end();) {
        if (it->a == leaving || it->b == leaving) {
            if (it->trigger) owed.push_back(*it);
            it = m.previous.erase(it);
        } else {
            ++it;
        }
    }
    ++m.forgetDepth;
    for (const ContactPair& p : owed) {
        Collider* other = p.a == leaving ? p.b : p.a;
        if (other->isInWorld())
            ForEachComponent(other->gameObject(), [&](Component* c) {
                c->OnTriggerExit(const_cast<Collider*>(leaving));
            });
        // The leaving side hears of it too while its object stays active (only the collider went).
        if (leaving->gameObject()->activeInHierarchy())
            ForEachComponent(leaving->gameObject(), [&](Component* c) { c->OnTriggerExit(other); });
    }
    --m.forgetDepth;
}

bool PhysicsWorld::IsIgnored(const Collider* a, const Collider* b) const {
    for (const auto& e : impl_->ignored)
        if ((e.first == a && e.second == b) || (e.first == b && e.second == a)) return true;
    return false;
}

void PhysicsWorld::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    if (!a || !b || a == b) return;
    auto& ig = impl_->ignored;
    ig.erase(std::remove_if(ig.begin(), ig.end(),
                            [&](const auto& e) {
                                return (e.first == a && e.second == b) ||
                                       (e.first == b && e.second == a);
                            }),
             ig.end());
    if (ignore) ig.emplace_back(a, b);
    // Drop cached contacts so the change holds from the next step.
    for (Collider* c : {a, b}) {
        if (!c->native_) continue;
        btCollisionObject* o = c->native_->object.get();
        if (!o && c->native_->body && c->native_->body->native_)
            o = c->native_->body->native_->body.get();
        if (o && o->getBroadphaseHandle())
            impl_->world.getPairCache()->cleanProxyFromPairs(o->getBroadphaseHandle(),
                                                             &impl_->dispatcher);
    }
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                           bool queryTriggers, RaycastHit& hit) {
    Vec3 dir = direction.Normalized();
    if (dir == Vec3{} || !(maxDistance > 0)) return false;
    const float length = std::min(maxDistance, 1e6f);  // an endless ray still needs an end
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    RayCallback cb(from, to);
    cb.queryTriggers = queryTriggers;
    cb.m_collisionFilterGroup = -1;
    cb.m_collisionFilterMask = static_cast<int>(layerMask);
    impl_->world.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    Collider* c = ColliderOf(cb.m_collisionObject, cb.childIndex);
    if (!c) return false;
    hit.collider = c;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = FromBt(cb.m_hitNormalWorld).Normalized();
    hit.distance = cb.m_closestHitFraction * length;
    return true;
}

}  // namespace pp
