// The end gates as the game builds them (content/GateBuilder) and their geometry helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/GateBuilder.h"
#include "game/GameManager.h"
#include "game/Level.h"
#include "gameplay/BonusPlayerMask.h"
#include "gameplay/GateFigure.h"
#include "gameplay/GateSilhouetteCache.h"
#include "gameplay/LabelText.h"
#include "gameplay/Outline2D.h"
#include "gameplay/ReworkedEndLevelStencil.h"
#include "gameplay/SilhouetteOutline.h"
#include "gameplay/SpriteToMesh.h"
#include "gameplay/StencilHandler.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Random.h"
#include "support/GameSceneFixture.h"

namespace pp {
namespace {

// The window is counted in whole percents with the fraction cut off, from ten below the previous
// value to nine above it. For 0.95 that is 85 to 104, so 1.0 is redrawn while 0.849, cut to 84,
// stays.
TEST(BonusPlayerMaskRule, RedrawWindowAroundThePreviousValue) {
    struct Case {
        float previous, value;
        bool redrawn;
    };
    // p = 0: whole percents -10 .. 9 go; p = 0.5: 40 .. 59 go.
    for (const Case& k :
         {Case{0, 0.0f, true}, Case{0, 0.099f, true}, Case{0, 0.10f, false}, Case{0, 0.55f, false},
          Case{0.5f, 0.39f, false}, Case{0.5f, 0.40f, true}, Case{0.5f, 0.599f, true},
          Case{0.5f, 0.60f, false}, Case{0.95f, 1.0f, true}, Case{0.95f, 0.849f, false}})
        EXPECT_EQ(BonusPlayerMask::TooCloseToPrevious(k.value, k.previous), k.redrawn)
            << k.previous << " " << k.value;
}

// Loads the main scene and lets the tests make further gates from its template.
// latestRandomProgress and millisecondClock are static on BonusPlayerMask and outlive a scene, so
// SetUp zeroes the first before Load builds the row, and TearDown removes a scripted clock.
// Otherwise one test's values would steer the gates of the next.
class GateTest : public GameSceneFixture {
  protected:
    void SetUp() override {
        BonusPlayerMask::latestRandomProgress = 0;  // a fresh program run
        scene.Load();
        scene.RunFrames(1);
    }
    void TearDown() override { BonusPlayerMask::millisecondClock = nullptr; }
    // The gate has its value and silhouette by the time Instantiate returns; the tests read them
    // without running a frame.
    ReworkedEndLevelStencil* MakeGate() {
        GameObject* go = scene.engine().Instantiate(*scene.hub().reworkedEndLevelStencil);
        return go->GetComponent<ReworkedEndLevelStencil>();
    }
};

// The gates' shared rig posed at `value` of `mode` and taken down as a gate takes it: the
// figure's meshes (one per figure renderer) and the outline.
struct PosedRig {
    std::vector<MeshRef> figure;
    std::vector<Vec2> outline;
};
// Gives the tests an independent answer to compare a gate with. It moves the rig that the gates
// share, which leaves their figures alone because those are baked meshes, but it does overwrite
// the pose a gate left on the animators.
PosedRig PoseGateRig(BonusPlayerMask& mask, PlayerMode mode, float value) {
    const std::string state = PlayerModeUtils::getAnimationName(mode);
    std::vector<const Transform*> shown;
    for (Animator* a :
         {mask.c1Animator.get(),
          PlayerModeUtils::isDoublePlayerMode(mode) ? mask.c2Animator.get() : nullptr}) {
        // The second slot is null for a one-character move, so that body is neither posed nor
        // listed as shown.
        if (!a) continue;
        a->Play(state);
        a->SetFloat("flipTime", value);
        // No frame runs between posing and baking, so the animator has to be evaluated by hand for
        // the bones to take the new state and flipTime.
        a->Evaluate();
        shown.push_back(&a->transform());
    }
    // One material per figure renderer, in the renderers' order, so that the baked meshes can be
    // matched with mask.figure by index.
    std::vector<MaterialRef> materials;
    for (const auto& r : mask.figure)
        materials.push_back(r->sharedMaterial());
    return {BakeFigure(shown, *mask.rig, materials), SilhouetteOutline(shown, *mask.rig)};
}

// Sums over the gate's own renderers. One without a mesh counts as zero, so a figure that was
// never baked gives 0.
size_t FigureVertices(const BonusPlayerMask& mask) {
    size_t n = 0;
    for (const auto& r : mask.figure)
        n += r->mesh() ? r->mesh()->vertices.size() : 0;
    return n;
}

TEST_F(GateTest, TheFirstGateOfARunRedrawsValuesBelowATenth) {
    // The real row: ten gates, each at least about 0.1 from the one before.
    StencilHandler* handler = scene.stencilHandler();
    ASSERT_EQ(handler->BonusStencils().size(), 10u);
    // Starts at 0 to match the latestRandomProgress that SetUp left for the first gate of the row.
    float previous = 0;
    for (ReworkedEndLevelStencil* gate : handler->BonusStencils()) {
        const float v = gate->GetHoleAnimationPosition();
        EXPECT_FALSE(BonusPlayerMask::TooCloseToPrevious(v, previous)) << previous << " " << v;
        previous = v;
    }
    // Whatever the clock says, a first gate never shows a pose below 0.10.
    for (int ms = 0; ms < 1000; ms += 7) {
        // Zeroed on each turn because the gate made in the turn before counts as the previous one.
        // With 0 as the previous value the window reaches up to 0.099, which makes 0.10 the lowest
        // value allowed.
        BonusPlayerMask::latestRandomProgress = 0;
        BonusPlayerMask::millisecondClock = [ms] { return ms; };
        EXPECT_GE(MakeGate()->GetHoleAnimationPosition(), 0.10f) << ms;
    }
}

// The gates take their value from the millisecond clock. If making one used up a draw from Random,
// whatever the level draws afterwards would change with the number of gates made.
TEST_F(GateTest, MakingAGateLeavesTheLevelsRandomSequenceAlone) {
    Random::InitState(42);
    const Random::State before = Random::GetState();
    MakeGate();
    const Random::State after = Random::GetState();
    EXPECT_EQ(before.x, after.x);
    EXPECT_EQ(before.w, after.w);
}

TEST_F(GateTest, TheSilhouetteFollowsTheMoveAndPointsAtTheGatesOwnParts) {
    ReworkedEndLevelStencil* gate = MakeGate();
    GameObject* proto = scene.hub().reworkedEndLevelStencil;
    BonusPlayerMask* mask = gate->bonusPlayerMask;
    ASSERT_NE(mask, nullptr);
    // Instantiate has to point the copy's references at the copy's own children. A reference still
    // aimed at the template would make one gate's changes show up on the template and on other
    // gates.
    EXPECT_TRUE(mask->transform().IsChildOf(&gate->transform()));
    EXPECT_TRUE(gate->characterLeftGateRenderer->transform().IsChildOf(&gate->transform()));
    EXPECT_TRUE(gate->glass->transform().IsChildOf(&gate->transform()));
    // The figure is a few renderers of the gate's own; the rig they are taken from is the
    // template's, outside every gate.
    ASSERT_FALSE(mask->figure.empty());
    for (const auto& r : mask->figure)
        EXPECT_TRUE(r->transform().IsChildOf(&mask->transform()));
    EXPECT_GT(FigureVertices(*mask), 0u);
    EXPECT_FALSE(mask->rig->IsChildOf(&gate->transform()));
    EXPECT_EQ(mask->rig.get(),
              proto->GetComponent<ReworkedEndLevelStencil>()->bonusPlayerMask->rig.get());
    EXPECT_TRUE(mask->c1Animator->transform().IsChildOf(mask->rig.get()));
    // No physics in a silhouette.
    for (Rigidbody* rb : gate->GetComponentsInChildren<Rigidbody>(true))
        EXPECT_FALSE(rb->isInWorld());
    // The outline is the frozen body's, in the pose of the move at the gate's value.
    const std::vector<Vec2>& outline = gate->GetComponent<Outline2D>()->points;
    ASSERT_GE(outline.size(), 3u);
    float minY = 1e9f, maxY = -1e9f;
    for (Vec2 p : outline) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // A loose check in metres that a body was traced: more than a speck, less than the height of a
    // whole gate.
    EXPECT_GT(maxY - minY, 0.5f);
    EXPECT_LT(maxY - minY, 3.0f);
    EXPECT_FALSE(gate->characterLeftGateRenderer->mesh()->indices.empty());
    EXPECT_TRUE(proto->GetComponent<ReworkedEndLevelStencil>()
                    ->characterLeftGateRenderer->mesh()
                    ->indices.empty())
        << "the template keeps its own outline";
    mask->SetAnimationProgression(0.7f);
    EXPECT_EQ(gate->GetHoleAnimationPosition(), 0.7f);
    const std::string state = PlayerModeUtils::getAnimationName(scene.level()->playerMode);
    // The animator is read before PoseGateRig runs, since that call puts the same rig into this
    // very pose and would make these two checks pass whatever the gate had done.
    EXPECT_TRUE(mask->c1Animator->IsInState(state));
    EXPECT_EQ(mask->c1Animator->GetFloat("flipTime"), 0.7f) << "posed for a value not shown yet";
    const PosedRig posed = PoseGateRig(*mask, scene.level()->playerMode, 0.7f);
    EXPECT_EQ(gate->GetComponent<Outline2D>()->points, posed.outline);
    // The loop below indexes both lists together, so a difference in length has to stop the test
    // here.
    ASSERT_EQ(posed.figure.size(), mask->figure.size());
    for (size_t i = 0; i < posed.figure.size(); ++i)
        EXPECT_EQ(mask->figure[i]->mesh()->vertices, posed.figure[i]->vertices) << i;
}

// A two-character move's gates show both bodies in their figure, a one-character move's the
// first only.
TEST(GateCharacters, TheFigureHoldsTheSecondBodyInATwoCharacterMoveOnly) {
    for (PlayerMode mode : {PlayerMode::Double_hand_stand, PlayerMode::Kick}) {
        GameScene scene;
        // The saved level, the unlocked flag and the latest pose together pick the level's move.
        // They are written before Load, which reads them, and the assert on playerMode confirms
        // that the choice took effect.
        Prefs::SetInt("KEY_CURRENT_LEVEL", 3);
        Prefs::SetInt("HAS_UNLOCKED_NEW_POSE", 1);
        Prefs::SetInt("LatestPoseUsed", static_cast<int>(mode));
        scene.Load();
        scene.RunFrames(1);
        ASSERT_EQ(scene.level()->playerMode, mode);
        const bool two = PlayerModeUtils::isDoublePlayerMode(mode);
        ASSERT_EQ(scene.stencilHandler()->BonusStencils().size(), 10u);
        for (ReworkedEndLevelStencil* gate : scene.stencilHandler()->BonusStencils()) {
            BonusPlayerMask* mask = gate->bonusPlayerMask;
            ASSERT_NE(mask, nullptr);
            // The second animator exists for a one-character move too; what changes is whether its
            // body goes into the figure.
            ASSERT_NE(mask->c2Animator.get(), nullptr);
            const PosedRig posed = PoseGateRig(*mask, mode, mask->animationProgression);
            const auto* collider = gate->GetComponent<MeshCollider>();
            ASSERT_NE(collider, nullptr);
            EXPECT_EQ(collider->sharedMesh->vertices,
                      SpriteToMesh::CreateMesh(posed.outline, 3, 4)->vertices);
            size_t vertices = 0;
            for (const MeshRef& m : posed.figure)
                vertices += m->vertices.size();
            // Three counts have to agree: the gate's own figure, a fresh bake of the same pose,
            // and the meshes worn by the shown characters. A second body slipping into Kick's
            // figure would push the first count above the last.
            EXPECT_EQ(FigureVertices(*mask), vertices);
            // Every piece the shown characters wear, and nothing else.
            size_t worn = 0;
            for (Animator* a : {mask->c1Animator.get(), two ? mask->c2Animator.get() : nullptr})
                for (MeshRenderer* r : a ? a->GetComponentsInChildren<MeshRenderer>(true)
                                         : std::vector<MeshRenderer*>{})
                    worn += r->mesh() ? r->mesh()->vertices.size() : 0;
            EXPECT_EQ(vertices, worn) << PlayerModeUtils::getAnimationName(mode);
        }
    }
}

TEST_F(GateTest, ShatteringHidesTheGateOnceAndThrowsThePiecesForward) {
    ReworkedEndLevelStencil* gate = MakeGate();
    gate->SetMultiplier(7);
    EXPECT_EQ(gate->multiplier->text, "x7");
    scene.RunFrames(1);

    gate->Collided();
    EXPECT_TRUE(gate->alreadyCollide);
    EXPECT_FALSE(gate->glass->activeSelf());
    EXPECT_FALSE(gate->playerMask->activeSelf());
    EXPECT_FALSE(gate->multiplier->gameObject()->activeSelf());
    GameObject* broken = gate->BrokenGlassInstance();
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->transform().localScale(), (Vec3{0.52f, 0.52f, 1}));
    // alreadyCollide is set by now, so a repeated hit must not spawn a second set of pieces.
    // Comparing the pointer shows that the first set is still the current one.
    gate->Collided();  // a second time: nothing new
    EXPECT_EQ(gate->BrokenGlassInstance(), broken);

    // The pieces get their speed from the physics, so a couple of frames have to pass before it
    // can be read.
    scene.RunFrames(2);
    ASSERT_GT(broken->transform().childCount(), 0);
    for (Transform* piece : broken->transform().children())
        EXPECT_GT(piece->gameObject()->GetComponent<Rigidbody>()->velocity().z, 5.0f);
    scene.RunFrames(60);
    EXPECT_EQ(gate->BrokenGlassInstance(), nullptr) << "gone a second later";
}

TEST_F(GateTest, GateStatusNeedsBothOutlineHalves) {
    ReworkedEndLevelStencil* gate = MakeGate();
    MeshRenderer* left = gate->characterLeftGateRenderer;
    gate->SetGateStatus(true);
    EXPECT_EQ(left->material().GetColor("_OutlineColor"), gate->colorWillPass);
    gate->SetGateStatus(false);
    EXPECT_EQ(left->material().GetColor("_OutlineColor"), gate->colorWillCollide);
    // The left half shows the collide colour at this point, so a call that ignored the missing
    // right half would turn it to the pass colour and be noticed.
    gate->characterRightGateRenderer = nullptr;
    gate->SetGateStatus(true);
    EXPECT_EQ(left->material().GetColor("_OutlineColor"), gate->colorWillCollide);
}

TEST(BonusStencilLabels, BothLabelsAndTheCirclesFollowTheMultiplier) {
    GameScene scene;
    scene.Load();
    scene.RunFrames(1);
    Engine& e = scene.engine();
    GameObject* go = e.CreateGameObject("PlainGate");
    auto* circleObject = e.CreateGameObject("Circle", &go->transform());
    circleObject->AddComponent<MeshRenderer>(nullptr, std::make_shared<Material>());
    auto* gate = go->AddComponent<BonusStencil>();
    gate->circles = {circleObject};
    gate->text = e.CreateGameObject("T", &go->transform())->AddComponent<LabelText>();
    gate->SetMultiplier(4);  // text2 absent: only text
    EXPECT_EQ(gate->text->text, "x4");
    // Colours are indexed from zero and multipliers from one, so x4 takes entry 3 and x10 would
    // take entry 9.
    EXPECT_EQ(circleObject->GetComponent<MeshRenderer>()->material().color(),
              scene.hub().bonusColors[3]);
    gate->text2 = e.CreateGameObject("T2", &go->transform())->AddComponent<LabelText>();
    gate->SetMultiplier(10);
    EXPECT_EQ(gate->text2->text, "x10");
}

TEST(SpriteToMeshGeometry, ASquareGivesAClosedPrismFromZeroToTheBack) {
    Outline2D square;
    square.points = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    MeshRef mesh = SpriteToMesh::Generate(square, 3, 4);
    // Four outline points give a front and a back ring of four vertices. The 36 indices are 12
    // triangles: two for each cap and two for each of the four sides.
    ASSERT_EQ(mesh->vertices.size(), 8u);
    ASSERT_EQ(mesh->indices.size(), 36u);
    EXPECT_EQ(mesh->bounds().min.z, 0);  // the front cap at 0, not 3
    EXPECT_EQ(mesh->bounds().max.z, 4);
    // Every edge is shared by exactly two triangles: the prism is closed.
    std::map<std::pair<uint32_t, uint32_t>, int> edges;
    for (size_t t = 0; t < mesh->indices.size(); t += 3)
        for (int k = 0; k < 3; ++k) {
            // The modulo closes the triangle from its third corner back to its first. Ordering the
            // two indices makes both directions of an edge the same key, so the 12 triangles add
            // up to 18 edges counted twice.
            uint32_t a = mesh->indices[t + k], b = mesh->indices[t + (k + 1) % 3];
            ++edges[{std::min(a, b), std::max(a, b)}];
        }
    for (const auto& [edge, count] : edges)
        EXPECT_EQ(count, 2) << edge.first << "-" << edge.second;
    // A negative front is kept, whereas the front of 3 above was brought to 0.
    EXPECT_EQ(SpriteToMesh::CreateMesh(square.points, -1, 2)->bounds().min.z, -1);
}

TEST(SpriteToMeshGeometry, TheSameOutlineSharesItsMeshWhileItIsInUse) {
    Outline2D square;
    square.points = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Held for the whole test, so the mesh stays in use while the later lookups are compared with
    // it.
    MeshRef first = SpriteToMesh::Shared(square, 3, 4);
    EXPECT_EQ(SpriteToMesh::Shared(square, 3, 4), first);
    EXPECT_NE(SpriteToMesh::Shared(square, 3, 5), first) << "other depths, another mesh";
    Outline2D wider = square;
    wider.points[1].x = 2;
    EXPECT_NE(SpriteToMesh::Shared(wider, 3, 4), first);
    EXPECT_EQ(first->vertices, SpriteToMesh::Generate(square, 3, 4)->vertices);
    EXPECT_EQ(first->indices, SpriteToMesh::Generate(square, 3, 4)->indices);
}

TEST(GateSilhouetteCacheRule, KeepsTheMostRecentlyUsedPoses) {
    GateSilhouetteCache cache;
    // The index is stored as the outline's x, which lets a found entry be told apart from the
    // others; the key is the index in hundredths.
    auto add = [&](int i) {
        GateSilhouette s;
        s.outline = {{static_cast<float>(i), 0}};
        cache.Add(PlayerMode::Wave, i * 0.01f, s);
    };
    // Fills the cache exactly, with keys 0.00, 0.01 and so on. The later add(100) is a new key as
    // long as kCapacity is at most 100.
    for (int i = 0; i < static_cast<int>(GateSilhouetteCache::kCapacity); ++i)
        add(i);
    ASSERT_NE(cache.Find(PlayerMode::Wave, 0.0f), nullptr);  // the first, used again
    // One entry too many. The Find above made 0.00 recent, which leaves 0.01 as the oldest and the
    // one to go.
    add(100);
    EXPECT_EQ(cache.size(), GateSilhouetteCache::kCapacity);
    EXPECT_NE(cache.Find(PlayerMode::Wave, 0.0f), nullptr);
    EXPECT_EQ(cache.Find(PlayerMode::Wave, 0.01f), nullptr) << "the least recently used went";
    EXPECT_EQ(cache.Find(PlayerMode::Squat, 0.02f), nullptr) << "another move's pose";
    const GateSilhouette* latest = cache.Find(PlayerMode::Wave, 1.0f);
    ASSERT_NE(latest, nullptr);
    EXPECT_EQ(latest->outline, (std::vector<Vec2>{{100, 0}}));
}

// The gates of a level read the clock once between them, so they show two or three poses:
// the gates of one pose share its traced outline, rim and collider, and each is what tracing
// that gate's own frozen body gives.
TEST(GateSilhouettes, GatesOfOnePoseShareTheirRimAndColliderAsTracedFromTheirBody) {
    // Both statics are set before the scene is loaded, because the row of gates is built, and its
    // values drawn, during the load.
    BonusPlayerMask::latestRandomProgress = 0;
    BonusPlayerMask::millisecondClock = [] { return 7; };
    GameScene scene;
    scene.Load();
    scene.RunFrames(1);
    const auto& gates = scene.stencilHandler()->BonusStencils();
    ASSERT_EQ(gates.size(), 10u);
    std::vector<float> values;
    for (ReworkedEndLevelStencil* gate : gates) {
        const float v = gate->GetHoleAnimationPosition();
        if (std::find(values.begin(), values.end(), v) == values.end()) values.push_back(v);
        // Posing the shared rig again for each gate does not disturb the gates still to be
        // checked, as their figures, rims and colliders are finished meshes.
        const PosedRig posed = PoseGateRig(*gate->bonusPlayerMask, scene.level()->playerMode, v);
        const std::vector<Vec2>& traced = posed.outline;
        EXPECT_EQ(gate->characterLeftGateRenderer->mesh()->vertices,
                  GateRimHalf(traced, true)->vertices);
        EXPECT_EQ(gate->characterRightGateRenderer->mesh()->vertices,
                  GateRimHalf(traced, false)->vertices);
        const auto* collider = gate->GetComponent<MeshCollider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_EQ(collider->sharedMesh->vertices, SpriteToMesh::CreateMesh(traced, 3, 4)->vertices);
        for (ReworkedEndLevelStencil* other : gates) {
            // Sharing is tested by pointer and in both directions: gates of equal value must hold
            // the same mesh objects, and gates of different values must not.
            const bool samePose = other->GetHoleAnimationPosition() == v;
            EXPECT_EQ(
                other->characterLeftGateRenderer->mesh() == gate->characterLeftGateRenderer->mesh(),
                samePose);
            EXPECT_EQ(other->GetComponent<MeshCollider>()->sharedMesh == collider->sharedMesh,
                      samePose);
            EXPECT_EQ(other->bonusPlayerMask->figure[0]->mesh() ==
                          gate->bonusPlayerMask->figure[0]->mesh(),
                      samePose);
        }
    }
    // A stopped clock still gives two values, because a gate may not repeat the value of the one
    // before it. With just two to choose from, the row alternates between them.
    EXPECT_EQ(values.size(), 2u);
    // This test does not use the GateTest fixture, so it has to remove its scripted clock itself.
    BonusPlayerMask::millisecondClock = nullptr;
}

}  // namespace
}  // namespace pp
