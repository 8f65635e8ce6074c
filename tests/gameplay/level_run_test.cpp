// Whole levels on the real scene: walls with holes coming at the player, judged from real ray
// casts, through the gates to the win, or into a wall to the loss and the revive.
#include <gtest/gtest.h>

#include <cmath>

#include "HoleWalls.h"
#include "content/ChestBuilder.h"
#include "game/GameManager.h"
#include "game/Level.h"
#include "game/LevelManager.h"
#include "gameplay/BonusPlayerMask.h"
#include "gameplay/GameLayers.h"
#include "gameplay/LabelText.h"
#include "gameplay/Outline2D.h"
#include "gameplay/Player.h"
#include "gameplay/ReworkedEndLevelStencil.h"
#include "gameplay/Stencil.h"
#include "gameplay/StencilHandler.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Log.h"
#include "platform/scene/Time.h"
#include "rewards/ChestProp.h"
#include "scoring/FeverManager.h"
#include "scoring/StatisticsManager.h"
#include "services/AnalyticsManager.h"
#include "support/GameSceneFixture.h"

namespace pp {
namespace {

using testing::HoleWallLevel;

void LoadAt(GameScene& scene, int index) {
    Prefs::SetInt("KEY_CURRENT_LEVEL", index);
    scene.Load();
    scene.RunFrames(1);
}

float FrontWallZ(GameScene& scene) {
    return scene.stencilHandler()->FrontStencil()->transform().position().z;
}

TEST(LevelRow, WallsGatesAndChestSitOneGapApartWithTheChestAThirdBehind) {
    GameScene scene([](GameManager& gm) {
        for (GameObject* level : gm.LevelManager()->levels)
            level->GetComponent<Level>()->defaultGapMultiply = 2;
        SingleInstance<StencilHandler>::Get()->stencilsGap = 1;
    });
    // Each gate draws its pose from the clock's millisecond, away from the previous gate's.
    BonusPlayerMask::millisecondClock = [] { return 7; };
    BonusPlayerMask::latestRandomProgress = 0;
    LoadAt(scene, 6);  // six walls
    BonusPlayerMask::millisecondClock = nullptr;
    StencilHandler* handler = scene.stencilHandler();
    ASSERT_EQ(handler->Stencils().size(), 6u);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(handler->Stencils()[i]->transform().localPosition().z, 2.0f * i);
    ASSERT_EQ(handler->BonusStencils().size(), 10u);
    for (size_t k = 0; k < 10; ++k) {
        ReworkedEndLevelStencil* gate = handler->BonusStencils()[k];
        EXPECT_FLOAT_EQ(gate->transform().localPosition().z, 12.0f + 2.0f * k);
        EXPECT_EQ(gate->multiplier->text, "x" + std::to_string(k + 1));
        // The collider is the outline extruded from local z 0 to 4; the outline is gone.
        auto* collider = gate->GetComponent<MeshCollider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_FLOAT_EQ(collider->sharedMesh->bounds().min.z, 0);
        EXPECT_FLOAT_EQ(collider->sharedMesh->bounds().max.z, 4);
        EXPECT_EQ(gate->GetComponent<Outline2D>(), nullptr);
        // The generator seeded with 7 draws 0.3603 first; the next gate cannot take it again
        // and takes the second draw, 0.0560.
        EXPECT_FLOAT_EQ(gate->GetHoleAnimationPosition(), k % 2 == 0 ? 0.360332459f : 0.0560063757f)
            << k;
    }
    ASSERT_NE(handler->chestProp, nullptr);
    const Transform& chest = handler->chestProp->transform();
    EXPECT_NEAR(chest.localPosition().z, 30 + 2.0f / 3, 1e-5f);
    EXPECT_FLOAT_EQ(chest.localPosition().y, -0.86f);
    EXPECT_NEAR(std::abs(chest.localRotation().y), 1, 1e-5f);  // half a turn about y
    EXPECT_EQ(handler->Stencils().front()->layer(), kStencilLayer);
}

TEST(LevelRow, TheRowCanBeBrokenOrClearedAtOnce) {
    GameScene scene;
    LoadAt(scene, 2);
    StencilHandler* handler = scene.stencilHandler();
    std::vector<ReworkedEndLevelStencil*> gates(handler->BonusStencils().begin(),
                                                handler->BonusStencils().end());
    ASSERT_EQ(gates.size(), 10u);
    handler->DestroyAllBonusStencilsAnim();
    for (ReworkedEndLevelStencil* gate : gates)
        EXPECT_TRUE(gate->alreadyCollide);
    EXPECT_EQ(handler->BonusStencils().size(), 10u) << "broken, still queued";

    Handle<GameObject> wall(handler->FrontStencil());
    Handle<GameObject> gate(gates.front()->gameObject());
    Handle<GameObject> levelObject(scene.level()->gameObject());
    handler->DestroyInstances();
    EXPECT_TRUE(handler->Stencils().empty());
    EXPECT_TRUE(handler->BonusStencils().empty());
    scene.RunFrames(1);
    EXPECT_EQ(wall.Get(), nullptr);
    EXPECT_EQ(gate.Get(), nullptr);
    EXPECT_EQ(levelObject.Get(), nullptr);
}

// A hub without its gate or chest template is a scene fault: it is reported once, and the level
// still ends: without gates the last wall wins, without a chest the tenth gate does, half a
// second later either way.
TEST(LevelRow, AMissingGateOrChestTemplateIsReportedAndTheLevelStillEnds) {
    struct Case {
        const char* name;
        bool gate, chest;
        size_t gates;
    };
    for (const Case& c :
         {Case{"no gate template", false, true, 0}, Case{"no chest template", true, false, 10}}) {
        SCOPED_TRACE(c.name);
        ScopedLogCapture log;
        GameScene scene([c](GameManager& gm) {
            HoleWallLevel{}(gm);
            gm.bonusSpeedMultiplier = 0.1f;  // gates this test's three-frame slide can follow
            if (!c.gate) gm.reworkedEndLevelStencil = nullptr;
            if (!c.chest) gm.chestPrefab = nullptr;
        });
        LoadAt(scene, 1);
        StencilHandler* handler = scene.stencilHandler();
        EXPECT_EQ(handler->BonusStencils().size(), c.gates);
        EXPECT_EQ(handler->chestProp, nullptr);
        int reported = 0;
        for (const LogEntry& entry : log.entries())
            reported +=
                entry.level == LogLevel::Error &&
                entry.message == "StencilHandler.Prepare: the hub has no gate or chest template";
        EXPECT_EQ(reported, 1);
        scene.Tap();
        ASSERT_TRUE(RunUntil(scene, [&] {
            if (handler->hasWon) return true;
            if (scene.level()->playingEndLevel && !handler->BonusStencils().empty()) {
                const float target = handler->BonusStencils().front()->GetHoleAnimationPosition();
                if (std::abs(scene.player()->C1AnimationSlideValue() - target) > 0.01f)
                    scene.SlideTo(target);
            }
            return false;
        }));
        EXPECT_EQ(handler->totalStencilsPassed, 3 + static_cast<int>(c.gates));
        scene.RunFrames(28);
        EXPECT_EQ(scene.events().Count("OnWin"), 0);
        scene.RunFrames(4);
        EXPECT_EQ(scene.events().Count("OnWin"), 1);
    }
}

TEST(LevelRun, PlayedFromTheFirstTapThroughTheWallsToAMissedFourthGate) {
    GameScene scene{HoleWallLevel{}};
    LoadAt(scene, 1);
    StencilHandler* handler = scene.stencilHandler();
    const size_t walls = handler->Stencils().size();
    ASSERT_GT(walls, 0u);
    GameObject* firstWall = handler->FrontStencil();
    StatisticsManager* stats = scene.hub().StatisticsManager();
    const int perfectsBefore = stats->get(GameStatType::NUMBER_OF_PERFECTS)->value;
    scene.Tap();

    // The finger matches gates x1..x3 and slides away from x4.
    int gatesMatched = 0;
    const bool ended = RunUntil(scene, [&] {
        if (scene.events().Count("OnWin") > 0) return true;
        Level* level = scene.level();
        if (!level->playingEndLevel || handler->BonusStencils().empty()) return false;
        const float target = handler->BonusStencils().front()->GetHoleAnimationPosition();
        gatesMatched = 10 - static_cast<int>(handler->BonusStencils().size());
        const float wanted = gatesMatched < 3 ? target : (target < 0.5f ? 1.0f : 0.0f);
        if (std::abs(scene.player()->C1AnimationSlideValue() - wanted) > 0.01f)
            scene.SlideTo(wanted);
        return false;
    });
    ASSERT_TRUE(ended);
    EXPECT_EQ(scene.events().Count("OnLose"), 0);
    EXPECT_EQ(scene.level()->CurrentBonusMultiplier(), 3);
    ASSERT_EQ(handler->BonusStencils().size(), 7u) << "the missed gate stays in front";
    EXPECT_TRUE(handler->BonusStencils().front()->alreadyCollide);
    EXPECT_EQ(handler->BonusStencils().front()->gameObject()->layer(), kStencilLayer);
    EXPECT_EQ(handler->totalStencilsPassed, static_cast<int>(walls) + 3);
    EXPECT_FALSE(scene.levelManager().IsLevelStarted());
    EXPECT_EQ(scene.hub().AnalyticsManager()->collisionEvents().obstacleLostName,
              handler->BonusStencils().front()->gameObject()->name());
    // Every wall and the three matched gates were perfect; passed walls are hidden.
    EXPECT_EQ(stats->get(GameStatType::NUMBER_OF_PERFECTS)->value - perfectsBefore,
              static_cast<int>(walls) + 3);
    EXPECT_EQ(handler->obstaclePassedCount, static_cast<int>(walls) + 3);
    EXPECT_FALSE(firstWall->activeSelf());
}

// A passed wall goes as soon as it is 0.9 m past the judging line, long before the two seconds
// after which a passed wall goes at the latest: the camera behind the character never sees it
// fill the screen.
TEST(LevelRun, APassedWallGoesOnceItIsClearOfTheCharacter) {
    GameScene scene{HoleWallLevel{}};
    LoadAt(scene, 1);
    StencilHandler* handler = scene.stencilHandler();
    const size_t walls = handler->Stencils().size();
    ASSERT_GT(walls, 1u);
    GameObject* firstWall = handler->FrontStencil();
    scene.Tap();
    ASSERT_TRUE(RunUntil(scene, [&] { return handler->Stencils().size() == walls - 1; }));
    const double passedAt = Time::time();
    const float hideLine = handler->failOffset - StencilHandler::kHideBehindJudgingLine;
    ASSERT_TRUE(RunUntil(scene, [&] {
        if (firstWall->activeSelf()) {
            EXPECT_GE(firstWall->transform().position().z, hideLine - 0.2f);
            return false;
        }
        return true;
    }));
    EXPECT_LT(firstWall->transform().position().z, hideLine);
    EXPECT_LT(Time::time() - passedAt, StencilHandler::kPassedHideDelay);
}

TEST(LevelRun, APassageThatMeetsAPersonSmashesItButIsNotPerfect) {
    GameScene scene{HoleWallLevel{}};
    LoadAt(scene, 1);
    StencilHandler* handler = scene.stencilHandler();
    Player* player = scene.player();
    // A person just in front of the first wall, in the way of the head's ray.
    GameObject* wall = handler->FrontStencil();
    GameObject* person = scene.engine().CreateGameObject("Person", &wall->transform());
    person->SetLayer(kStencilLayer);
    const Vec3 head = player->c1Andc2RayGenPoints.front()->position();
    person->transform().SetPosition({head.x, head.y, wall->transform().position().z - 0.2f});
    person->AddComponent<BoxCollider>()->size = {0.1f, 0.1f, 0.05f};
    auto* obstacle = person->AddComponent<testing::TestObstacle>();
    FeverManager* fever = scene.hub().FeverManager();
    fever->feverCounter = 2;  // one more perfect would start a fever

    scene.Tap();
    ASSERT_TRUE(RunUntil(scene, [&] { return handler->totalStencilsPassed == 1; }));
    EXPECT_EQ(obstacle->smashed, 1);
    EXPECT_EQ(handler->hittableCollidedCount, 1);
    EXPECT_EQ(handler->obstaclePassedCount, 0) << "not perfect";
    EXPECT_EQ(fever->feverCounter, 0) << "the streak is broken";
    EXPECT_FALSE(fever->activateFever);
    EXPECT_EQ(scene.events().Count("OnLose"), 0);
}

TEST(LevelRun, PassingAllTenGatesOpensTheChestAndWinsTwoSecondsLater) {
    // This row's gates stand 2 m apart: at the game's own speed-up the last ones come a few
    // frames apart, faster than this test's three-frame slide. The speed-up is eased here; what
    // is tested is what the tenth gate opens.
    GameScene scene{[](GameManager& gm) {
        HoleWallLevel{}(gm);
        gm.bonusSpeedMultiplier = 0.1f;
    }};
    LoadAt(scene, 1);
    StencilHandler* handler = scene.stencilHandler();
    scene.Tap();
    ASSERT_TRUE(RunUntil(scene, [&] {
        if (handler->hasWon) return true;
        if (!scene.level()->playingEndLevel || handler->BonusStencils().empty()) return false;
        const float target = handler->BonusStencils().front()->GetHoleAnimationPosition();
        if (std::abs(scene.player()->C1AnimationSlideValue() - target) > 0.01f)
            scene.SlideTo(target);
        return false;
    }));
    EXPECT_EQ(scene.level()->CurrentBonusMultiplier(), 10);
    ChestProp* chest = handler->Chest();
    EXPECT_TRUE(chest->animator->IsInState("Open"));
    EXPECT_TRUE(chest->particles->isEmitting()) << "the opening bursts";
    scene.RunFrames(115);
    // Its lid has swung up on the hinge and stays open.
    const Quat lid = chest->transform().Find("Lid")->localRotation();
    const Quat open = Quat::Euler(kChestLidOpenDegrees, 0, 0);
    EXPECT_NEAR(std::abs(lid.x * open.x + lid.y * open.y + lid.z * open.z + lid.w * open.w), 1.0f,
                1e-4f);
    EXPECT_EQ(scene.events().Count("OnWin"), 0);
    scene.RunFrames(10);
    EXPECT_EQ(scene.events().Count("OnWin"), 1);
}

TEST(LevelRun, AFailedWallStaysInFrontAndIsJudgedAgainAfterARevive) {
    GameScene scene{HoleWallLevel{nullptr}};  // solid walls
    LoadAt(scene, 1);
    StencilHandler* handler = scene.stencilHandler();
    Player* player = scene.player();
    GameObject* first = handler->FrontStencil();
    scene.Tap();
    ASSERT_TRUE(RunUntil(scene, [&] { return scene.events().Count("OnLose") > 0; }));
    EXPECT_EQ(handler->FrontStencil(), first);
    EXPECT_FALSE(player->C1Animator()->enabled()) << "the character fell";
    EXPECT_EQ(handler->totalStencilsPassed, 0);

    const float failedAt = FrontWallZ(scene);
    scene.RunFrames(30);
    EXPECT_FLOAT_EQ(FrontWallZ(scene), failedAt) << "the row stops with the level";

    handler->OnRevive();
    player->RevivePlayer();
    scene.levelManager().SetIsLevelStarted(true);
    EXPECT_NEAR(FrontWallZ(scene), failedAt + 18, 1e-4f);
    EXPECT_TRUE(player->C1Animator()->enabled());
    ASSERT_TRUE(RunUntil(scene, [&] { return scene.events().Count("OnLose") > 1; }));
    EXPECT_EQ(handler->FrontStencil(), first);
}

TEST(LevelRun, FeverSmashesEveryWallAndTheThirdEndsIt) {
    GameScene scene{HoleWallLevel{nullptr}};  // no pose would pass these
    LoadAt(scene, 6);
    StencilHandler* handler = scene.stencilHandler();
    FeverManager* fever = scene.hub().FeverManager();
    Player* player = scene.player();
    ParticleSystem* sparks =
        scene.engine().CreateGameObject("FeverSparks")->AddComponent<ParticleSystem>();
    player->particlesOnFever = true;
    player->feverParticles = {sparks};
    const size_t walls = handler->Stencils().size();
    ASSERT_GE(walls, 4u);
    // A loose piece of the first wall's decor, held in place until the wall is smashed.
    GameObject* first = handler->FrontStencil();
    Transform* decor = first->transform().GetChild(0);
    GameObject* piece = scene.engine().CreateGameObject("Vase", decor);
    piece->transform().SetLocalPosition({1, 1, -0.3f});
    piece->AddComponent<BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
    auto* pieceBody = piece->AddComponent<Rigidbody>();
    pieceBody->SetIsKinematic(true);
    Handle<GameObject> firstHandle(first);

    scene.Tap();
    fever->activateFever = true;  // as three perfect passages would
    scene.RunFrames(1);
    ASSERT_TRUE(fever->feverActivated);
    EXPECT_TRUE(sparks->isEmitting()) << "the player follows the fever start";
    EXPECT_FLOAT_EQ(handler->JudgingLine(), handler->failOffset + 1);

    ASSERT_TRUE(RunUntil(scene, [&] { return handler->totalStencilsPassed == 1; }));
    EXPECT_FALSE(pieceBody->isKinematic());
    scene.RunFrames(2);
    EXPECT_GT(pieceBody->velocity().Length(), 1.0f) << "blown away from the player";
    ASSERT_TRUE(RunUntil(scene, [&] { return handler->totalStencilsPassed == 3; }));
    EXPECT_FALSE(fever->feverActivated);
    EXPECT_FALSE(sparks->isEmitting());
    EXPECT_EQ(handler->obstaclesPassedWithFever, 0);
    EXPECT_EQ(scene.events().Count("OnLose"), 0);
    // Without fever the next solid wall fails.
    ASSERT_TRUE(RunUntil(scene, [&] { return scene.events().Count("OnLose") > 0; }));
    EXPECT_EQ(handler->Stencils().size(), walls - 3);
    scene.RunFrames(300);
    EXPECT_EQ(firstHandle.Get(), nullptr) << "a smashed wall goes 5 s later";
}

TEST(LevelRun, ABonusLevelsLastWallWinsHalfASecondLater) {
    Prefs::Install(PrefsStore::OpenInMemory());
    GameScene scene;
    Prefs::SetInt("showBonusLevel", 1);
    LoadAt(scene, 3);
    ASSERT_TRUE(scene.level()->isBonusLevel);
    StencilHandler* handler = scene.stencilHandler();
    EXPECT_TRUE(handler->BonusStencils().empty());
    EXPECT_EQ(handler->chestProp, nullptr);
    scene.Tap();
    // The finger follows each wall's own pose, as a player would.
    ASSERT_TRUE(RunUntil(scene, [&] {
        if (handler->hasWon) return true;
        GameObject* front = handler->FrontStencil();
        const Stencil* wall = front ? front->GetComponent<Stencil>() : nullptr;
        if (wall && std::abs(scene.player()->C1AnimationSlideValue() - wall->slideValue) > 0.01f)
            scene.SlideTo(wall->slideValue);
        return false;
    }));
    scene.RunFrames(27);
    EXPECT_EQ(scene.events().Count("OnWin"), 0);
    scene.RunFrames(5);
    EXPECT_EQ(scene.events().Count("OnWin"), 1);
}

}  // namespace
}  // namespace pp
