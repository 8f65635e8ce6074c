/*
 * Runs the game hub inside a loaded scene and checks what EndLevel leaves in the wallet, the save,
 * the screens and the analytics. A typical test stores a level index in Prefs, loads the scene,
 * sets gems, multiplier or video state by hand, and then ends the level. That order matters: the
 * load reads the stored index, and EndLevel settles whatever gems and offers it finds at that
 * moment. The later tests step frames to drive the demo runner, the finish line and the moving
 * props, with 60 frames making one second.
 */
#include "game/GameManager.h"

#include <gtest/gtest.h>

#include "game/BonusLevelManager.h"
#include "game/Level.h"
#include "game/LevelManager.h"
#include "gameplay/DemoFinishLine.h"
#include "gameplay/DemoPlayer.h"
#include "gameplay/MovingForward.h"
#include "gameplay/Player.h"
#include "gameplay/StencilHandler.h"
#include "obstacles/GemsManager.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "platform/scene/Time.h"
#include "platform/sdk/ScriptedSdkBackend.h"
#include "scoring/ScoreBehaviour.h"
#include "scoring/ScoreManager.h"
#include "support/GameSceneFixture.h"
#include "ui/Screen.h"
#include "ui/ScreenManager.h"

namespace pp {
namespace {

using Progression = ScriptedSdkBackend::Progression;

// The index has to be stored before the load, because the scene picks its level from it. The run
// is already on when this returns, so tests call EndLevel straight after it without a tap.
void LoadAt(GameScene& scene, int index) {
    Prefs::SetInt("KEY_CURRENT_LEVEL", index);
    scene.LoadAndStart();
}

TEST(GameManagerDefaults, ConstructionValues) {
    // Built outside a scene, so these are the values of the class itself, before a scene's setup
    // can change them.
    GameManager gm;
    EXPECT_EQ(gm.bonusColors.size(), 10u);
    EXPECT_FLOAT_EQ(gm.speedMultiplier, 1.0f);
    EXPECT_EQ(gm.amountOfStencilsForRevive, 3);
    EXPECT_FLOAT_EQ(gm.feverSpeedMultiplier, 1.75f);
    EXPECT_FLOAT_EQ(gm.bonusSpeedMultiplier, 0.0f);
    EXPECT_FALSE(gm.isEndOfLevelLevel);
    EXPECT_FALSE(gm.deactivateFever);
}

TEST(GameManagerDefaults, BonusColoursAreKeptAtTen) {
    GameManager gm;
    {
        // The block ends this capture before the loop below opens its own.
        ScopedLogCapture log;
        gm.OnValidate();
        EXPECT_TRUE(log.entries().empty());
    }
    for (size_t size : {3u, 12u}) {
        ScopedLogCapture log;
        // Three colours are too few and twelve too many; both must come back as ten. The log
        // capture is new on each pass, so the warning for the first size cannot satisfy the check
        // for the second.
        gm.bonusColors.assign(size, Color{0, 0, 0, 1});
        gm.OnValidate();
        EXPECT_EQ(gm.bonusColors.size(), 10u);
        EXPECT_TRUE(
            log.Contains(LogLevel::Warning, "There are 10 multipliers so keep this at 10!"));
    }
}

TEST_F(GameSceneFixture, HubHoldsEveryManagerOfTheScene) {
    scene.Load();
    GameManager& gm = scene.hub();
    EXPECT_NE(gm.ScreenManager(), nullptr);
    EXPECT_NE(gm.LevelManager(), nullptr);
    EXPECT_NE(gm.GemsManager(), nullptr);
    EXPECT_NE(gm.PreferencesManager(), nullptr);
    EXPECT_NE(gm.HapticsManager(), nullptr);
    EXPECT_NE(gm.AnalyticsManager(), nullptr);
    EXPECT_NE(gm.ScoreManager(), nullptr);
    EXPECT_NE(gm.FeverManager(), nullptr);
    EXPECT_NE(gm.StencilManager(), nullptr);
    EXPECT_NE(gm.ModalManager(), nullptr);
    EXPECT_NE(gm.StatisticsManager(), nullptr);
    EXPECT_NE(gm.ObjectivesManager(), nullptr);
    EXPECT_NE(gm.SkinsManager(), nullptr);
    EXPECT_NE(gm.BonusLevelManager(), nullptr);
    EXPECT_NE(gm.EnvironmentManager(), nullptr);
    EXPECT_NE(gm.LeaderboardManager(), nullptr);
}

// Counts the physics steps the scene runs.
class StepCounter : public Cloneable<StepCounter> {
  public:
    int steps = 0;

  protected:
    void FixedUpdate() override { ++steps; }
};

// The walls move in the physics step: at one step per 60 Hz frame they move every frame, never
// twice in one and never not at all.
TEST_F(GameSceneFixture, TheSceneStepsItsPhysicsOncePerSixtiethOfASecond) {
    scene.Load();
    EXPECT_EQ(Time::fixedDeltaTime(), 1.0f / 60.0f);
    auto* counter = scene.engine().CreateGameObject("Counter")->AddComponent<StepCounter>();
    // Two seconds of frames. At a step of 1/60 s they give 120 steps; a step of 1/50 s would give
    // only 100, and some frames would pass without the walls moving.
    scene.RunFrames(120);
    EXPECT_EQ(counter->steps, 120);
}

TEST_F(GameSceneFixture, ProgressionEventsCarryTheLevelIndex) {
    LoadAt(scene, 12);
    scene.hub().EndLevel(false);
    EXPECT_EQ(scene.sdk().progressions,
              (std::vector<Progression>{{ProgressionStatus::Start, "12"},
                                        {ProgressionStatus::Fail, "12"}}));
    // The loss stopped the run, so it is marked as started again by hand instead of reloading. The
    // index is still 12, because a lost level does not move the save on.
    scene.levelManager().SetIsLevelStarted(true);
    scene.hub().EndLevel(true);
    EXPECT_EQ(scene.sdk().progressions.back(), (Progression{ProgressionStatus::Complete, "12"}));
}

TEST_F(GameSceneFixture, RegularLevelsEndWithGatesAndBonusLevelsDoNot) {
    LoadAt(scene, 3);
    EXPECT_TRUE(scene.hub().isEndOfLevelLevel);
    EXPECT_FALSE(scene.hub().deactivateFever);
}

TEST(GameManagerLevelChanged, TwoCharacterPoseUsesTheDoubleJudgingLine) {
    struct Case {
        PlayerMode pose;
        float offset;
    };
    for (Case c : {Case{PlayerMode::Double_hand_stand, 0.9f}, Case{PlayerMode::Kick, 0.3f}}) {
        // The offsets go in through the setup callback, so they are in place before the level is
        // chosen. They differ on purpose: failOffset then tells which of the two was taken, 0.9
        // for the two-character pose and 0.3 for the single one.
        GameScene scene([](GameManager&) {
            StencilHandler* handler = FindObjectOfType<StencilHandler>();
            handler->singleActorFailOffset = 0.3f;
            handler->doubleActorFailOffset = 0.9f;
        });
        Prefs::SetInt("KEY_CURRENT_LEVEL", 3);
        // This flag together with LatestPoseUsed fixes the pose of the next level, so both are
        // stored before Load. The assertion on playerMode below confirms the pose took effect
        // before the offset is judged.
        Prefs::SetInt("HAS_UNLOCKED_NEW_POSE", 1);
        Prefs::SetInt("LatestPoseUsed", static_cast<int>(c.pose));
        scene.Load();
        scene.RunFrames(1);
        ASSERT_EQ(scene.level()->playerMode, c.pose);
        EXPECT_FLOAT_EQ(scene.stencilHandler()->failOffset, c.offset);
        ASSERT_NE(scene.player(), nullptr);
        EXPECT_EQ(scene.player()->playerMode, c.pose);  // InitPlayer ran for the level's move
    }
}

// --- gems at the end of a level ---

struct EndGems : ::testing::Test {
    // The game's scene, with the screen that makes the multiplier offer.
    GameScene scene;
    // Leaves the wallet at 112: 100 from the save plus 12 picked up in the run. Pickups count at
    // once, so the end of the level only has to add what the gates multiply on top. The saved 100
    // must be stored before the load to be part of the total.
    void SetUp() override {
        Prefs::SetInt("KEY_TOTAL_GEMS", 100);
        LoadAt(scene, 1);
        scene.hub().GemsManager()->IncreaseGems(12, false);  // collected during the run
        ASSERT_EQ(scene.hub().GemsManager()->TotalGems(), 112);
        scene.level()->currentBonusMultiplier = 5;  // four gates passed
    }
    int Total() { return scene.hub().GemsManager()->TotalGems(); }
};

TEST_F(EndGems, WonWithoutTheMultiplierScreenMultipliesTheLevelGems) {
    int gained = 0;
    // Added after SetUp, so the pickup of 12 is not counted. The settlement raises the total from
    // 112 to 148, and those 36 gems must be announced as one gain.
    scene.hub().GemsManager()->OnGemsGained.Add([&] { ++gained; });
    scene.hub().EndLevel(true);
    EXPECT_EQ(Total(), 148);  // 100 + 12 × 4
    EXPECT_EQ(gained, 1);
    EXPECT_EQ(Prefs::GetInt("KEY_TOTAL_GEMS"), 148);
    EXPECT_FALSE(scene.levelManager().showMultiplier);
}

TEST_F(EndGems, LevelMultiplierAppliesOnTop) {
    scene.levelManager().multiplier = 2;
    scene.hub().EndLevel(true);
    // Only the level's gems are multiplied, by four for the gates and by two for the level
    // manager: 100 + 96 = 196. The 100 from earlier levels stays as it was.
    EXPECT_EQ(Total(), 100 + 12 * 4 * 2);
}

TEST_F(EndGems, MultiplierScreenLeavesTheTotalForLater) {
    // The ready video is what turns the offer on. The same win without it pays 148 at once; here
    // the total waits at 112 while showMultiplier is set.
    scene.sdk().SetRewardedVideoReady(true);
    scene.hub().EndLevel(true);
    EXPECT_TRUE(scene.levelManager().showMultiplier);
    EXPECT_EQ(Total(), 112);
}

// Without the screen the offer cannot be made: a ready video does not keep the gates' multiple
// from the wallet.
TEST(GameManagerEndGems, WithoutAMultiplierScreenAReadyVideoStillMultiplies) {
    GameScene scene{[](GameManager& gm) { gm.managers.screens->multiplierScreen = nullptr; }};
    Prefs::SetInt("KEY_TOTAL_GEMS", 100);
    LoadAt(scene, 1);
    ASSERT_EQ(scene.hub().ScreenManager()->multiplierScreen, nullptr);
    scene.hub().GemsManager()->IncreaseGems(12, false);
    scene.level()->currentBonusMultiplier = 5;
    // With the video ready, the missing screen is the only thing left that can hold the offer
    // back, so a total of 148 shows that the screen itself is checked.
    scene.sdk().SetRewardedVideoReady(true);
    scene.hub().EndLevel(true);
    EXPECT_EQ(scene.hub().GemsManager()->TotalGems(), 148);
    EXPECT_EQ(Prefs::GetInt("KEY_TOTAL_GEMS"), 148);
}

TEST_F(EndGems, MultiplierAlreadyDealtWithIsNotAskedAgain) {
    scene.sdk().SetRewardedVideoReady(true);
    // The state once the offer has been dealt with: shown, and no longer pending. The video stays
    // ready, so only shownMultiplier keeps EndLevel from offering again.
    scene.levelManager().shownMultiplier = true;
    scene.levelManager().showMultiplier = false;
    scene.hub().EndLevel(true);
    EXPECT_EQ(Total(), 148);
    // The gems are settled: the offer is not made again on top of them.
    EXPECT_FALSE(scene.levelManager().showMultiplier);
    EXPECT_EQ(scene.hub().ScreenManager()->CurrentState(), ScreenFlowState::Win);
}

TEST_F(EndGems, LostLevelKeepsTheCollectedGemsAsTheyAre) {
    // The gate multiplier is still 5 here, but a loss ignores it: the 12 gems count once and the
    // total stays at 112 instead of 148.
    scene.hub().EndLevel(false);
    EXPECT_EQ(Total(), 112);
}

// EndLevel settles the bonus offer, the gems and the analytics before the level manager closes
// the level: all of it is visible when the run-stopped flag goes out.
TEST(GameManagerEndLevel, OfferGemsAndAnalyticsPrecedeLevelFinished) {
    for (bool won : {true, false}) {
        GameScene scene([](GameManager& gm) { gm.BonusLevelManager()->bonusLevelFrequency = 5; });
        Prefs::SetInt("KEY_TOTAL_GEMS", 100);
        LoadAt(scene, 5);
        scene.hub().GemsManager()->IncreaseGems(12, false);
        scene.level()->currentBonusMultiplier = 5;
        LevelManager& lm = scene.levelManager();

        // Starting values that no expected result shares, so a listener that never ran cannot
        // pass. bonusStored starts at -2 because -1 already means that the key was never written.
        bool looked = false;
        int total = -1;
        int bonusStored = -2;
        std::vector<Progression> progressions;
        // Looks from inside the event, since reading after EndLevel returns would show the final
        // state and say nothing about order. It is added after LoadAt, so the start of the run
        // does not trigger it.
        lm.OnIsLevelStartedChange.Add([&](bool) {
            looked = true;
            total = scene.hub().GemsManager()->TotalGems();
            bonusStored = Prefs::HasKey("showBonusLevel") ? Prefs::GetInt("showBonusLevel") : -1;
            progressions = scene.sdk().progressions;
        });
        scene.hub().EndLevel(won);

        ASSERT_TRUE(looked) << "won " << won;
        EXPECT_EQ(total, won ? 100 + 12 * 4 : 112) << "won " << won;
        EXPECT_EQ(bonusStored, won ? 0 : -1) << "won " << won;  // due at 5, no video
        ASSERT_FALSE(progressions.empty());
        EXPECT_EQ(progressions.back(),
                  (Progression{won ? ProgressionStatus::Complete : ProgressionStatus::Fail, "5"}));
    }
}

TEST(GameManagerBonusGems, WonBonusLevelAddsFiftyOnTop) {
    GameScene scene;
    Prefs::SetInt("showBonusLevel", 1);
    LoadAt(scene, 6);
    ASSERT_TRUE(scene.level()->isBonusLevel);
    scene.hub().GemsManager()->IncreaseGems(7, false);
    // Already holds the 7 gems picked up, so the difference afterwards is the flat 50 alone.
    const int before = scene.hub().GemsManager()->TotalGems();
    scene.hub().EndLevel(true);
    // No gates on a bonus level: the gate multiplier stays 1.
    EXPECT_EQ(scene.hub().GemsManager()->TotalGems(), before + 50);
}

// --- bonus level due ---

TEST(GameManagerBonusDue, FallsOnPositiveMultiplesOfTheFrequency) {
    struct Case {
        int level;
        int frequency;
        bool won;
        bool video;
        int stored;  // -1: never written
    };
    // Levels 5, 10 and 15 are due at a frequency of 5. Level 0 is not positive, level 6 is no
    // multiple, and a frequency of 0 makes no level due; these write nothing, and neither does a
    // loss at level 5. A win that is due without a ready video still writes, but stores 0.
    for (Case c :
         {Case{5, 5, true, true, 1}, Case{10, 5, true, true, 1}, Case{15, 5, true, true, 1},
          Case{0, 5, true, true, -1}, Case{6, 5, true, true, -1}, Case{5, 0, true, true, -1},
          Case{5, 5, false, true, -1}, Case{5, 5, true, false, 0}}) {
        GameScene scene(
            [&](GameManager& gm) { gm.BonusLevelManager()->bonusLevelFrequency = c.frequency; });
        LoadAt(scene, c.level);
        scene.sdk().SetRewardedVideoReady(c.video);
        scene.hub().EndLevel(c.won);
        const int stored = Prefs::HasKey("showBonusLevel") ? Prefs::GetInt("showBonusLevel") : -1;
        EXPECT_EQ(stored, c.stored) << "level " << c.level << " frequency " << c.frequency
                                    << " won " << c.won << " video " << c.video;
    }
}

TEST_F(GameSceneFixture, BonusOfferIsMadeOncePerScene) {
    LoadAt(scene, 5);
    scene.sdk().SetRewardedVideoReady(true);
    // Marks the offer as already made in this scene. Without this line, the win at level 5 with a
    // ready video would store 1, as in the table above.
    scene.levelManager().shownBonusLevel = true;
    scene.hub().EndLevel(true);
    EXPECT_FALSE(Prefs::HasKey("showBonusLevel"));
}

TEST(BonusLevelManagerDue, Table) {
    BonusLevelManager bonus;
    bonus.bonusLevelFrequency = 5;
    for (int level : {5, 10, 15, 500})
        EXPECT_TRUE(bonus.IsBonusLevelIndex(level)) << level;
    // Both 0 and -5 leave no remainder when divided by 5, so the remainder alone is not enough:
    // the level must also be above zero.
    for (int level : {0, 1, 4, 6, 11, -5})
        EXPECT_FALSE(bonus.IsBonusLevelIndex(level)) << level;
    // A zero frequency has to be caught before the remainder is taken, since an integer remainder
    // by zero is undefined in C++.
    bonus.bonusLevelFrequency = 0;
    for (int level : {0, 5, 10})
        EXPECT_FALSE(bonus.IsBonusLevelIndex(level)) << level;
    EXPECT_EQ(bonus.GetBonusLevel(), nullptr);  // no templates: none drawn
}

// --- the demo runner and the moving props ---

TEST_F(GameSceneFixture, MovingForwardOnlyMovesDuringTheRun) {
    scene.Load();
    GameObject* prop = scene.engine().CreateGameObject("Prop");
    prop->AddComponent<MovingForward>()->speed = 3;
    prop->transform().SetPosition({0, 0, 10});
    scene.RunFrames(30);
    EXPECT_FLOAT_EQ(prop->transform().position().z, 10.0f);

    scene.Tap();  // the run is on from the first of these two frames
    // With the two frames of the tap this makes 60, or one second. At speed 3 the prop goes from z
    // 10 to z 7, so its motion runs toward negative z.
    scene.RunFrames(58);
    EXPECT_NEAR(prop->transform().position().z, 10.0f - 3.0f, 1e-3f);

    scene.levelManager().LevelFinished(false);
    const float atEnd = prop->transform().position().z;
    scene.RunFrames(30);
    EXPECT_FLOAT_EQ(prop->transform().position().z, atEnd);
}

TEST_F(GameSceneFixture, DemoFinishLineWinsOnlyForThePlayer) {
    LoadAt(scene, 0);
    GameObject* line = scene.engine().CreateGameObject("FinishLine");
    auto* finish = line->AddComponent<DemoFinishLine>();
    GameObject* other = scene.engine().CreateGameObject("Ball");
    // Calls the handler directly, without physics. An untagged object and a null one must both be
    // ignored; only the object tagged "Player" wins and moves the saved level from 0 to 1.
    finish->OnObjectEntered(other);
    finish->OnObjectEntered(nullptr);
    EXPECT_EQ(scene.events().Count("OnWin"), 0);
    finish->OnObjectEntered(scene.engine().FindWithTag("Player"));
    EXPECT_EQ(scene.events().Count("OnWin"), 1);
    EXPECT_EQ(Prefs::GetInt("KEY_CURRENT_LEVEL"), 1);
}

// The same through the physics: a body tagged "Player" sliding into the line's trigger wins.
TEST_F(GameSceneFixture, DemoFinishLineTriggerWinsTheLevel) {
    LoadAt(scene, 0);
    GameObject* line = scene.engine().CreateGameObject("FinishLine");
    // In the runner's lane only, clear of the character's own body.
    line->transform().SetPosition({1.5f, 1, 3});
    auto* trigger = line->AddComponent<BoxCollider>();
    trigger->size = {1, 2, 0.5f};
    trigger->isTrigger = true;
    line->AddComponent<DemoFinishLine>();

    GameObject* runner = scene.engine().CreateGameObject("Runner");
    runner->SetTag("Player");
    // Beside the character: its ragdoll bodies are solid.
    runner->transform().SetPosition({1.5f, 1, 0});
    runner->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    auto* body = runner->AddComponent<Rigidbody>();
    // Gravity would pull the body down during the run; without it the body stays at height 1,
    // inside the trigger's span from 0 to 2.
    body->useGravity = false;
    body->SetVelocity({0, 0, 6});

    // The body's front starts at z 0.25 and the trigger's near face is at 2.75. At 6 units per
    // second the gap of 2.5 takes about 25 frames: after 15 the front is only at 1.75, and after
    // 60 it is well past the line.
    scene.RunFrames(15);  // a quarter of a second: not there yet
    EXPECT_EQ(scene.events().Count("OnWin"), 0);
    scene.RunFrames(45);
    EXPECT_EQ(scene.events().Count("OnWin"), 1);
}

// The character's body parts all carry the player's tag: the line they cross together wins the
// level once, not once per part.
TEST_F(GameSceneFixture, DemoFinishLineCrossedByTheWholeBodyWinsOnce) {
    LoadAt(scene, 0);
    GameObject* line = scene.engine().CreateGameObject("FinishLine");
    line->transform().SetPosition({0, 1, 3});
    auto* trigger = line->AddComponent<BoxCollider>();
    // Wide and tall enough for several body parts to enter within the same two frames, which is
    // the case that could raise more than one win.
    trigger->size = {4, 2, 0.5f};
    trigger->isTrigger = true;
    line->AddComponent<DemoFinishLine>();
    scene.RunFrames(2);
    EXPECT_EQ(scene.events().Count("OnWin"), 1);
    EXPECT_EQ(Prefs::GetInt("KEY_CURRENT_LEVEL"), 1);
}

TEST_F(GameSceneFixture, DemoPlayerRunsWhileTheFingerIsDownAndComesBack) {
    scene.Load();
    GameObject* runner = scene.engine().CreateGameObject("DemoRunner");
    runner->transform().SetPosition({0, 0, 2});
    runner->AddComponent<DemoPlayer>();
    // Lets the component run once, so that it takes its present place, z 2, as the one to return
    // to.
    scene.RunFrames(1);

    // Pressed and not released: the finger counts as held until PointerUp below.
    Input::PointerDown({540, 960});
    scene.RunFrames(1);  // this tap starts the run
    // Position and score are read after the frame that starts the run, so whatever that frame
    // added stays out of the one-second measurement: about 4 units and 5 points.
    const float startZ = runner->transform().position().z;
    const float startScore = scene.hub().ScoreManager()->Score()->GetScore();
    scene.RunFrames(60);  // finger held
    EXPECT_NEAR(runner->transform().position().z - startZ, 4.0f, 0.1f);
    EXPECT_NEAR(scene.hub().ScoreManager()->Score()->GetScore() - startScore, 5.0f, 0.2f);

    Input::PointerUp({540, 960});
    // Gives the release one frame to be noticed before the resting position is read.
    scene.RunFrames(1);
    const float released = runner->transform().position().z;
    scene.RunFrames(30);
    EXPECT_FLOAT_EQ(runner->transform().position().z, released);

    scene.levelManager().OnLevelChanged.Raise();
    EXPECT_EQ(runner->transform().position(), (Vec3{0, 0, 2}));
}

// Built inside the scene start, the demo runner sees a level change before it first runs: it
// stays where it was put instead of jumping to the origin.
TEST_F(GameSceneFixture, DemoPlayerStaysPutOnALevelChangeBeforeItFirstRuns) {
    scene.Load();
    scene.RunFrames(1);
    GameObject* runner = scene.engine().CreateGameObject("DemoRunner");
    runner->transform().SetPosition({1, 0, 2});
    runner->AddComponent<DemoPlayer>();
    scene.levelManager().OnLevelChanged.Raise();  // woken, not yet run
    EXPECT_EQ(runner->transform().position(), (Vec3{1, 0, 2}));
    scene.RunFrames(1);
    // The first frame has now recorded z 2 as the starting place. Moving the runner to z 9 shows
    // that the next level change really brings it back, where an unmoved runner would pass either
    // way.
    runner->transform().SetPosition({1, 0, 9});
    scene.levelManager().OnLevelChanged.Raise();
    EXPECT_EQ(runner->transform().position(), (Vec3{1, 0, 2}));
}

}  // namespace
}  // namespace pp
