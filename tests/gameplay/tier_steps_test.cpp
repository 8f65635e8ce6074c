// The pass test and the fall at each quality tier's physics step and frame rate: 0.02 s steps
// at 60 frames a second on high devices, 0.0325 s at 30 on the others (a frame then runs one
// step or two, never none).
#include <gtest/gtest.h>

#include <cmath>

#include "HoleWalls.h"
#include "game/GameManager.h"
#include "game/Level.h"
#include "game/LevelManager.h"
#include "gameplay/Player.h"
#include "gameplay/ReworkedEndLevelStencil.h"
#include "gameplay/Stencil.h"
#include "gameplay/StencilHandler.h"
#include "persistence/QualityManager.h"
#include "platform/anim/Animator.h"
#include "platform/device/QualitySettings.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Time.h"
#include "scoring/StatisticsManager.h"
#include "support/GameSceneFixture.h"

namespace pp {
namespace {

// One quality level with what it should bring: step is the physics step expected once the tier is
// applied, frameRate sets the length of the frames the test runs.
struct Tier {
    DeviceQuality quality;
    float step;
    int frameRate;
};

// The tier is applied before a test creates its scene and reset afterwards, because the setting is
// global and would otherwise reach later tests.
class TierStepsTest : public ::testing::TestWithParam<Tier> {
  protected:
    void SetUp() override { QualityManager::Apply(GetParam().quality); }
    void TearDown() override { QualityManager::Reset(); }
    // Loads level 1 at the tier's step and frame rate.
    void Load(GameScene& scene) {
        // Stored before the scene loads, which reads the level to play from the preferences.
        Prefs::SetInt("KEY_CURRENT_LEVEL", 1);
        scene.SetFrameSeconds(1.0f / static_cast<float>(GetParam().frameRate));
        scene.Load();
        scene.RunFrames(1);
        // Confirms that loading kept the tier's step; without it both tiers could pass while
        // running the same physics.
        ASSERT_EQ(Time::fixedDeltaTime(), GetParam().step);
    }
};

TEST_P(TierStepsTest, EveryWallMetInItsPoseIsPassedPerfectAndTheLevelWon) {
    GameScene scene;
    Load(scene);
    StencilHandler* handler = scene.stencilHandler();
    const int walls = static_cast<int>(handler->Stencils().size());
    ASSERT_GT(walls, 0);
    // A handle to the live statistic: its value is read before and after the run and the
    // difference compared, so an earlier count does no harm.
    const GameStatRef perfects =
        scene.hub().StatisticsManager()->get(GameStatType::NUMBER_OF_PERFECTS);
    const int perfectsBefore = perfects->value;
    scene.Tap();
    // The limit ends a run that neither wins nor loses, and the OnWin check then fails.
    for (int i = 0;
         i < 6000 && scene.events().Count("OnWin") == 0 && scene.events().Count("OnLose") == 0;
         ++i) {
        // Stays empty while there is neither a front wall nor a gate to aim at; the loop then just
        // lets a frame pass.
        std::optional<float> target;
        if (GameObject* front = handler->FrontStencil()) {
            if (const Stencil* wall = front->GetComponent<Stencil>()) target = wall->slideValue;
        } else if (scene.level()->playingEndLevel && !handler->BonusStencils().empty()) {
            target = handler->BonusStencils().front()->GetHoleAnimationPosition();
        }
        // Slides only when the pose is off by more than 0.01: at 0.505 for a target of 0.5 the run
        // simply goes on.
        if (target && std::abs(scene.player()->C1AnimationSlideValue() - *target) > 0.01f)
            scene.SlideTo(*target);
        else
            scene.RunFrames(1);
    }
    EXPECT_EQ(scene.events().Count("OnLose"), 0);
    EXPECT_EQ(scene.events().Count("OnWin"), 1);
    // Gates matched after the last wall count as well, so the total may exceed the number of
    // walls.
    EXPECT_GE(handler->totalStencilsPassed, walls);
    // Walls, and the gates matched on the way, were each met in their pose: all perfect.
    EXPECT_EQ(perfects->value - perfectsBefore, handler->totalStencilsPassed);
    EXPECT_EQ(Time::fixedDeltaTime(), GetParam().step);
}

TEST_P(TierStepsTest, ASolidWallFailsAndTheCharacterFallsOntoTheFloor) {
    GameScene scene{testing::HoleWallLevel{nullptr}};
    Load(scene);
    StencilHandler* handler = scene.stencilHandler();
    Player* player = scene.player();
    // Kept to prove later that the failed wall is still the front one.
    GameObject* first = handler->FrontStencil();
    Transform* hips = player->boneRoots[0];
    // A copy taken before the run, since the hips move with the fall.
    const Vec3 standing = hips->position();
    scene.Tap();
    ASSERT_TRUE(RunUntil(scene, [&] { return scene.events().Count("OnLose") > 0; }));
    EXPECT_EQ(scene.events().Count("OnLose"), 1);
    EXPECT_EQ(handler->FrontStencil(), first) << "the failed wall stays in front";
    EXPECT_EQ(handler->totalStencilsPassed, 0);
    EXPECT_FALSE(player->C1Animator()->enabled()) << "the character fell";

    // Scaled by the frame rate, 180 frames or 90, so both tiers get the same time to fall.
    scene.RunFrames(3 * GetParam().frameRate);  // three seconds
    const Vec3 lying = hips->position();
    EXPECT_GT(lying.y, 0.0f) << "fell through the floor";
    EXPECT_LT(lying.y, 0.5f) << "still up";
    EXPECT_LT(lying.z, standing.z) << "pushed back, away from the wall";
    for (Rigidbody* body : player->RagdollRigidbodies()) {
        // Bodies switched off in the hierarchy take no part in the fall, so their height means
        // nothing.
        if (!body->gameObject()->activeInHierarchy()) continue;
        EXPECT_GT(body->transform().position().y, -0.05f) << body->gameObject()->name();
    }
}

// At 60 frames a second a frame lasts 0.0167 s, less than the 0.02 s step, so some frames run no
// physics. At 30 it lasts 0.0333 s against 0.0325 s, so a second step falls due about every 39
// frames.
INSTANTIATE_TEST_SUITE_P(Tiers, TierStepsTest,
                         ::testing::Values(Tier{DeviceQuality::HIGH, 0.02f, 60},
                                           Tier{DeviceQuality::MEDIUM, 0.0325f, 30}),
                         [](const auto& info) {
                             // Names each run after its tier instead of an index, so a failure
                             // tells which one broke.
                             return std::string(DeviceQualityName(info.param.quality));
                         });

}  // namespace
}  // namespace pp
