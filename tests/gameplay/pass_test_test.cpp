// The pass test on the real scene: the game's player with its markers, rays through Bullet.
#include <gtest/gtest.h>

#include "HoleWalls.h"
#include "game/Level.h"
#include "gameplay/BonusPlayerMask.h"
#include "gameplay/GameLayers.h"
#include "gameplay/Player.h"
#include "gameplay/ReworkedEndLevelStencil.h"
#include "gameplay/StencilHandler.h"
#include "obstacles/HittableChild.h"
#include "obstacles/HittableObstacle.h"
#include "obstacles/ICollided.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "support/GameSceneFixture.h"

namespace pp {
namespace {

using Obstacle = testing::TestObstacle;

// Judges passages by casting the player's own marker rays at boxes placed in a loaded scene. SetUp
// leaves a player ready with its ray markers. The tests stand walls, blocks and obstacles ahead of
// it, then call Test(), which steps one frame and returns what CheckCollision found. Everything is
// placed relative to the player or a marker, so the results do not depend on where the scene
// stands the player. Anything placed stays for later Test() calls in the same test, so a test can
// move or relayer one object and judge again.
class PassTest : public GameSceneFixture {
  protected:
    void SetUp() override {
        scene.Load();
        scene.RunFrames(1);  // the player is set up for the level
        player = scene.player();
        ASSERT_NE(player, nullptr);
        // With no markers no ray is cast, and the checks that expect no wall hit would hold
        // without testing anything.
        ASSERT_FALSE(player->c1Andc2RayGenPoints.empty());
    }
    // Distances below are from the player, wherever the scene stands it.
    float Ahead(float z) const { return player->transform().position().z + z; }
    // A wall on the layer the rays see, its face `z` ahead.
    GameObject* Wall(const testing::Hole* hole, float z = 1) {
        // A null hole gives a solid panel. The wall stands at x 0, y 0, so the hole's bounds are
        // also world coordinates.
        GameObject* go = scene.engine().CreateGameObject("TestWall");
        go->SetLayer(kStencilLayer);
        go->transform().SetPosition({0, 0, Ahead(z)});
        testing::AddPanel(*go, hole);
        return go;
    }
    // A small block in front of a marker, on the stencil layer.
    GameObject* Block(Transform* marker, float z = 0.6f, float size = 0.05f) {
        // The default 0.6 ahead keeps the block nearer than a wall at 1, so the marker's ray meets
        // the block first. With no obstacle component on it, the block counts as wall.
        GameObject* go = scene.engine().CreateGameObject("Block");
        go->SetLayer(kStencilLayer);
        const Vec3 p = marker->position();
        go->transform().SetPosition({p.x, p.y, Ahead(z)});
        go->AddComponent<BoxCollider>()->size = {size, size, 0.1f};
        return go;
    }
    // The component added to the block is what gets it collected instead of failing the passage.
    Obstacle* ObstacleAt(Transform* marker, bool breaks = true) {
        GameObject* go = Block(marker);
        auto* o = go->AddComponent<Obstacle>();
        o->breaks = breaks;
        return o;
    }
    Collisions Test() {
        // Without this frame the rays would be cast against the colliders as they stood before the
        // test placed or moved them.
        scene.RunFrames(1);  // the physics world sees what was placed
        return player->CheckCollision();
    }
    // A reference to the player's live list: its size changes with the player mode, so copy a
    // count that must be compared later.
    const std::vector<Transform*>& Markers() const { return player->c1Andc2RayGenPoints; }

    Player* player = nullptr;
};

TEST_F(PassTest, EveryRayThroughTheHolePasses) {
    Wall(&testing::kWideHole);
    const Collisions c = Test();
    EXPECT_FALSE(c.hitWall);
    EXPECT_FALSE(c.collidedWithHittable);
    for (ICollided* slot : c.dropableObjects)
        EXPECT_EQ(slot, nullptr);
}

TEST_F(PassTest, OneMarkerOnTheWallFails) {
    Wall(&testing::kWideHole);
    // The hole lets all the rays through, so only this one blocked ray can cause the failure.
    Block(Markers().front());
    EXPECT_TRUE(Test().hitWall);
}

TEST_F(PassTest, AWallOnALayerTheRaysIgnoreOrTooFarAwayIsNotMet) {
    GameObject* wall = Wall(nullptr, 1);
    wall->SetLayer(kWallsLayer);
    EXPECT_FALSE(Test().hitWall);
    wall->SetLayer(kStencilLayer);
    EXPECT_TRUE(Test().hitWall);
    wall->transform().SetPosition({0, 0, Ahead(9.5f)});  // the rays reach 10 units
    EXPECT_TRUE(Test().hitWall);
    wall->transform().SetPosition({0, 0, Ahead(10.5f)});  // beyond the ray's 10 units
    EXPECT_FALSE(Test().hitWall);
}

TEST_F(PassTest, EachRayMeetsWhatIsJustInsideTenUnitsOfItsMarker) {
    Transform* marker = Markers().front();
    GameObject* block = scene.engine().CreateGameObject("Block");
    block->SetLayer(kStencilLayer);
    block->AddComponent<BoxCollider>()->size = {0.05f, 0.05f, 0.02f};
    const Vec3 p = marker->position();
    struct Case {
        float faceAhead;  // of the marker
        bool met;
    };
    for (const Case& k : {Case{9.9f, true}, Case{10.1f, false}}) {
        // The box is 0.02 deep, so half of that is added to put its near face at the wanted
        // distance: for 9.9 the centre is at 9.91 and the box spans 9.9 to 9.92.
        block->transform().SetPosition({p.x, p.y, p.z + k.faceAhead + 0.01f});
        EXPECT_EQ(Test().hitWall, k.met) << k.faceAhead;
    }
}

TEST_F(PassTest, AnObstacleInFrontOfTheWallIsCollectedAndDoesNotFailIt) {
    Wall(&testing::kWideHole);
    Obstacle* person = ObstacleAt(Markers()[0], true);
    Collisions c = Test();
    EXPECT_FALSE(c.hitWall);
    EXPECT_TRUE(c.collidedWithHittable);
    EXPECT_EQ(c.dropableObjects[0], person);
    EXPECT_EQ(c.dropableObjects[1], nullptr);

    // A pile does not break the streak; the last obstacle met decides the flag.
    Obstacle* pile = ObstacleAt(Markers()[1], false);
    c = Test();
    // Markers are tested in list order, so the pile at marker 1 is met after the person at marker
    // 0 and clears the flag. Both still keep their slots.
    EXPECT_FALSE(c.collidedWithHittable);
    EXPECT_EQ(c.dropableObjects[0], person);
    EXPECT_EQ(c.dropableObjects[1], pile);
}

TEST_F(PassTest, AnObstacleMetThroughOneOfItsPartsCounts) {
    Wall(nullptr, 3);
    scene.levelManager().SetCurrentLevel(2);  // people show from level index 2 on
    GameObject* body = scene.engine().CreateGameObject("Person");
    auto* person = body->AddComponent<HittableObstacle>();
    // The part shields every marker from the solid wall behind it.
    GameObject* arm = scene.engine().CreateGameObject("Arm", &body->transform());
    arm->SetLayer(kStencilLayer);
    arm->transform().SetPosition({0.45f, 1, Ahead(1)});
    // Centred at x 0.45, y 1, the box covers x from -0.8 to 1.7 and y from -0.25 to 2.25.
    arm->AddComponent<BoxCollider>()->size = {2.5f, 2.5f, 0.1f};
    // The slot is expected to hold the person this points to, not the part that the ray met.
    arm->AddComponent<HittableChild>()->hittableObstacle = person;
    const Collisions c = Test();
    EXPECT_FALSE(c.hitWall);
    EXPECT_TRUE(c.collidedWithHittable);
    EXPECT_EQ(c.dropableObjects[0], person);
    EXPECT_EQ(c.dropableObjects[1], nullptr) << "met by every ray, stored once";
}

TEST_F(PassTest, OnlyFourDistinctObstaclesAreStoredInTheOrderFirstMet) {
    Wall(&testing::kWideHole);
    // Each of the five obstacles needs a marker of its own; the loop below indexes markers 0 to 4.
    ASSERT_GE(Markers().size(), 5u);
    std::vector<Obstacle*> obstacles;
    for (int i = 0; i < 5; ++i)
        obstacles.push_back(ObstacleAt(Markers()[static_cast<size_t>(i)]));
    const Collisions c = Test();
    // The fifth obstacle finds no free slot, yet it must not count as a wall either.
    EXPECT_FALSE(c.hitWall);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(c.dropableObjects[i], obstacles[i]) << i;
}

TEST_F(PassTest, WithoutMarkersEveryWallPasses) {
    Wall(nullptr);
    // Emptied after SetUp has checked it; even a solid wall then goes unnoticed, as no ray is left
    // to meet it.
    player->c1Andc2RayGenPoints.clear();
    EXPECT_FALSE(Test().hitWall);
}

TEST_F(PassTest, TheGateWindowIncludesBothEnds) {
    StencilHandler* handler = scene.stencilHandler();
    ASSERT_FALSE(handler->BonusStencils().empty());
    ReworkedEndLevelStencil* gate = handler->BonusStencils().front();
    gate->bonusPlayerMask->SetAnimationProgression(0.4f);
    // Switches the test from wall rays to comparing the slide with the front gate's mask.
    scene.level()->playingEndLevel = true;
    Wall(nullptr);  // walls are not tested at the gates

    struct Case {
        float slide;
        bool inside;
    };
    // With the mask at 0.4 the window runs from 0.3 to 0.5; 0.29 and 0.51 fall just outside it.
    for (const Case& k : {Case{0.3f, true}, Case{0.5f, true}, Case{0.4f, true}, Case{0.29f, false},
                          Case{0.51f, false}, Case{1.0f, false}}) {
        player->C1Animator()->SetFloat("flipTime", k.slide);
        const Collisions c = Test();
        EXPECT_EQ(c.insideGateWindow, k.inside) << k.slide;
        EXPECT_FALSE(c.collidedWithHittable);
        // The outline tells the player in advance how the gate will be judged, so it must agree
        // with the result for the same slide.
        const Color outline = gate->characterLeftGateRenderer->material().GetColor("_OutlineColor");
        EXPECT_EQ(outline, k.inside ? gate->colorWillPass : gate->colorWillCollide) << k.slide;
    }
}

TEST_F(PassTest, TwoCharacterMovesCastRaysFromBothCharacters) {
    // Taken before the mode changes, since the list itself grows.
    const size_t single = Markers().size();
    player->SetPlayerMode(PlayerMode::Double_hand_stand);
    ASSERT_EQ(Markers().size(), 2 * single);
    // The second character; its markers follow those of character 1 in the list, so they start at
    // index `single`.
    Transform* c2 = player->transform().GetChild(1);
    for (size_t i = single; i < Markers().size(); ++i)
        EXPECT_TRUE(Markers()[i]->IsChildOf(c2));
    // A hole that only fits character 1 fails the pair.
    const testing::Hole narrow{-0.6f, 0.6f, -1, 2.3f};
    Wall(&narrow);
    EXPECT_TRUE(Test().hitWall);
    player->SetPlayerMode(PlayerMode::Running_Man);  // mid-slide it stands, arms near the body
    // The same narrow wall is still standing. It passes now only because the second character's
    // markers have left the list.
    EXPECT_EQ(Markers().size(), single);
    EXPECT_FALSE(Test().hitWall);
}

}  // namespace
}  // namespace pp
