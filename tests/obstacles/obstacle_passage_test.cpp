// Obstacles standing in front of a wall while the level runs: which passage meeting them is
// perfect and which is a hit, what a hit causes, and what fever smashes. Real scene, real walls
// with a hole, the player's own rays through Bullet.
#include <gtest/gtest.h>

#include "ObstacleShapes.h"
#include "RecordedFeedback.h"
#include "game/GameManager.h"
#include "game/Level.h"
#include "gameplay/GameLayers.h"
#include "gameplay/HoleWalls.h"
#include "gameplay/Player.h"
#include "gameplay/StencilHandler.h"
#include "gameplay/WallLayer.h"
#include "platform/prefs/PrefsStore.h"
#include "scoring/FeverManager.h"
#include "scoring/StatisticsManager.h"
#include "services/AnalyticsManager.h"
#include "services/SoundManager.h"
#include "support/GameSceneFixture.h"

namespace pp {
namespace {

using namespace testing;

constexpr Vec3 kMarkerSized{0.05f, 0.05f, 0.05f};
constexpr int kLevelWithPeople = 2;

class ObstaclePassage : public ::testing::Test {
  protected:
    ObstaclePassage() {
        Prefs::SetInt("KEY_CURRENT_LEVEL", kLevelWithPeople);
        Prefs::SetInt("HapticActive", 1);
        scene.Load();
        scene.RunFrames(1);
        handler = scene.stencilHandler();
        player = scene.player();
        stats = scene.hub().StatisticsManager();
        fever = scene.hub().FeverManager();
        wall = handler->FrontStencil();
        // Hittable obstacles fade when smashed.
        hittable = HittableTemplate(scene.engine(), kMarkerSized);
        hittable->GetComponent<HittableObstacle>()->animator = hittable->AddComponent<Animator>(
            std::vector<std::string>{"Idle", std::string(kFadeAwayState)});
    }
    // A clone of `prototype` in front of the first wall (or `of`), in the way of marker `i`'s
    // ray; the front wall takes it onto the rays' layer with itself.
    template <class T>
    T* InFrontOfMarker(const GameObject& prototype, size_t i, GameObject* of = nullptr) {
        GameObject* w = of ? of : wall;
        const Vec3 m = player->c1Andc2RayGenPoints.at(i)->position();
        const Vec3 at{m.x, m.y, w->transform().position().z - 0.2f};
        T* obstacle = Place<T>(scene.engine(), prototype, &w->transform(), at, kWallsLayer);
        if (w == handler->FrontStencil()) SetWallLayer(*w, kStencilLayer);
        return obstacle;
    }
    GameObject* Breakable() { return BreakableTemplate(scene.engine(), kMarkerSized); }
    GameObject* Pile() { return PileTemplate(scene.engine(), kMarkerSized); }

    // Starts the run and plays until the first wall is judged.
    void PassFirstWall() {
        scene.Tap();
        for (int i = 0;
             i < 600 && handler->totalStencilsPassed == 0 && scene.events().Count("OnLose") == 0;
             ++i)
            scene.RunFrames(1);
        ASSERT_EQ(handler->totalStencilsPassed, 1);
    }
    // The second wall has no hole: the level ends there and reports its counters.
    void LoseAtSecondWall() {
        ASSERT_GE(handler->Stencils().size(), 2u);
        AddPanel(*handler->Stencils()[1], nullptr);
        for (int i = 0; i < 600 && scene.events().Count("OnLose") == 0; ++i)
            scene.RunFrames(1);
        ASSERT_EQ(scene.events().Count("OnLose"), 1);
    }
    int Run(GameStatType type) { return stats->statsConsecutive[type]; }
    static bool Smashed(const BreakableObstacle& b) { return !b.collider->enabled(); }
    static bool Smashed(const HittableObstacle& h) { return h.animator->IsInState(kFadeAwayState); }

    GameScene scene{HoleWallLevel{}};
    RecordedFeedback feedback;
    StencilHandler* handler = nullptr;
    Player* player = nullptr;
    StatisticsManager* stats = nullptr;
    FeverManager* fever = nullptr;
    GameObject* wall = nullptr;
    GameObject* hittable = nullptr;
};

TEST_F(ObstaclePassage, APersonThenABreakableInTheRaysIsPerfectAndSmashesNothing) {
    auto* person = InFrontOfMarker<HittableObstacle>(*hittable, 0);
    auto* lamp = InFrontOfMarker<BreakableObstacle>(*Breakable(), 1);
    fever->feverCounter = 1;

    PassFirstWall();

    EXPECT_EQ(handler->obstaclePassedCount, 1) << "the last obstacle met keeps the streak";
    EXPECT_EQ(handler->hittableCollidedCount, 0);
    EXPECT_FALSE(Smashed(*person));
    EXPECT_FALSE(Smashed(*lamp));
    EXPECT_EQ(lamp->transform().parent(), &wall->transform());
    EXPECT_EQ(fever->feverCounter, 2);
    EXPECT_EQ(Run(GameStatType::NUMBER_OF_CONSECUTIVE_PERFECTS), 1);
    EXPECT_EQ(Run(GameStatType::NUMBER_OF_ITEMS_HIT), 0);
    EXPECT_EQ(feedback.PerfectSounds(), 1);
    EXPECT_EQ(feedback.NonPerfectSounds(), 0);
    EXPECT_EQ(feedback.MediumPulses(), 1);
}

TEST_F(ObstaclePassage, ABreakableThenAPersonIsAHitThatSmashesBoth) {
    auto* lamp = InFrontOfMarker<BreakableObstacle>(*Breakable(), 0);
    auto* person = InFrontOfMarker<HittableObstacle>(*hittable, 1);
    fever->feverCounter = 2;  // one more perfect passage would start a fever
    stats->statsConsecutive[GameStatType::NUMBER_OF_CONSECUTIVE_PERFECTS] = 2;

    PassFirstWall();

    EXPECT_EQ(handler->obstaclePassedCount, 0) << "passed, not perfect";
    EXPECT_EQ(handler->hittableCollidedCount, 2);
    EXPECT_TRUE(Smashed(*lamp));
    EXPECT_TRUE(Smashed(*person));
    EXPECT_EQ(lamp->transform().parent(), nullptr) << "its bits stay where it broke";
    // Everything a hit causes: the fever streak is gone, the runs of hits and perfects move,
    // the hit's sound plays once, and a pulse for the break and one for the passage.
    EXPECT_EQ(fever->feverCounter, 0);
    EXPECT_FALSE(fever->activateFever);
    EXPECT_EQ(Run(GameStatType::NUMBER_OF_ITEMS_HIT), 2) << "the hit and the break";
    EXPECT_EQ(Run(GameStatType::NUMBER_OF_CONSECUTIVE_PERFECTS), 0);
    EXPECT_EQ(feedback.NonPerfectSounds(), 1);
    EXPECT_EQ(feedback.PerfectSounds(), 0);
    EXPECT_EQ(feedback.MediumPulses(), 2);
    EXPECT_EQ(scene.events().Count("OnLose"), 0);

    LoseAtSecondWall();
    EXPECT_EQ(scene.hub().AnalyticsManager()->collisionEvents().hittableCollidedCount, 2);
}

TEST_F(ObstaclePassage, TheRaysMeetTheObstaclesOfTheFrontWallOnly) {
    // Through the first wall's hole the rays would reach a person in front of the second.
    GameObject* second = handler->Stencils().at(1);
    auto* pile = InFrontOfMarker<PiledHittableObstacle>(*Pile(), 0, second);
    auto* person = InFrontOfMarker<HittableObstacle>(*hittable, 1, second);
    EXPECT_EQ(person->gameObject()->layer(), kWallsLayer);

    PassFirstWall();
    EXPECT_EQ(handler->obstaclePassedCount, 1);
    EXPECT_FALSE(Smashed(*person));
    // The second wall is in front now, its obstacles' surfaces with it; loose pieces stay off
    // the rays' layer, so a piece flying about never fails a wall.
    EXPECT_EQ(second->layer(), kStencilLayer);
    EXPECT_EQ(person->gameObject()->layer(), kStencilLayer);
    EXPECT_EQ(pile->gameObject()->layer(), kStencilLayer);
    for (Rigidbody* piece : pile->Rigidbodies())
        EXPECT_NE(piece->gameObject()->layer(), kStencilLayer);

    for (int i = 0; i < 600 && handler->totalStencilsPassed == 1; ++i)
        scene.RunFrames(1);
    ASSERT_EQ(handler->totalStencilsPassed, 2);
    EXPECT_EQ(handler->obstaclePassedCount, 1) << "the second passage is a hit";
    EXPECT_TRUE(Smashed(*person));
    EXPECT_FALSE(pile->collider->enabled());
}

TEST_F(ObstaclePassage, FiveObstaclesMetAreFourRecordedAndOnlyThoseReact) {
    ASSERT_GE(player->c1Andc2RayGenPoints.size(), 5u);
    std::vector<HittableObstacle*> people;
    for (size_t i = 0; i < 5; ++i)
        people.push_back(InFrontOfMarker<HittableObstacle>(*hittable, i));

    PassFirstWall();

    EXPECT_EQ(handler->hittableCollidedCount, 4);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(Smashed(*people[i]), i < 4) << i;
}

TEST_F(ObstaclePassage, FeverSmashesWhatTheRaysMetThoughItKeepsTheStreak) {
    auto* pile = InFrontOfMarker<PiledHittableObstacle>(*Pile(), 0);
    scene.Tap();
    fever->activateFever = true;  // as three perfect passages would
    scene.RunFrames(1);
    ASSERT_TRUE(fever->feverActivated);
    for (int i = 0; i < 600 && handler->totalStencilsPassed == 0; ++i)
        scene.RunFrames(1);
    ASSERT_EQ(handler->totalStencilsPassed, 1);

    EXPECT_EQ(handler->hittableCollidedCount, 1);
    EXPECT_EQ(pile->transform().parent(), nullptr);
    EXPECT_FALSE(pile->collider->enabled());
    for (Rigidbody* piece : pile->Rigidbodies())
        EXPECT_FALSE(piece->isKinematic());
    EXPECT_EQ(feedback.NonPerfectSounds(), 1);
}

TEST_F(ObstaclePassage, FeverBlowsTheShownFurnitureAwayAndLeavesTheOtherEnvironmentsHidden) {
    // A sofa in each group of the first wall: the level's environment shows one.
    std::vector<HittableObstacle*> sofas;
    for (Transform* group : wall->transform().children()) {
        const Vec3 at = group->position() + Vec3{1.6f, 0, -0.3f};
        sofas.push_back(Place<HittableObstacle>(scene.engine(), *hittable, group, at, kWallsLayer));
    }
    scene.Tap();
    fever->activateFever = true;
    scene.RunFrames(1);
    for (int i = 0; i < 600 && handler->totalStencilsPassed == 0; ++i)
        scene.RunFrames(1);
    ASSERT_EQ(handler->totalStencilsPassed, 1);
    int blown = 0;
    for (HittableObstacle* sofa : sofas) {
        auto* body = sofa->GetComponent<Rigidbody>();
        if (sofa->transform().parent() == nullptr) {
            ++blown;
            EXPECT_FALSE(body->isKinematic());
            EXPECT_TRUE(sofa->gameObject()->activeInHierarchy());
        } else {
            EXPECT_TRUE(body->isKinematic()) << sofa->transform().parent()->gameObject()->name();
            EXPECT_FALSE(sofa->gameObject()->activeInHierarchy());
        }
    }
    EXPECT_EQ(blown, 1);
}

TEST_F(ObstaclePassage, WithoutFeverAPileMetIsLeftStandingByAPerfectPassage) {
    auto* pile = InFrontOfMarker<PiledHittableObstacle>(*Pile(), 0);
    PassFirstWall();
    EXPECT_EQ(handler->obstaclePassedCount, 1);
    EXPECT_EQ(pile->transform().parent(), &wall->transform());
    EXPECT_TRUE(pile->collider->enabled());
    for (Rigidbody* piece : pile->Rigidbodies())
        EXPECT_TRUE(piece->isKinematic());
}

}  // namespace
}  // namespace pp
