/*
 * Small scenes are built in an Engine, stepped, and then questioned through rays, positions,
 * velocities and contact events. The fixture attaches a PhysicsWorld to its engine; objects are
 * built with colliders and bodies, and engine frames carry changed transforms, layers and settings
 * into that world, so most rays are cast after a step. Contacts are gathered by a component that
 * writes them down in order. Counters of trees, bodies and heap blocks run on across tests, so
 * they are compared with a reading taken earlier in the same test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/memory/BlockPool.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Engine.h"

namespace pp {
namespace {

// Layers are given as bit numbers, not masks; Mask turns 6 into 0x40 for a ray.
constexpr int kWallLayer = 6;
constexpr int kStencilLayer = 10;

// Records contact callbacks on its object.
class ContactLog : public Cloneable<ContactLog> {
  public:
    // Kept in order of arrival. Comparing the whole list catches a repeated or misplaced event as
    // well as a missing one.
    std::vector<std::string> events;
    // The collision names the other object, not the one this component sits on: a crate that lands
    // logs "collide:ground".
    void OnCollisionEnter(const Collision& c) override {
        events.push_back("collide:" + c.gameObject->name());
    }
    void OnTriggerEnter(Collider* other) override {
        events.push_back("enter:" + other->gameObject()->name());
    }
    void OnTriggerExit(Collider* other) override {
        events.push_back("exit:" + other->gameObject()->name());
    }
};

class PhysicsTest : public ::testing::Test {
  protected:
    Engine engine;
    // Declared after the engine because members are built in order, and attaching needs an engine
    // that already exists.
    PhysicsWorld& world = PhysicsWorld::Attach(engine);

    // The position is in world space even under a parent, and `size` is the full width, so a side
    // lies half of it from the centre. Without a Rigidbody added by the caller the box is static.
    GameObject* Box(const std::string& name, Vec3 pos, Vec3 size = {1, 1, 1}, int layer = 0,
                    Transform* parent = nullptr) {
        GameObject* go = engine.CreateGameObject(name, parent);
        go->SetLayer(layer);
        go->transform().SetPosition(pos);
        go->AddComponent<BoxCollider>()->size = size;
        return go;
    }
    // Every frame is given exactly one fixed step of time, so a count of frames is a count of
    // physics steps; 60 of them are one second.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i)
            engine.Frame(engine.time().fixedDeltaTime);
    }
    // The layer must be from 0 to 31, or the shift is undefined.
    static uint32_t Mask(int layer) { return 1u << layer; }
};

TEST_F(PhysicsTest, RayHitsNearestColliderOnMaskedLayerOnly) {
    Box("near-other-layer", {0, 0, 2}, {1, 1, 0.2f}, kWallLayer);
    GameObject* front = Box("front", {0, 0, 5}, {1, 1, 0.2f}, kStencilLayer);
    Box("back", {0, 0, 8}, {1, 1, 0.2f}, kStencilLayer);
    Step();

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10, Mask(kStencilLayer), hit));
    EXPECT_EQ(hit.collider->gameObject(), front);
    // The box is 0.2 deep around z = 5, so its near face is at 4.9. The normal points back at the
    // ray.
    EXPECT_NEAR(hit.distance, 4.9f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.9f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    EXPECT_EQ(hit.collider->gameObject()->GetComponent<BoxCollider>(), hit.collider);

    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10, kAllLayers, hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "near-other-layer");

    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10, Mask(3), hit));
    // The near face is 4.9 away and the ray ends at 4.5.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.5f, Mask(kStencilLayer), hit))
        << "beyond the ray's length";
    EXPECT_FALSE(Physics::Raycast({2, 0, 0}, {0, 0, 1}, 10, kAllLayers, hit)) << "beside the wall";
}

// The ray starts in the middle of a box reaching from -1 to 1. Its far side at z = 1 is not
// reported either, and the first hit is the box ahead.
TEST_F(PhysicsTest, RayStartingInsideABoxDoesNotReportIt) {
    Box("around", {0, 0, 0}, {2, 2, 2});
    GameObject* ahead = Box("ahead", {0, 0, 5});
    Step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10, kAllLayers, hit));
    EXPECT_EQ(hit.collider->gameObject(), ahead);
}

// A static collider has no body to carry its changes, so the step itself must notice a new layer
// or position. The layer is changed both ways, to show that the collider leaves the old mask as
// well as joining the new one.
TEST_F(PhysicsTest, MovedOrRelayeredStaticColliderIsSeenByTheNextStep) {
    GameObject* wall = Box("wall", {0, 0, 5}, {1, 1, 0.2f}, kWallLayer);
    Step();
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10, Mask(kStencilLayer), hit));

    wall->SetLayer(kStencilLayer);
    Step();
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10, Mask(kStencilLayer), hit));

    wall->transform().SetPosition({0, 0, 3});
    Step();
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10, Mask(kStencilLayer), hit));
    EXPECT_NEAR(hit.distance, 2.9f, 1e-3f);

    wall->SetLayer(kWallLayer);
    Step();
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10, Mask(kStencilLayer), hit));
}

TEST_F(PhysicsTest, ChildColliderFollowsParentAndScale) {
    GameObject* root = engine.CreateGameObject("root");
    // Placed while the root still has scale 1, so its local z is 5. The root's scale of 4 then
    // carries the centre to 20 and stretches the depth from 1 to 4.
    GameObject* part = Box("part", {0, 0, 5}, {1, 1, 1}, 0, &root->transform());
    root->transform().SetLocalScale({1, 1, 4});
    Step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 30, kAllLayers, hit));
    EXPECT_EQ(hit.collider->gameObject(), part);
    EXPECT_NEAR(hit.distance, 18.0f, 1e-2f) << "centre 20, half depth 2 after scale";
    // Moving only the root takes the child out of the ray's way, which shows that the parent's
    // position reaches the collider too.
    root->transform().SetPosition({5, 0, 0});
    Step();
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 30, kAllLayers, hit));
}

TEST_F(PhysicsTest, DynamicBodyFallsAndLandsOnTheGround) {
    Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* ball = engine.CreateGameObject("ball");
    ball->transform().SetPosition({0, 5, 0});
    ball->AddComponent<SphereCollider>();
    auto* rb = ball->AddComponent<Rigidbody>();
    // Half a second, too short to reach the ground: free fall covers about 1.2 of the 4.5 units
    // the ball has below it.
    Step(30);
    float y = ball->transform().position().y;
    EXPECT_LT(y, 5.0f);
    EXPECT_LT(rb->velocity().y, -1.0f);
    // Four more seconds let it land and settle. The ground's top is at y = 0, so the ball's centre
    // rests one radius above it.
    Step(240);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f) << "resting on the ground";
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAndResumesFalling) {
    GameObject* go = Box("crate", {0, 5, 0});
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    Step(30);
    EXPECT_FLOAT_EQ(go->transform().position().y, 5.0f) << "kinematic: no gravity";

    // A kinematic body is moved through its transform. One step brings the collider along, and its
    // near face is then at 7 - 0.5 = 6.5.
    go->transform().SetPosition({0, 5, 7});
    Step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, 0, 1}, 10, kAllLayers, hit));
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
    EXPECT_EQ(hit.rigidbody(), rb);

    rb->SetIsKinematic(false);
    // Half a second of free fall takes about 1.2 off the height of 5, enough to be under 4.
    Step(30);
    EXPECT_LT(go->transform().position().y, 4.0f);
    // Made kinematic in the middle of a fall, the body must stop where it is and lose its speed,
    // or it would drift on or start its next fall too fast.
    rb->SetIsKinematic(true);
    float held = go->transform().position().y;
    Step(10);
    EXPECT_FLOAT_EQ(go->transform().position().y, held);
    EXPECT_EQ(rb->velocity(), Vec3{});
}

TEST_F(PhysicsTest, ExplosionPushesAwayFromTheCentreAndFallsOffWithDistance) {
    // Without gravity, any velocity here comes from the explosion alone.
    world.SetGravity({0, 0, 0});
    struct Case {
        Vec3 pos;
    };
    std::vector<Rigidbody*> bodies;
    // Within the radius of 20 the push is 10 * (1 - distance / 20): 9 at distance 2 and 8 at
    // distance 4. The last body, at 30, is outside and gets nothing.
    for (Vec3 p : {Vec3{2, 0, 0}, Vec3{-2, 0, 0}, Vec3{0, 0, 4}, Vec3{30, 0, 0}}) {
        GameObject* go = engine.CreateGameObject("piece");
        go->transform().SetPosition(p);
        go->AddComponent<SphereCollider>()->radius = 0.2f;
        bodies.push_back(go->AddComponent<Rigidbody>());
    }
    // An impulse changes the velocity at once, so the checks below need no step in between.
    for (Rigidbody* rb : bodies)
        rb->AddExplosionForce(10, {0, 0, 0}, 20, 0, ForceMode::Impulse);
    EXPECT_GT(bodies[0]->velocity().x, 0);
    EXPECT_LT(bodies[1]->velocity().x, 0);
    EXPECT_GT(bodies[2]->velocity().z, 0);
    EXPECT_GT(bodies[0]->velocity().x, bodies[2]->velocity().z) << "nearer is pushed harder";
    EXPECT_NEAR(bodies[0]->velocity().x, 10 * (1 - 2.0f / 20), 1e-3f)
        << "unit mass, linear falloff";
    EXPECT_EQ(bodies[3]->velocity(), Vec3{}) << "outside the radius";

    GameObject* lifted = engine.CreateGameObject("lifted");
    lifted->transform().SetPosition({2, 0, 0});
    lifted->AddComponent<SphereCollider>();
    auto* rb = lifted->AddComponent<Rigidbody>();
    // The fourth argument was 0 before and is 1 here. The body is level with the centre, so only
    // this can give it an upward speed.
    rb->AddExplosionForce(10, {0, 0, 0}, 20, 1, ForceMode::Impulse);
    EXPECT_GT(rb->velocity().y, 0) << "upwards modifier lifts";

    Step();
    EXPECT_GT(bodies[0]->transform().position().x, 2.0f);
}

TEST_F(PhysicsTest, ForceIsClearedAfterEachStepAndTorqueSpins) {
    world.SetGravity({0, 0, 0});
    GameObject* go = Box("b", {0, 0, 0});
    auto* rb = go->AddComponent<Rigidbody>();
    rb->AddForce({60, 0, 0});
    rb->AddTorque({0, 5, 0});
    Step();
    float v = rb->velocity().x;
    // A force of 60 on unit mass for one step of 1/60 second gives a speed of 1.
    EXPECT_NEAR(v, 60 * engine.time().fixedDeltaTime, 1e-3f);
    EXPECT_GT(rb->angularVelocity().y, 0);
    // No force is added before this step. If the old one still acted, the speed would double.
    Step();
    EXPECT_NEAR(rb->velocity().x, v, 1e-4f);
}

// The runner is 1 deep and the gate spans z 4.5 to 5.5, so they overlap while the runner's centre
// is between 4 and 6. The steps spent inside must add no events.
TEST_F(PhysicsTest, TriggerEnterAndExitOnceEach) {
    GameObject* gate = Box("gate", {0, 0, 5}, {4, 4, 1});
    gate->GetComponent<BoxCollider>()->isTrigger = true;
    auto* gateLog = gate->AddComponent<ContactLog>();
    GameObject* runner = Box("runner", {0, 0, 0});
    auto* rb = runner->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    auto* runnerLog = runner->AddComponent<ContactLog>();

    RaycastHit hit;
    // The runner stands at z = 0 on the same ray and may be hit, so the check asks only that the
    // hit is not the gate.
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, 20, kAllLayers, hit) &&
                 hit.collider->gameObject() == gate)
        << "rays skip triggers by default";
    // Behind the origin of the next ray, so that nothing stands before the gate.
    runner->transform().SetPosition({0, 0, -3});
    Step();
    // The last argument asks for triggers too; without it the gate would be passed over.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 20, kAllLayers, hit, true));
    EXPECT_EQ(hit.collider->gameObject(), gate);

    // From z = -2 to 8 in steps of 0.5, well short of the gate's depth, so the runner cannot jump
    // over it.
    for (int i = 0; i <= 20; ++i) {
        runner->transform().SetPosition({0, 0, -2.0f + i * 0.5f});
        Step();
    }
    EXPECT_EQ(gateLog->events, (std::vector<std::string>{"enter:runner", "exit:runner"}));
    EXPECT_EQ(runnerLog->events, (std::vector<std::string>{"enter:gate", "exit:gate"}));
}

TEST_F(PhysicsTest, DisablingATriggerInsideSendsExit) {
    GameObject* zone = Box("zone", {0, 0, 0}, {4, 4, 4});
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    GameObject* ball = engine.CreateGameObject("ball");
    ball->AddComponent<SphereCollider>();
    ball->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* log = ball->AddComponent<ContactLog>();
    Step(2);
    // The ball never moves. The exit has to come from the zone leaving the world, and the zone
    // must still be there to be named.
    zone->SetActive(false);
    Step(2);
    EXPECT_EQ(log->events, (std::vector<std::string>{"enter:zone", "exit:zone"}));
}

TEST_F(PhysicsTest, CollisionEnterReachesBothObjectsOnce) {
    GameObject* ground = Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    auto* groundLog = ground->AddComponent<ContactLog>();
    GameObject* crate = Box("crate", {0, 1, 0});
    crate->AddComponent<Rigidbody>();
    auto* crateLog = crate->AddComponent<ContactLog>();
    // Two seconds: the crate falls half a unit and then rests. A contact that lasts must not be
    // reported again at each step.
    Step(120);
    EXPECT_EQ(groundLog->events, (std::vector<std::string>{"collide:crate"}));
    EXPECT_EQ(crateLog->events, (std::vector<std::string>{"collide:ground"}));
}

TEST_F(PhysicsTest, IgnoredPairFallsThrough) {
    GameObject* ground = Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* crate = Box("crate", {0, 1, 0});
    crate->AddComponent<Rigidbody>();
    auto* log = crate->AddComponent<ContactLog>();
    // Set before the first step, so the pair never gets to touch.
    Physics::IgnoreCollision(ground->GetComponent<Collider>(), crate->GetComponent<Collider>());
    Step(60);
    // The ground reaches down to y = -1. A second of free fall from 1 brings the crate's centre to
    // about -3.9, clear of it.
    EXPECT_LT(crate->transform().position().y, -1.0f);
    EXPECT_TRUE(log->events.empty());
}

TEST_F(PhysicsTest, PrefabCloneGetsItsOwnBodyAndLeavesTheWorldWhenDestroyed) {
    // The prototype carries a kinematic body and a layer, and the clones must bring both into the
    // world as their own.
    GameObject* proto = engine.CreatePrototype("block");
    proto->SetLayer(kStencilLayer);
    proto->AddComponent<BoxCollider>()->size = {1, 1, 0.2f};
    proto->AddComponent<Rigidbody>()->SetIsKinematic(true);
    EXPECT_EQ(world.objectCount(), 0u) << "prototypes stay out of the world";

    GameObject* a = engine.Instantiate(*proto, Vec3{0, 0, 5}, Quat::Identity());
    GameObject* b = engine.Instantiate(*proto, Vec3{3, 0, 5}, Quat::Identity());
    Step();
    EXPECT_EQ(world.objectCount(), 2u);
    EXPECT_NE(a->GetComponent<Rigidbody>(), b->GetComponent<Rigidbody>());
    EXPECT_FALSE(proto->GetComponent<Rigidbody>()->isInWorld());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10, Mask(kStencilLayer), hit));
    EXPECT_EQ(hit.collider->gameObject(), a);

    engine.Destroy(a);
    // Needed after Destroy, so that the body is out of the world before it is counted and rays are
    // cast.
    Step();
    EXPECT_EQ(world.objectCount(), 1u);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10, Mask(kStencilLayer), hit));
    // The other clone answers still: destroying one takes nothing from its sibling.
    ASSERT_TRUE(Physics::Raycast({3, 0, 0}, {0, 0, 1}, 10, Mask(kStencilLayer), hit));
    EXPECT_EQ(hit.collider->gameObject(), b);
}

TEST_F(PhysicsTest, RemovingTheBodyLeavesAStaticCollider) {
    GameObject* go = Box("b", {0, 3, 5});
    auto* rb = go->AddComponent<Rigidbody>();
    Step();
    EXPECT_NE(go->GetComponent<Collider>()->attachedRigidbody(), nullptr);
    // Only the component is destroyed; the object and its collider stay and must be handed on to
    // the static world.
    engine.Destroy(rb);
    Step(20);
    EXPECT_EQ(go->GetComponent<Collider>()->attachedRigidbody(), nullptr);
    // The box fell a little in the step it spent with a body, so its height is read here, and the
    // ray below starts from the same height.
    float y = go->transform().position().y;
    Step(20);
    EXPECT_FLOAT_EQ(go->transform().position().y, y);
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({0, y, 0}, {0, 0, 1}, 10, kAllLayers, hit));
}

TEST_F(PhysicsTest, MeshAndCapsuleCollidersAnswerRays) {
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    // Index 99 is past the four vertices. The first two triangles form a square from -1 to 1.
    mesh->indices = {0, 1, 2, 0, 2, 3, 0, 1, 99};  // the broken triangle is dropped
    GameObject* plane = engine.CreateGameObject("plane");
    plane->transform().SetPosition({0, 0, 6});
    plane->AddComponent<MeshCollider>()->sharedMesh = mesh;
    GameObject* pill = engine.CreateGameObject("pill");
    pill->transform().SetPosition({5, 0, 6});
    auto* cap = pill->AddComponent<CapsuleCollider>();
    cap->radius = 0.5f;
    cap->height = 3;
    engine.CreateGameObject("empty")->AddComponent<MeshCollider>();  // no mesh: no crash
    Step();
    RaycastHit hit;
    // At x = y = 0.5 the ray meets the diagonal shared by the two triangles, so there must be no
    // gap along it.
    ASSERT_TRUE(Physics::Raycast({0.5f, 0.5f, 0}, {0, 0, 1}, 10, kAllLayers, hit));
    EXPECT_EQ(hit.collider->gameObject(), plane);
    EXPECT_NEAR(hit.distance, 6.0f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({5, 10, 6}, {0, -1, 0}, 20, kAllLayers, hit));
    EXPECT_EQ(hit.collider->gameObject(), pill);
    // The capsule's top is at 1.5, half of the whole height, and 10 - 1.5 = 8.5. Caps added on top
    // of the height would give 8.
    EXPECT_NEAR(hit.distance, 8.5f, 1e-3f) << "height includes the caps";
}

// A row of walls is many instances of a few meshes: one tree per mesh and version serves them
// all, an instance's scale stays its own, an edit reaches every instance, and the tree stays
// for the next instances (a reload) until the mesh goes.
TEST_F(PhysicsTest, MeshCollidersShareOneTreePerMeshAndVersion) {
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    mesh->indices = {0, 1, 2, 0, 2, 3};
    // The counters cover other meshes as well, so only the growth since this point belongs to this
    // test.
    const uint64_t built = MeshCollider::treesBuilt();
    const size_t live = MeshCollider::liveTrees();
    std::vector<GameObject*> walls;
    for (int i = 0; i < 3; ++i) {
        GameObject* wall = engine.CreateGameObject("wall" + std::to_string(i));
        wall->transform().SetPosition({i * 10.0f, 0, 6});
        wall->AddComponent<MeshCollider>()->sharedMesh = mesh;
        walls.push_back(wall);
    }
    // Scaled before the first step, while no tree exists yet, and still one tree must do for all
    // three walls.
    walls[2]->transform().SetLocalScale({2, 2, 1});
    Step();
    EXPECT_EQ(MeshCollider::treesBuilt() - built, 1u);
    EXPECT_EQ(MeshCollider::liveTrees() - live, 1u);

    // Is a ray at `x`, 1.5 right of wall i's centre, stopped by wall i?
    auto hits = [&](int i) {
        // The mesh reaches 1 to each side. A ray 1.5 from the centre therefore misses a wall at
        // scale 1 and hits one at scale 2, where it reaches 2.
        RaycastHit hit;
        return Physics::Raycast({i * 10.0f + 1.5f, 0, 0}, {0, 0, 1}, 10, kAllLayers, hit) &&
               hit.collider->gameObject() == walls[static_cast<size_t>(i)];
    };
    EXPECT_FALSE(hits(0));
    EXPECT_TRUE(hits(2)) << "the scaled instance is twice as wide";
    // The scales of the first and last wall change places after the tree is built; the middle
    // wall, never scaled, shows whether a change leaks.
    walls[0]->transform().SetLocalScale({2, 2, 1});
    walls[2]->transform().SetLocalScale({1, 1, 1});
    Step();
    EXPECT_TRUE(hits(0));
    EXPECT_FALSE(hits(1)) << "scaling one instance leaves the others";
    EXPECT_FALSE(hits(2)) << "back at one, the wall is its mesh's size again";

    // The vertices are edited in place, behind the same shared pointer, and MarkChanged announces
    // it as a new version. Doubled, the mesh reaches 2 to each side, so walls at scale 1 now stop
    // the ray.
    for (Vec3& v : mesh->vertices)
        v = v * 2;
    mesh->MarkChanged();
    Step();
    EXPECT_EQ(MeshCollider::treesBuilt() - built, 2u) << "one new tree for the edited mesh";
    // The tree of the old version is gone once the instances have moved to the new one.
    EXPECT_EQ(MeshCollider::liveTrees() - live, 1u);
    EXPECT_TRUE(hits(1));
    EXPECT_TRUE(hits(2));

    for (GameObject* wall : walls)
        engine.Destroy(wall);
    Step();
    // No instance was left when this one arrived, yet it finds the tree of the same mesh and
    // version.
    GameObject* again = engine.CreateGameObject("again");
    again->AddComponent<MeshCollider>()->sharedMesh = mesh;
    Step();
    EXPECT_EQ(MeshCollider::treesBuilt() - built, 2u) << "the tree outlived the instances";
    engine.Destroy(again);
    // Lets the destroyed collider give up its share of the mesh, so that the reset below drops the
    // last one.
    Step();
    mesh.reset();
    EXPECT_EQ(MeshCollider::liveTrees(), live) << "and went with its mesh";
}

// A bone of a rig: its collider comes before its own body; cloned under a body above, each
// body takes its own colliders, and one whose own body is switched off goes to the body above.
TEST_F(PhysicsTest, AColliderWaitsForTheBodyOnItsObjectThatWakesAfterIt) {
    GameObject* proto = engine.CreatePrototype("Limb");
    // The collider is added before the body and so wakes first, at a moment when the only body
    // awake is the torso's.
    proto->AddComponent<BoxCollider>();
    proto->AddComponent<Rigidbody>();
    GameObject* limp = engine.CreatePrototype("LimpLimb");
    limp->AddComponent<BoxCollider>();
    // A disabled body does not count as one, so this collider has to go to the torso.
    limp->AddComponent<Rigidbody>()->SetEnabled(false);
    GameObject* torso = Box("torso", {0, 5, 0});
    auto* torsoBody = torso->AddComponent<Rigidbody>();
    Step();
    GameObject* limb = engine.Instantiate(*proto, &torso->transform());
    GameObject* dead = engine.Instantiate(*limp, &torso->transform());
    // Checked without a step: the colliders must be with their right bodies as soon as Instantiate
    // returns.
    EXPECT_EQ(limb->GetComponent<Collider>()->attachedRigidbody(), limb->GetComponent<Rigidbody>());
    EXPECT_EQ(dead->GetComponent<Collider>()->attachedRigidbody(), torsoBody);
    // The torso and the limb. The limp limb's own body stays out, and its collider is part of the
    // torso.
    EXPECT_EQ(world.objectCount(), 2u) << "two bodies, no static left behind";
}

// A row of a dozen gems is one body: its colliders wake after it within one Instantiate and
// it is put together once for them all, not once a collider. Outside an Instantiate, a collider
// joins its body at once.
TEST_F(PhysicsTest, ABodyTakesTheCollidersOfAnInstantiateOnceTheyAllWoke) {
    GameObject* proto = engine.CreatePrototype("Row");
    proto->AddComponent<Rigidbody>()->SetIsKinematic(true);
    for (int i = 0; i < 12; ++i) {
        GameObject* gem = engine.CreateGameObject("Gem", &proto->transform());
        // The gems stand one behind another at z 5 to 16, so a ray along z meets the first child
        // first.
        gem->transform().SetLocalPosition({0, 0, 5.0f + i});
        gem->AddComponent<BoxCollider>()->size = {0.3f, 0.3f, 0.3f};
    }
    const uint64_t built = Rigidbody::bodiesBuilt();
    GameObject* row = engine.Instantiate(*proto);
    auto* body = row->GetComponent<Rigidbody>();
    // Building again for each gem would make it thirteen.
    EXPECT_EQ(Rigidbody::bodiesBuilt() - built, 2u) << "when it woke, then for its colliders";
    ASSERT_TRUE(body->isInWorld());
    for (Transform* gem : row->transform().children())
        EXPECT_EQ(gem->gameObject()->GetComponent<Collider>()->attachedRigidbody(), body);
    EXPECT_EQ(world.objectCount(), 1u) << "one body, no static left behind";
    Step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 30, kAllLayers, hit));
    EXPECT_EQ(hit.collider->gameObject(), row->transform().GetChild(0)->gameObject());

    // Created outside an Instantiate, so there is no later moment to wait for: one more build
    // takes in the new collider, before any step.
    GameObject* late = engine.CreateGameObject("Late", &row->transform());
    late->transform().SetLocalPosition({2, 0, 5});
    late->AddComponent<BoxCollider>();
    EXPECT_EQ(Rigidbody::bodiesBuilt() - built, 3u);
    EXPECT_EQ(late->GetComponent<Collider>()->attachedRigidbody(), body);
    EXPECT_EQ(world.objectCount(), 1u);
}

// A body destroyed with its object hands its colliders to nobody: the body above is not
// rebuilt and none becomes static on its way out.
TEST_F(PhysicsTest, ABodyDestroyedWithItsCollidersLeavesTheBodyAboveAlone) {
    // The cart's body is the nearest one above the row, and so the one that would inherit the gems
    // if they were handed on.
    GameObject* cart = Box("cart", {0, 0, 5});
    auto* cartBody = cart->AddComponent<Rigidbody>();
    cartBody->SetIsKinematic(true);
    GameObject* row = engine.CreateGameObject("Row", &cart->transform());
    row->AddComponent<Rigidbody>()->SetIsKinematic(true);
    for (int i = 0; i < 12; ++i) {
        GameObject* gem = engine.CreateGameObject("Gem", &row->transform());
        // Two units to the side of the cart, so that one ray can test the gems and another the
        // cart alone.
        gem->transform().SetLocalPosition({2, 0, static_cast<float>(i)});
        gem->AddComponent<BoxCollider>()->size = {0.3f, 0.3f, 0.3f};
    }
    Step();
    EXPECT_EQ(world.objectCount(), 2u);
    const uint64_t built = Rigidbody::bodiesBuilt();
    engine.Destroy(row);
    Step();
    // Even one rebuild would mean that the cart took the gems for a moment before they went.
    EXPECT_EQ(Rigidbody::bodiesBuilt() - built, 0u);
    EXPECT_EQ(world.objectCount(), 1u) << "the cart alone";
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10, kAllLayers, hit));
    EXPECT_EQ(hit.collider->gameObject(), cart);
    // This ray runs along the line where the gems stood. A hit would be a collider left behind as
    // static.
    EXPECT_FALSE(Physics::Raycast({2, 0, 0}, {0, 0, 1}, 30, kAllLayers, hit)) << "no gem left";
}

TEST_F(PhysicsTest, SettingsChangedAfterAddComponentTakeEffect) {
    world.SetGravity({0, 0, 0});
    GameObject* wall = Box("wall", {0, 0, 5});
    Step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10, kAllLayers, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    auto* box = wall->GetComponent<BoxCollider>();
    // The centre moves to z = 6 and the depth becomes 4, so the near face is at 6 - 2 = 4.
    box->size = {1, 1, 4};
    box->center = {0, 0, 1};
    Step();
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10, kAllLayers, hit));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f) << "new size and centre";
    // A collider already in the world turns into a trigger at the next step, and rays then skip
    // it.
    box->isTrigger = true;
    Step();
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10, kAllLayers, hit));

    GameObject* heavy = Box("heavy", {0, 0, -5});
    auto* rb = heavy->AddComponent<Rigidbody>();
    // The impulse comes before any step, so the new mass must count at once: 8 / 4 = 2.
    rb->mass = 4;
    rb->AddForce({8, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-4f) << "impulse over the mass set after AddComponent";
}

// The same as for a static collider, but here the layer has to reach the body. The first ray
// misses because the box starts on layer 0.
TEST_F(PhysicsTest, KinematicBodyLayerChangeIsSeenByTheNextStep) {
    GameObject* go = Box("mover", {0, 0, 5});
    go->AddComponent<Rigidbody>()->SetIsKinematic(true);
    Step();
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10, Mask(kStencilLayer), hit));
    go->SetLayer(kStencilLayer);
    Step();
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10, Mask(kStencilLayer), hit));
}

TEST_F(PhysicsTest, IgnoreCollisionCanBeUndone) {
    GameObject* ground = Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* crate = Box("crate", {0, 1, 0});
    crate->AddComponent<Rigidbody>();
    auto* a = ground->GetComponent<Collider>();
    auto* b = crate->GetComponent<Collider>();
    Physics::IgnoreCollision(a, b);
    // The arguments are swapped on purpose: the pair has no order, and undoing it either way must
    // restore the contact.
    Physics::IgnoreCollision(b, a, false);
    Step(60);
    // Half the crate's height above the ground's top, so the ground holds it again.
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, DynamicChildBodyKeepsItsOwnPoseUnderAMovingParent) {
    // A ragdoll limb under its parent bone: both fall, each transform must match its body.
    GameObject* parent = Box("parent", {0, 10, 0});
    GameObject* child = Box("child", {3, 10, 0}, {1, 1, 1}, 0, &parent->transform());
    // Created after its parent, so without parent-first write-back its pose would be carried off.
    auto* childBody = child->AddComponent<Rigidbody>();
    auto* parentBody = parent->AddComponent<Rigidbody>();
    // Only the parent moves along z, 2.5 in the half second simulated. A child whose transform was
    // carried along by its parent would show up at 2.5 instead of 0.
    parentBody->SetVelocity({0, 0, 5});
    Step(30);
    float t = 30 * engine.time().fixedDeltaTime;
    EXPECT_NEAR(parent->transform().position().z, 5 * t, 0.05f);
    EXPECT_NEAR(child->transform().position().z, 0.0f, 0.05f) << "the child does not drift";
    EXPECT_NEAR(child->transform().position().x, 3.0f, 0.05f);
    // Both fall freely from the same height, so they stay level although neither drives the other.
    EXPECT_NEAR(child->transform().position().y, parent->transform().position().y, 0.05f);
    EXPECT_LT(childBody->velocity().y, -1.0f);
}

TEST_F(PhysicsTest, BodyWithoutCollidersFallsButTouchesNothing) {
    Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* root = engine.CreateGameObject("ragdoll-root");
    root->transform().SetPosition({0, 1, 0});
    root->AddComponent<Rigidbody>();
    auto* log = root->AddComponent<ContactLog>();
    Step(60);
    // A second of free fall from 1 ends near -3.9, below the whole slab.
    EXPECT_LT(root->transform().position().y, -1.0f)
        << "simulated, but the ground does not hold it";
    EXPECT_TRUE(log->events.empty());
    RaycastHit hit;
    // Triggers are included, so a miss means that no shape of any kind stands for the body.
    EXPECT_FALSE(Physics::Raycast(root->transform().position() - Vec3{0, 0, 1}, {0, 0, 1}, 2,
                                  kAllLayers, hit, true));
    root->AddComponent<SphereCollider>();  // gaining a collider makes it solid
    Step();
    EXPECT_TRUE(Physics::Raycast(root->transform().position() - Vec3{0, 0, 2}, {0, 0, 1}, 4,
                                 kAllLayers, hit));
}

TEST_F(PhysicsTest, BodyTakesItsChildrensCollidersAndLandsOnThemAll) {
    Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* bench = engine.CreateGameObject("bench");
    bench->transform().SetPosition({0, 2, 0});
    GameObject* left = Box("left-leg", {-1, 2, 0}, {0.4f, 0.4f, 0.4f}, 0, &bench->transform());
    GameObject* holder = engine.CreateGameObject("holder", &bench->transform());
    holder->transform().SetLocalPosition({1, 0, 0});
    // The turn sends the holder's x axis along the world's y, so the scale of 2 makes the leg
    // taller and not wider.
    holder->transform().SetLocalRotation(Quat::AxisAngle({0, 0, 1}, 90));
    holder->transform().SetLocalScale({2, 1, 1});  // lies along y after the turn: 0.8 tall
    GameObject* right = Box("right-leg", {1, 2, 0}, {0.4f, 0.4f, 0.4f}, 0, &holder->transform());
    // A child with a body of its own stays out of the compound.
    GameObject* loose = Box("loose", {0, 2, 3}, {0.4f, 0.4f, 0.4f}, 0, &bench->transform());
    loose->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* rb = bench->AddComponent<Rigidbody>();
    // The body gathers the colliders when it is added, before any step. It looks through the
    // holder, which has none, down to the grandchild.
    EXPECT_EQ(left->GetComponent<Collider>()->attachedRigidbody(), rb);
    EXPECT_EQ(right->GetComponent<Collider>()->attachedRigidbody(), rb);
    EXPECT_NE(loose->GetComponent<Collider>()->attachedRigidbody(), rb);

    Step(240);
    // The right leg is twice as tall: resting on both, the bench tilts just so.
    Vec3 l = left->transform().position(), r = right->transform().position();
    // The small leg rests with its centre at half of 0.4, the tall one at half of 0.8. Both must
    // carry the bench for the two heights to come out.
    EXPECT_NEAR(l.y, 0.2f, 0.03f);
    EXPECT_NEAR(r.y, 0.4f, 0.03f);
    EXPECT_NEAR(l.x, r.x - 2, 0.05f) << "the legs keep their places on the body";

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({r.x, 5, 0}, {0, -1, 0}, 10, kAllLayers, hit));
    EXPECT_EQ(hit.collider->gameObject(), right);
    // The hit names the child's collider but the body of the bench: the shape and what moves it
    // are on different objects.
    EXPECT_EQ(hit.rigidbody(), rb);
    EXPECT_NEAR(hit.point.y, r.y + 0.4f, 0.05f);
    ASSERT_TRUE(Physics::Raycast({l.x, 5, 0}, {0, -1, 0}, 10, kAllLayers, hit));
    EXPECT_EQ(hit.collider->gameObject(), left);

    // Moved by game code, a child's collider follows; removed, the body drops it.
    left->transform().SetLocalPosition({-1, 0, 2});
    Step();
    EXPECT_TRUE(Physics::Raycast({l.x, 5, 2}, {0, -1, 0}, 10, kAllLayers, hit));
    EXPECT_EQ(hit.collider->gameObject(), left);
    // Switched off, the leg has to leave the compound, so the same ray now goes down to the
    // ground.
    left->SetActive(false);
    Step();
    ASSERT_TRUE(Physics::Raycast({l.x, 5, 2}, {0, -1, 0}, 10, kAllLayers, hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "ground");

    // Without the body the children's colliders are static again.
    engine.Destroy(rb);
    Step();
    EXPECT_EQ(right->GetComponent<Collider>()->attachedRigidbody(), nullptr);
    EXPECT_TRUE(Physics::Raycast({r.x, 5, 0}, {0, -1, 0}, 10, kAllLayers, hit));
}

TEST(PhysicsWorldLifetime, EachEngineGetsItsOwnWorld) {
    PhysicsWorld* first = nullptr;
    {
        Engine engine;
        // Asking for the world creates it where the engine has none yet; Current, used below, only
        // looks.
        first = &Physics::World();
        engine.CreateGameObject("a")->AddComponent<BoxCollider>();
        // Counted without a step: a collider enters the world as soon as it is added.
        EXPECT_EQ(first->objectCount(), 1u);
        EXPECT_EQ(PhysicsWorld::Current(), first);
    }
    Engine engine;
    // Has to come before the call to Physics::World, which would create a world. A null here shows
    // that the first one went with its engine.
    EXPECT_EQ(PhysicsWorld::Current(), nullptr);
    EXPECT_EQ(Physics::World().objectCount(), 0u);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, 10, kAllLayers, hit));
}

}  // namespace
}  // namespace pp

namespace pp {
namespace {

// Two small boxes start at the same height. One falls freely past the depth and must stop there;
// the other is held by a ledge above it and must not be affected.
TEST_F(PhysicsTest, BodyFallenBelowTheSleepDepthStopsThere) {
    world.SetSleepDepth(-3);
    GameObject* piece = Box("piece", {0, 0, 0}, {0.2f, 0.2f, 0.2f});
    auto* rb = piece->AddComponent<Rigidbody>();
    GameObject* held = Box("held", {3, 0, 0}, {0.2f, 0.2f, 0.2f});
    // The ledge's top is at -0.6 + 0.5 = -0.1, where the held box, 0.2 tall, rests with its centre
    // at 0.
    Box("ledge", {3, -0.6f, 0}, {1, 1, 1});
    held->AddComponent<Rigidbody>();
    Step(60);  // a second of free fall: 4.9 m
    ASSERT_TRUE(rb->IsSleeping());
    const Vec3 stopped = piece->transform().position();
    EXPECT_LT(stopped.y, -3.0f);
    // After falling 3 units the speed is about 7.7, which is 0.13 in one step; 9.81 / 60 is about
    // 0.16, so this allows for one step too far but not for two.
    EXPECT_GT(stopped.y, -3.0f - 9.81f / 60) << "it stops at the first step past the depth";
    // Another second must change nothing at all, so the positions are compared exactly.
    Step(60);
    EXPECT_EQ(piece->transform().position(), stopped);
    EXPECT_EQ(rb->velocity(), (Vec3{0, 0, 0}));
    // What rests above the depth is simulated as ever.
    EXPECT_NEAR(held->transform().position().y, 0.0f, 0.02f);
}

// A collider or a body that leaves the world and comes back reuses what it had, but is built
// from its settings of the moment, as a new one would be.
TEST_F(PhysicsTest, ColliderAndBodyBackInTheWorldTakeTheirNewSettings) {
    GameObject* wall = Box("wall", {0, 0, 5}, {1, 1, 0.2f});
    auto* box = wall->GetComponent<BoxCollider>();
    RaycastHit hit;
    // At x = 1.5 the ray passes the wall, which reaches only 0.5 to each side.
    EXPECT_FALSE(Physics::Raycast({1.5f, 0, 0}, {0, 0, 1}, 10, kAllLayers, hit));
    box->SetEnabled(false);
    // Changed while the collider is out of the world. Now 2 to each side, it must stop the same
    // ray as soon as it is enabled, with no step in between.
    box->size = {4, 1, 0.2f};
    box->SetEnabled(true);
    ASSERT_TRUE(Physics::Raycast({1.5f, 0, 0}, {0, 0, 1}, 10, kAllLayers, hit));
    EXPECT_EQ(hit.collider, box);
    EXPECT_NEAR(hit.point.z, 4.9f, 1e-4f);

    Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* crate = Box("crate", {0, 3, 0}, {0.5f, 0.5f, 0.5f});
    auto* rb = crate->AddComponent<Rigidbody>();
    auto* log = crate->AddComponent<ContactLog>();
    Step(120);
    EXPECT_NEAR(crate->transform().position().y, 0.25f, 0.02f);
    rb->SetEnabled(false);
    // The body is moved while disabled and must come back at the new place, not where it lay when
    // it left.
    crate->transform().SetPosition({0, 3, 0});
    rb->mass = 4;
    rb->SetEnabled(true);
    EXPECT_EQ(crate->GetComponent<Collider>()->attachedRigidbody(), rb);
    Step(120);
    EXPECT_NEAR(crate->transform().position().y, 0.25f, 0.02f) << "it fell and landed again";
    // Two events, because leaving the world ended the first contact; the second landing counts as
    // a new one.
    EXPECT_EQ(log->events, (std::vector<std::string>{"collide:ground", "collide:ground"}));
}

// The physics library's blocks are kept: bodies meeting and parting again, and colliders
// switched off and on again, take nothing more from the heap once they have done it once.
TEST_F(PhysicsTest, RepeatedMeetingsTakeNothingMoreFromTheHeap) {
    Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* a = Box("a", {0, 2, 0}, {0.5f, 0.5f, 0.5f});
    a->AddComponent<Rigidbody>();
    GameObject* b = Box("b", {0, 3, 0}, {0.5f, 0.5f, 0.5f});
    b->AddComponent<Rigidbody>();
    GameObject* gate = Box("gate", {0, 0, 6}, {2, 2, 0.2f}, kWallLayer);
    // One full cycle: the boxes meet and part while the gate leaves the world and returns. It
    // starts from the same places each time, so that later rounds ask for blocks the earlier ones
    // have already used.
    auto Round = [&] {
        a->transform().SetPosition({0, 2, 0});
        b->transform().SetPosition({0, 3, 0});
        gate->SetActive(false);
        Step(90);  // b lands on a, a on the ground
        gate->SetActive(true);
        a->transform().SetPosition({-3, 2, 0});
        b->transform().SetPosition({3, 2, 0});
        Step(90);  // apart again
    };
    // These rounds fill the pool. Only after them can the count be expected to stand still.
    Round();
    Round();
    const uint64_t before = LibraryBlockPool().heapAllocations();
    Round();
    EXPECT_EQ(LibraryBlockPool().heapAllocations(), before);
}

}  // namespace
}  // namespace pp

namespace pp {
namespace {

TEST_F(PhysicsTest, LayersSetToPassThroughEachOtherDoNotTouch) {
    constexpr int kDebris = 7;
    Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* lower = Box("lower", {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f}, kDebris);
    lower->AddComponent<Rigidbody>();
    GameObject* upper = Box("upper", {0, 1.0f, 0}, {0.5f, 0.5f, 0.5f}, kDebris);
    upper->AddComponent<Rigidbody>();
    auto* log = upper->AddComponent<ContactLog>();
    // Kept to be restored at the end, so the rule for this layer does not reach into other tests.
    const bool before = Physics::GetIgnoreLayerCollision(kDebris, kDebris);
    Physics::IgnoreLayerCollision(kDebris, kDebris);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kDebris, kDebris));
    // The rule is for the pair alone; layer 7 still meets layer 0, where the ground is.
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(kDebris, 0));
    // All 32 bits but bit 7, which is 0xFFFFFF7F.
    EXPECT_EQ(Physics::LayerCollisionMask(kDebris), ~(1u << kDebris));
    Step(90);
    // Through the other box, onto the ground, which is on a layer it still meets.
    EXPECT_NEAR(upper->transform().position().y, 0.25f, 0.02f);
    // No "collide:lower": boxes that pass through each other report nothing either.
    EXPECT_EQ(log->events, (std::vector<std::string>{"collide:ground"}));

    // Met again, the upper box is pushed out of the lower one and lands on top of it.
    Physics::IgnoreLayerCollision(kDebris, kDebris, false);
    EXPECT_EQ(Physics::LayerCollisionMask(kDebris), kAllLayers);
    // Raised clear of the lower box, it falls again and this time rests on it, at 0.5 for the box
    // below plus half its own height of 0.5.
    upper->transform().SetPosition({0, 1.0f, 0});
    Step(120);
    EXPECT_NEAR(upper->transform().position().y, 0.75f, 0.03f);
    // The list goes on from the first fall, and the second landing adds only the box it came down
    // on.
    EXPECT_EQ(log->events, (std::vector<std::string>{"collide:ground", "collide:lower"}));
    Physics::IgnoreLayerCollision(kDebris, kDebris, before);
}

}  // namespace
}  // namespace pp
