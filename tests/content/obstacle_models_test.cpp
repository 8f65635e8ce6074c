/*
 * Checks the obstacle table, the prototypes built from it and the gem, mostly in a bare engine
 * without the game's scene. The table tests come first and fix which kinds exist, in what order
 * and which may stand in the path. The prototype tests then build each kind and compare its
 * hierarchy with a table of expected parts, play the animators on live clones and cast rays at the
 * models. Prototypes are cached per engine, so repeated builds within a test return the same
 * object, and the determinism test needs two engines to compare separate builds.
 */
#include "content/ObstacleModels.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "content/CharacterRig.h"
#include "content/PlayerBuilder.h"
#include "gameplay/GameLayers.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"

namespace pp {
namespace {

using K = ObstacleKind;

// Searches depth first and returns the first object with the name, or null. A child's own name is
// tested before its descendants, and the starting object is not tested. With duplicate names the
// earliest in child order wins.
Transform* FindDeep(Transform& under, const std::string& name) {
    for (Transform* c : under.children()) {
        if (c->gameObject()->name() == name) return c;
        if (Transform* t = FindDeep(*c, name)) return t;
    }
    return nullptr;
}

// Visits a parent before its children and follows child order, hidden objects included. The
// determinism test depends on this fixed order to pair up the meshes of two builds.
void EveryObject(GameObject& root, const std::function<void(GameObject&)>& visit) {
    visit(root);
    for (Transform* child : root.transform().children())
        EveryObject(*child->gameObject(), visit);
}

// Counts hidden bodies too, and one on the object itself. Broken pieces start out inactive, so
// leaving out the flag would miss them.
int CountRigidbodies(GameObject& under) {
    return static_cast<int>(under.GetComponentsInChildren<Rigidbody>(true).size());
}

TEST(ObstacleTableTest, EachEnvironmentHasItsKindsInTableOrder) {
    // The vectors are compared in order, so a new kind has to be entered here at its place in the
    // table and not just somewhere in its environment's list.
    const std::vector<std::pair<Environment, std::vector<K>>> expected = {
        {Environment::Home, {K::Sofa, K::FloorLamp, K::CushionPile, K::PersonChillingSofa}},
        {Environment::Forest, {K::LogPile, K::TreeStump, K::Deer, K::PersonMeditation}},
        {Environment::Beach,
         {K::Parasol, K::DeckChair, K::Sandcastle, K::PersonSitClapping, K::PersonLeaning}},
        {Environment::Gym, {K::WeightStack, K::WeightBench, K::PersonBurpees}},
        {Environment::Bonus, {K::NeonCubes, K::NeonStar, K::NeonArch}},
    };
    for (const auto& [environment, kinds] : expected)
        EXPECT_EQ(ObstaclesOf(environment), kinds) << EnvironmentName(environment);
    // The five lists above hold 19 kinds, and the table must have one entry for each value of the
    // enum.
    ASSERT_EQ(ObstacleTable().size(), static_cast<size_t>(kObstacleKindCount));
    std::set<std::string> names;
    for (int k = 0; k < kObstacleKindCount; ++k) {
        const ObstacleInfo& info = ObstacleInfoOf(static_cast<K>(k));
        // Looking up a kind must return that kind's own entry, so an entry placed out of step with
        // the enum fails here.
        EXPECT_EQ(info.kind, static_cast<K>(k));
        // insert reports false for a name already seen. Prototypes take their names from this
        // field, so two kinds sharing one could not be told apart by name.
        EXPECT_TRUE(names.insert(info.name).second) << info.name;
    }
}

TEST(ObstacleTableTest, AKindOutsideTheTableIsLoggedAndTheSofaStandsIn) {
    // Has to exist before the lookup, so that the error is caught as it is logged.
    ScopedLogCapture log;
    // The count is one past the last valid kind: with 19 kinds the last is 18, and 19 is the first
    // refused. The message below spells out that number, so adding a kind changes the expected
    // text.
    const ObstacleInfo& info = ObstacleInfoOf(static_cast<K>(kObstacleKindCount));
    EXPECT_EQ(info.kind, K::Sofa);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Obstacle kind 19 is not in the table"));
}

// The streak rule: what stands in the body's path is smashed without breaking a perfect streak,
// so only piles, breakables and animals may stand there. Every environment has one.
TEST(ObstacleTableTest, OnlyWhatKeepsTheStreakStandsInThePath) {
    for (int e = 0; e < kEnvironmentCount; ++e) {
        int inPath = 0;
        for (K kind : ObstaclesOf(static_cast<Environment>(e))) {
            const ObstacleInfo& info = ObstacleInfoOf(kind);
            // Kinds with another role are free to use any behaviour.
            if (info.role != ObstacleRole::InPath) continue;
            ++inPath;
            EXPECT_TRUE(info.behaviour == ObstacleBehaviour::Piled ||
                        info.behaviour == ObstacleBehaviour::Breakable ||
                        info.behaviour == ObstacleBehaviour::Animated)
                << info.name;
        }
        // Without this count, an environment with nothing in the path would pass, because the loop
        // would have had nothing to check.
        EXPECT_GT(inPath, 0) << EnvironmentName(static_cast<Environment>(e));
    }
}

// Googletest makes a new fixture for each test, so each starts with an engine that has built no
// prototypes yet.
class ObstaclePrototypeTest : public testing::Test {
  protected:
    Engine engine;
};

// What each kind carries for its behaviour: loose pieces, box colliders of a hittable's body,
// and which effects it shows.
struct Expected {
    K kind;
    // Compared for piled, breakable and hittable kinds; the zeros given for animals and people are
    // not read.
    int pieces;      // rigid bodies under "Pieces"; for a hittable, its box colliders
    bool idle;       // "IdleParticles"
    bool collision;  // "CollisionParticles"
};
// Rows are found by their kind field, so their order does not matter, but every kind needs one.
// The cushion pile, for example, has six loose bodies, no idle effect and a burst.
const Expected kExpected[] = {
    {K::Sofa, 1, false, false},          {K::FloorLamp, 5, true, true},
    {K::CushionPile, 6, false, true},    {K::PersonChillingSofa, 0, false, false},
    {K::LogPile, 6, false, true},        {K::TreeStump, 1, false, false},
    {K::Deer, 0, false, true},           {K::PersonMeditation, 0, false, false},
    {K::Parasol, 2, false, false},       {K::DeckChair, 1, false, false},
    {K::Sandcastle, 9, false, true},     {K::PersonSitClapping, 0, false, false},
    {K::PersonLeaning, 0, false, false}, {K::WeightStack, 7, false, true},
    {K::WeightBench, 1, false, false},   {K::PersonBurpees, 0, false, false},
    {K::NeonCubes, 6, true, true},       {K::NeonStar, 6, true, true},
    {K::NeonArch, 1, false, false},
};

TEST_F(ObstaclePrototypeTest, EachKindHasThePartsItsBehaviourNeeds) {
    // Makes a newly added kind fail until it has a row above.
    ASSERT_EQ(std::size(kExpected), static_cast<size_t>(kObstacleKindCount));
    for (const Expected& x : kExpected) {
        const ObstacleInfo& info = ObstacleInfoOf(x.kind);
        SCOPED_TRACE(info.name);
        GameObject* root = BuildObstaclePrototype(engine, x.kind);
        ASSERT_NE(root, nullptr);
        EXPECT_TRUE(root->isPrototype());
        // The root carries the table's name.
        EXPECT_EQ(root->name(), info.name);
        EXPECT_EQ(BuildObstaclePrototype(engine, x.kind), root);  // built once

        // On the walls' waiting layer, solid, and standing still until something sets it free.
        EveryObject(*root, [](GameObject& go) { EXPECT_EQ(go.layer(), kWallsLayer) << go.name(); });
        for (Collider* c : root->GetComponentsInChildren<Collider>(true))
            EXPECT_FALSE(c->isTrigger) << c->gameObject()->name();
        for (Rigidbody* body : root->GetComponentsInChildren<Rigidbody>(true))
            EXPECT_TRUE(body->isKinematic()) << body->gameObject()->name();
        EXPECT_FALSE(root->GetComponentsInChildren<MeshRenderer>(true).empty());

        // Null for a hittable or a person, which the cases below require; the piled and breakable
        // cases assert that it exists before using it.
        Transform* pieces = root->transform().Find(kObstaclePiecesName);
        switch (info.behaviour) {
            case ObstacleBehaviour::Piled:
            case ObstacleBehaviour::Breakable:
                ASSERT_NE(pieces, nullptr);
                EXPECT_EQ(CountRigidbodies(*pieces->gameObject()), x.pieces);
                EXPECT_EQ(CountRigidbodies(*root), x.pieces);  // none but the pieces'
                // Looks at the root alone: one box there stands for the whole pile, while each
                // piece has a box of its own for when it comes loose.
                EXPECT_EQ(root->GetComponents<BoxCollider>().size(), 1u);
                for (Rigidbody* body :
                     pieces->gameObject()->GetComponentsInChildren<Rigidbody>(true))
                    EXPECT_NE(body->GetComponent<BoxCollider>(), nullptr);
                break;
            case ObstacleBehaviour::Hittable:
                EXPECT_EQ(pieces, nullptr);
                ASSERT_NE(root->GetComponent<Rigidbody>(), nullptr);
                // All the boxes belong to a single body on the root, so the furniture moves as
                // one. Here the expected number is that of the boxes, wherever they sit in the
                // hierarchy.
                EXPECT_EQ(CountRigidbodies(*root), 1);
                EXPECT_EQ(static_cast<int>(root->GetComponentsInChildren<BoxCollider>(true).size()),
                          x.pieces);
                break;
            case ObstacleBehaviour::Animated: {
                EXPECT_EQ(root->GetComponents<BoxCollider>().size(), 1u);
                auto* animator = root->GetComponent<Animator>();
                ASSERT_NE(animator, nullptr);
                // Compared in order, so the states must be added as Idle first and OnCollision
                // second.
                EXPECT_EQ(animator->states(), (std::vector<std::string>{"Idle", "OnCollision"}));
                EXPECT_EQ(animator->currentState(), "Idle");
                break;
            }
            case ObstacleBehaviour::Person:
                EXPECT_EQ(pieces, nullptr);
                break;
        }
        // The pieces pointer can be used here without another check, because the switch has
        // already asserted it for this behaviour.
        if (info.behaviour == ObstacleBehaviour::Breakable) {
            Transform* clean = root->transform().Find(kObstacleCleanName);
            ASSERT_NE(clean, nullptr);
            EXPECT_TRUE(clean->gameObject()->activeSelf());
            EXPECT_FALSE(clean->gameObject()->GetComponentsInChildren<MeshRenderer>().empty());
            // The whole model is for show; the bodies all belong to the broken one.
            EXPECT_EQ(CountRigidbodies(*clean->gameObject()), 0);
            Transform* broken = pieces->Find(kObstacleBrokenName);
            ASSERT_NE(broken, nullptr);
            EXPECT_FALSE(broken->gameObject()->activeSelf());
            // Each broken piece is a direct child, so the child count must equal the number of
            // bodies counted earlier.
            EXPECT_EQ(broken->childCount(), x.pieces);
        }

        Transform* idle = root->transform().Find(kIdleParticlesName);
        Transform* burst = root->transform().Find(kCollisionParticlesName);
        // Compared both ways: a missing effect fails, and so does one that the table does not
        // expect.
        EXPECT_EQ(idle != nullptr, x.idle);
        EXPECT_EQ(burst != nullptr, x.collision);
        if (idle) {
            EXPECT_TRUE(idle->gameObject()->activeSelf());
            auto* p = idle->gameObject()->GetComponent<ParticleSystem>();
            ASSERT_NE(p, nullptr);
            // The idle effect starts by itself and goes on for as long as the obstacle stands.
            EXPECT_TRUE(p->playOnAwake);
            EXPECT_TRUE(p->loop);
        }
        if (burst) {
            EXPECT_FALSE(burst->gameObject()->activeSelf());  // shown when smashed
            auto* p = burst->gameObject()->GetComponent<ParticleSystem>();
            ASSERT_NE(p, nullptr);
            // Together with the hidden object this makes a one-shot effect: activating it starts
            // the burst, and without looping it ends by itself.
            EXPECT_TRUE(p->playOnAwake);
            EXPECT_FALSE(p->loop);
        }
    }
}

TEST_F(ObstaclePrototypeTest, APersonIsTheRigWithItsIdleStatePlaying) {
    for (int k = 0; k < kObstacleKindCount; ++k) {
        const ObstacleInfo& info = ObstacleInfoOf(static_cast<K>(k));
        // Walks the whole table, so a person added later is checked without being listed here.
        if (info.behaviour != ObstacleBehaviour::Person) continue;
        SCOPED_TRACE(info.name);
        GameObject* root = BuildObstaclePrototype(engine, info.kind);
        Transform* character = root->transform().Find(kPersonCharacterName);
        ASSERT_NE(character, nullptr);
        // Each bone must be present and carry a body. The count that follows then shows that there
        // are no bodies besides the bones'.
        for (const std::string& bone : RigBoneNames()) {
            Transform* t = FindDeep(*character, bone);
            ASSERT_NE(t, nullptr) << bone;
            ASSERT_NE(t->gameObject()->GetComponent<Rigidbody>(), nullptr) << bone;
        }
        EXPECT_EQ(CountRigidbodies(*root), static_cast<int>(RigBoneNames().size()));
        // The animator sits on the character below the root, unlike an animal's, which is on the
        // root itself.
        auto* animator = character->gameObject()->GetComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        for (const std::string& state : PersonStateNames())
            EXPECT_TRUE(animator->HasState(state)) << state;
        EXPECT_EQ(animator->currentState(), info.idleState);
        // A person casts no rays: the rig's markers are left out.
        EveryObject(*root, [](GameObject& go) {
            EXPECT_EQ(go.name().find("RayGenPoint"), std::string::npos) << go.name();
        });
    }
    // Pins the last two positions in the list as well as its length, so a state inserted before
    // them fails here.
    EXPECT_EQ(PersonStateNames().size(), 17u);
    EXPECT_EQ(PersonStateNames()[15], "FadeAway");
    EXPECT_EQ(PersonStateNames()[16], "OnCollision");
}

// People wear their own colours; the player's outfit pieces keep theirs.
TEST_F(ObstaclePrototypeTest, APersonsColoursAreItsOwn) {
    // Both are built in one engine before any colour is read. If dressing the person changed a
    // material that the player also uses, the player's shirt would show the person's colour.
    GameObject* player = BuildPlayer(engine);
    GameObject* person = BuildObstaclePrototype(engine, K::PersonBurpees);
    // Finds the same named piece under either figure. A missing piece gives a default colour
    // instead of a read through null.
    auto shirt = [](GameObject& under) {
        Transform* piece = FindDeep(under.transform(), "TCP_Female_Shirt_11E_Chest");
        return piece ? piece->gameObject()->GetComponent<MeshRenderer>()->sharedMaterial()->color()
                     : Color{};
    };
    EXPECT_EQ(shirt(*person), Color::FromRgb(0x2f6fde));
    EXPECT_EQ(shirt(*player), Color::FromRgb(0x23a6a0));
    auto* headband = FindDeep(person->transform(), "Headband_0");
    ASSERT_NE(headband, nullptr);
    EXPECT_EQ(headband->gameObject()->GetComponent<MeshRenderer>()->sharedMaterial()->color(),
              Color::FromRgb(0xffffff));
}

// A person's animator on a live clone: the idle loop moves the bones, "FadeAway" shrinks the
// person away, "OnCollision" lays them on their back.
TEST_F(ObstaclePrototypeTest, APersonsStatesMoveTheRig) {
    GameObject* person = engine.Instantiate(*BuildObstaclePrototype(engine, K::PersonBurpees));
    Transform* character = person->transform().Find(kPersonCharacterName);
    auto* animator = character->gameObject()->GetComponent<Animator>();
    Transform* hips = FindDeep(*character, "Hips");
    Transform* arm = FindDeep(*character, "UpperArm_L");
    // One frame lets the idle state set its opening pose, which then serves as the reference for
    // standing.
    engine.Frame(1.0f / 60);
    const Quat standing = arm->localRotation();
    const float standingHips = hips->localPosition().y;
    // With the frame already run this makes 56 frames, and 56 / 60 is the 0.93 s named here.
    engine.RunFrames(55);  // 0.93 s of the 2.2 s loop: down in the plank
    EXPECT_NE(arm->localRotation(), standing);
    // Asks for a clear drop and not an exact height, so small changes to the pose do not break the
    // test.
    EXPECT_LT(hips->localPosition().y, standingHips - 0.4f);

    ASSERT_TRUE(animator->Play("OnCollision"));
    engine.RunFrames(40);
    // A turn about x alone has just two parts: half of -80 degrees gives x = sin(-40°), about
    // -0.643, and w = cos(-40°), about 0.766. That is why y and z are not compared.
    const Quat fallen = Quat::Euler(-80, 0, 0);
    EXPECT_FLOAT_EQ(hips->localRotation().x, fallen.x);
    EXPECT_FLOAT_EQ(hips->localRotation().w, fallen.w);
    EXPECT_FLOAT_EQ(hips->localPosition().y, 0.2f);

    // Played on the same clone straight after the fall. It acts on the character's scale and not
    // on the hips, and it ends at a hundredth of full size instead of zero.
    ASSERT_TRUE(animator->Play("FadeAway"));
    engine.RunFrames(60);
    EXPECT_FLOAT_EQ(character->localScale().x, 0.01f);
    EXPECT_FLOAT_EQ(character->localScale().y, 0.01f);
}

TEST_F(ObstaclePrototypeTest, TheDeerGrazesAndBoltsWhenHit) {
    GameObject* deer = engine.Instantiate(*BuildObstaclePrototype(engine, K::Deer));
    auto* animator = deer->GetComponent<Animator>();
    Transform* neck = FindDeep(deer->transform(), "Neck");
    Transform* model = deer->transform().Find(kObstacleModelName);
    // A tenth of a second in, the head is still up; this is the pose to compare with.
    engine.RunFrames(6);
    const Quat up = neck->localRotation();
    // Six frames and these 96 make 102, and 102 / 60 is 1.7 s.
    engine.RunFrames(96);  // 1.7 s: head down in the grass
    EXPECT_NE(neck->localRotation(), up);
    // Grazing moves the neck and leaves the model in place, so any shift seen later comes from the
    // bolt.
    EXPECT_EQ(model->localPosition(), Vec3{});

    ASSERT_TRUE(animator->Play("OnCollision"));
    engine.RunFrames(60);
    // The bolt moves the model child relative to the root, ending mostly forward along z and
    // slightly to the side.
    EXPECT_EQ(model->localPosition(), (Vec3{0.3f, 0, 2.2f}));
}

// The pass test's rays meet what stands in the path: a ray along +z through the middle of each
// model, from in front of it, stops on the model (on the object a behaviour will sit on, for the
// kinds whose root carries the collider).
TEST_F(ObstaclePrototypeTest, ARayAlongTheTrackMeetsEveryModel) {
    // The fixture's engine is bare, so the physics world that the rays need is attached here,
    // before the clones are made.
    PhysicsWorld::Attach(engine);
    std::vector<GameObject*> placed;
    for (int k = 0; k < kObstacleKindCount; ++k) {
        GameObject* o = engine.Instantiate(*BuildObstaclePrototype(engine, static_cast<K>(k)));
        // Four units apart along x, so kind 0 stands at 0, kind 1 at 4 and kind 18 at 72, and each
        // ray has one model in front of it.
        o->transform().SetPosition({static_cast<float>(k) * 4.0f, 0, 3});
        placed.push_back(o);
    }
    engine.RunFrames(2);
    for (int k = 0; k < kObstacleKindCount; ++k) {
        const ObstacleInfo& info = ObstacleInfoOf(static_cast<K>(k));
        SCOPED_TRACE(info.name);
        // Low enough for every pile and seat; the tall and the thin ones where they are solid.
        Vec3 from{static_cast<float>(k) * 4.0f, 0.25f, 0};
        // The heights that follow replace the default of 0.25 for models that are thin or open
        // near the ground.
        if (info.kind == K::Deer) from.y = 0.95f;
        if (info.kind == K::NeonStar || info.kind == K::FloorLamp) from.y = 1.0f;
        if (info.kind == K::Parasol) from.y = 2.1f;                  // the canopy
        // Added to the start point instead of replacing its height: the ray moves 0.6 sideways and
        // rises from 0.25 to 1.0.
        if (info.kind == K::NeonArch) from += Vec3{0.6f, 0.75f, 0};  // a post
        RaycastHit hit;
        // The ray starts three units in front of the model and reaches three beyond its centre.
        // These bare prototypes can be hit on the waiting layer, whereas clones of the behaviour
        // templates stay out of the world there.
        ASSERT_TRUE(Physics::Raycast(from, {0, 0, 1}, 6, 1u << kWallsLayer, hit));
        EXPECT_TRUE(hit.collider->transform().IsChildOf(&placed[k]->transform()));
        if (info.behaviour == ObstacleBehaviour::Piled ||
            info.behaviour == ObstacleBehaviour::Breakable ||
            info.behaviour == ObstacleBehaviour::Animated) {
            // The hit object must be the root and not a piece, because a behaviour looked up on
            // the hit object is found there.
            EXPECT_EQ(hit.collider->gameObject(), placed[k]);
        }
        if (info.behaviour == ObstacleBehaviour::Hittable) {
            // The ray may meet a box on a child, so the root is reached through the body that the
            // box belongs to.
            EXPECT_EQ(hit.collider->attachedRigidbody(), placed[k]->GetComponent<Rigidbody>());
        }
    }
}

// Two engines build the same models: every object, place and vertex alike.
TEST(ObstacleModelsDeterminism, TheSameModelsTwice) {
    // Lists every mesh with its object's name in visiting order, obstacles first and the gem last,
    // so that two lists can be compared entry by entry.
    auto meshes = [](Engine& engine) {
        std::vector<std::pair<std::string, MeshRef>> out;
        for (int k = 0; k < kObstacleKindCount; ++k) {
            GameObject* root = BuildObstaclePrototype(engine, static_cast<K>(k));
            EveryObject(*root, [&](GameObject& go) {
                if (auto* r = go.GetComponent<MeshRenderer>())
                    out.push_back({go.name(), r->mesh()});
            });
        }
        EveryObject(*BuildGemPrototype(engine), [&](GameObject& go) {
            if (auto* r = go.GetComponent<MeshRenderer>()) out.push_back({go.name(), r->mesh()});
        });
        return out;
    };
    std::vector<std::pair<std::string, MeshRef>> first, second;
    {
        // The first engine is gone before the second is built, and the meshes are compared after
        // both have ended. The collected references therefore have to keep their meshes alive.
        Engine engine;
        first = meshes(engine);
    }
    {
        Engine engine;
        second = meshes(engine);
    }
    // Asserted, because the loop uses the first list's length to index the second.
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE(first[i].first);
        EXPECT_EQ(first[i].first, second[i].first);
        const Mesh& a = *first[i].second;
        const Mesh& b = *second[i].second;
        // Two empty meshes would count as equal, so at least one vertex is required.
        EXPECT_FALSE(a.vertices.empty());
        // Exact equality with no tolerance: even a rounding difference between the two builds
        // fails.
        EXPECT_EQ(a.vertices, b.vertices);
        EXPECT_EQ(a.colors, b.colors);
        EXPECT_EQ(a.indices, b.indices);
    }
}

TEST(GemModelTest, ATriggerWithAFloatingModelEveryGemShares) {
    Engine engine;
    GameObject* gem = BuildGemPrototype(engine);
    EXPECT_EQ(BuildGemPrototype(engine), gem);
    EXPECT_EQ(gem->name(), "Gem");
    // The gem is on layer 0, while obstacles start out on the walls' layer.
    EXPECT_EQ(gem->layer(), 0);
    auto* trigger = gem->GetComponent<SphereCollider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger);
    EXPECT_FLOAT_EQ(trigger->radius, 0.3f);
    // Asserted before the first child is taken. The float is animated on that child, so the
    // trigger on the root stays where it is.
    ASSERT_GE(gem->transform().childCount(), 1);
    Transform* floating = gem->transform().GetChild(0);
    EXPECT_EQ(floating->gameObject()->name(), kGemFloatName);
    auto* animator = floating->gameObject()->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->currentState(), "Float");

    GameObject* a = engine.Instantiate(*gem);
    GameObject* b = engine.Instantiate(*gem);
    // Takes the address of the first mesh found, so the comparisons below show one shared mesh and
    // not merely equal copies.
    auto meshOf = [](GameObject* g) {
        return g->GetComponentInChildren<MeshRenderer>()->mesh().get();
    };
    EXPECT_EQ(meshOf(a), meshOf(b));
    EXPECT_EQ(meshOf(a), meshOf(gem));

    // Half way through the loop: at the top of the bob, turned half round.
    auto* live = a->transform().GetChild(0)->gameObject()->GetComponent<Animator>();
    // Jumps to the middle of the loop by its fraction and applies the pose at once, so the check
    // needs no frames and does not depend on the loop's length.
    live->Play("Float", 0, 0.5f);
    live->Evaluate();
    EXPECT_EQ(a->transform().GetChild(0)->localPosition(), (Vec3{0, 0.08f, 0}));
    // Half of 180 degrees is 90, so y is 1 and w is 0 up to rounding, which is why these two are
    // compared with a tolerance.
    const Quat turned = a->transform().GetChild(0)->localRotation(), half = Quat::Euler(0, 180, 0);
    EXPECT_NEAR(turned.y, half.y, 1e-6f);
    EXPECT_NEAR(turned.w, half.w, 1e-6f);
}

}  // namespace
}  // namespace pp
