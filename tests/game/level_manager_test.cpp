/*
 * Drives a level through its whole life in a loaded GameScene: scene start, tap to run, win or
 * loss, then next level or restart. Tests seed Prefs and the remoteAb switches, load the scene,
 * and run one frame before looking, because the start events go out in that first frame. The index
 * lives in two places, the stored KEY_CURRENT_LEVEL and the level manager's memory, and many
 * checks are about which of them moves and when. Ordering is tested by subscribing snapshot
 * callbacks to the events and comparing what each one saw. The last part skips the run and applies
 * hand-built ChangeableElement tables to one object.
 */
#include "game/LevelManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameManager.h"
#include "game/Level.h"
#include "gameplay/Stencil.h"
#include "gameplay/StencilHandler.h"
#include "obstacles/GemsManager.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "platform/sdk/ScriptedSdkBackend.h"
#include "services/ABTestManager.h"
#include "support/GameSceneFixture.h"

namespace pp {
namespace {

using Events = std::vector<std::string>;

// The recorded events add up until cleared, so the list after the tap repeats the four start
// events and adds two. Comparing whole vectors fails on a missing, extra or reordered event alike.
TEST_F(GameSceneFixture, OneSceneRaisesTheLevelEventsInOrder) {
    scene.Load();
    scene.RunFrames(1);
    EXPECT_EQ(scene.events().events(), (Events{"OnGetCurrentLevel", "OnLevelLoaded",
                                               "OnLevelChanged", "OnLevelManagerInitialized"}));
    EXPECT_FALSE(scene.levelManager().IsLevelStarted());

    scene.Tap();
    EXPECT_EQ(scene.events().events(), (Events{"OnGetCurrentLevel", "OnLevelLoaded",
                                               "OnLevelChanged", "OnLevelManagerInitialized",
                                               "OnIsLevelStartedChange(true)", "OnLevelStarted"}));
    EXPECT_TRUE(scene.levelManager().IsLevelStarted());

    // A second tap does not start the run again.
    scene.Tap();
    EXPECT_EQ(scene.events().Count("OnLevelStarted"), 1);

    // Clearing first leaves only what the loss raises. The started flag drops before OnLose, so an
    // OnLose handler already sees the level as stopped.
    scene.events().Clear();
    scene.hub().EndLevel(false);
    EXPECT_EQ(scene.events().events(), (Events{"OnIsLevelStartedChange(false)", "OnLose"}));
    EXPECT_FALSE(scene.levelManager().IsLevelStarted());
}

// What the scene start has done by the time each of its events goes out: the index first, then
// the default pose (before the level object reads its pose), the level object and the scene
// changes, and only after the level manager's last event the gem total.
TEST(LevelManagerInit, EachEventSeesExactlyTheStepsBeforeIt) {
    GameScene scene([](GameManager& gm) { gm.LevelManager()->defaultPose = PlayerMode::Kick; });
    Prefs::SetInt("KEY_CURRENT_LEVEL", 12);
    Prefs::SetInt("KEY_TOTAL_GEMS", 40);
    scene.Load();
    LevelManager& lm = scene.levelManager();
    GemsManager& gems = *scene.hub().GemsManager();
    GameObject* track = scene.engine().Find("Track");
    ASSERT_NE(track, nullptr);
    MeshRenderer& trackRenderer = *track->GetComponent<MeshRenderer>();
    // A copy taken before the first frame, while the level's scene changes have not yet been
    // applied. The trackChanged snapshots compare against it, so it must be read before RunFrames.
    const Color unchanged = trackRenderer.material().color();

    // One snapshot of the scene per event. The fields cover the start steps in turn, so a step
    // that moves across an event changes exactly one column of the expected table.
    struct Seen {
        std::string event;
        int level;
        bool defaultPoseUnlocked;
        int levelPose;  // -1: no level object yet
        bool trackChanged;
        int gems;
    };
    std::vector<Seen> seen;
    // Builds one callback per event. The name is captured by value because the parameter is gone
    // by the time the event fires; the rest is captured by reference so that each call reads the
    // state of that moment. Level::Instance() is asked again each time, since it is still null at
    // the first event.
    auto look = [&](const char* event) {
        return [&, event] {
            const Level* level = Level::Instance();
            seen.push_back({event, lm.CurrentLevel(),
                            PlayerModeUtils::ModeIsUnlocked(PlayerMode::Kick),
                            level ? static_cast<int>(level->playerMode) : -1,
                            !(trackRenderer.material().color() == unchanged), gems.TotalGems()});
        };
    };
    // Subscribing after Load is early enough, because all four events are raised in the first
    // frame.
    lm.OnGetCurrentLevel.Add(look("OnGetCurrentLevel"));
    lm.OnLevelLoaded.Add(look("OnLevelLoaded"));
    lm.OnLevelChanged.Add(look("OnLevelChanged"));
    // This event belongs to the class and not to one manager, so the subscription is not tied to
    // this scene. The callback refers to locals of this test and must be removed by its token
    // before they go out of scope.
    const EventToken initialized =
        LevelManager::OnLevelManagerInitialized.Add(look("OnLevelManagerInitialized"));
    scene.RunFrames(1);
    LevelManager::OnLevelManagerInitialized.Remove(initialized);

    const int kick = static_cast<int>(PlayerMode::Kick);
    // The step between the first two rows is the big one: pose unlock, level object and track
    // colour all happen there. Gems read 0 in every row although 40 is stored, which shows that
    // the total loads after the last event.
    const std::vector<Seen> expected = {
        {"OnGetCurrentLevel", 12, false, -1, false, 0},
        {"OnLevelLoaded", 12, true, kick, true, 0},
        {"OnLevelChanged", 12, true, kick, true, 0},
        {"OnLevelManagerInitialized", 12, true, kick, true, 0},
    };
    // Has to stop the test on a mismatch, since the loop below indexes seen by the size of
    // expected.
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const Seen& s = seen[i];
        const Seen& e = expected[i];
        EXPECT_EQ(s.event, e.event);
        EXPECT_EQ(s.level, e.level) << e.event;
        EXPECT_EQ(s.defaultPoseUnlocked, e.defaultPoseUnlocked) << e.event;
        EXPECT_EQ(s.levelPose, e.levelPose) << e.event;
        EXPECT_EQ(s.trackChanged, e.trackChanged) << e.event;
        EXPECT_EQ(s.gems, e.gems) << e.event;
    }
    EXPECT_EQ(gems.TotalGems(), 40);  // the hub loads the gems once the level manager is done
}

// No index is stored here, so the manager reads 0, and index 0 plays the demo level instead of an
// entry of the regular table.
TEST_F(GameSceneFixture, FreshInstallPlaysTheDemoLevelUnderTheLevelParent) {
    scene.Load();
    scene.RunFrames(1);
    LevelManager& lm = scene.levelManager();
    EXPECT_EQ(lm.CurrentLevel(), 0);
    ASSERT_NE(scene.level(), nullptr);
    EXPECT_TRUE(scene.level()->isDemo);
    EXPECT_EQ(scene.level()->gameObject()->name(), lm.demoLevel->name());
    EXPECT_EQ(scene.level()->transform().parent(), &lm.LevelParent());
    EXPECT_EQ(lm.LevelParent().gameObject()->name(), "---------- LEVEL ----------");
    // The default pose is unlocked before any level asks for a pose.
    EXPECT_EQ(Prefs::GetInt("PlayerMode-" + PlayerModeUtils::ModeName(lm.defaultPose)), 1);
    EXPECT_EQ(scene.level()->playerMode, lm.defaultPose);
}

TEST_F(GameSceneFixture, LevelIndexPicksTheRegularLevelModuloTheTable) {
    Prefs::SetInt("KEY_CURRENT_LEVEL", 1);
    scene.Load();
    scene.RunFrames(1);
    LevelManager& lm = scene.levelManager();
    // The wrap check below needs at least two entries: with one, size + 1 would map to entry 0 and
    // levels[1] would not exist.
    ASSERT_GE(lm.levels.size(), 2u);
    EXPECT_EQ(lm.CurrentLevel(), 1);
    EXPECT_EQ(lm.GetCurrentLevelControl(), lm.levels[1]);
    EXPECT_EQ(scene.level()->gameObject()->name(), lm.levels[1]->name());

    // With n levels, (n + 1) modulo n is 1. For -1 a plain C++ remainder would stay -1, so the
    // lookup has to wrap negatives upwards to reach the last entry, n - 1.
    lm.SetCurrentLevel(static_cast<int>(lm.levels.size()) + 1);
    EXPECT_EQ(lm.GetCurrentLevelControl(), lm.levels[1]);
    lm.SetCurrentLevel(-1);  // a hand-edited save still maps into the table
    EXPECT_EQ(lm.GetCurrentLevelControl(), lm.levels.back());
}

TEST_F(GameSceneFixture, TimeSinceStartCountsOnlyDuringTheRun) {
    scene.Load();
    scene.RunFrames(10);
    EXPECT_FLOAT_EQ(scene.levelManager().TimeSinceLevelStarted(), 0.0f);
    scene.Tap();  // started in the first of the two frames
    // One frame is left over from the tap, and 59 more make 60 frames for 1.0 second, a step of
    // 1/60 s. The tolerance of 0.001 is far below one frame, so counting a single frame too many
    // or too few fails.
    scene.RunFrames(59);
    EXPECT_NEAR(scene.levelManager().TimeSinceLevelStarted(), 1.0f, 1e-3f);
    scene.levelManager().LevelFinished(false);
    // The clock freezes at the end of the run and is not reset, so the final time can still be
    // read 30 frames later.
    const float atEnd = scene.levelManager().TimeSinceLevelStarted();
    scene.RunFrames(30);
    EXPECT_FLOAT_EQ(scene.levelManager().TimeSinceLevelStarted(), atEnd);
}

TEST_F(GameSceneFixture, WinStoresTheNextIndexAndLossKeepsIt) {
    Prefs::SetInt("KEY_CURRENT_LEVEL", 3);
    scene.LoadAndStart();
    scene.hub().EndLevel(false);
    EXPECT_EQ(Prefs::GetInt("KEY_CURRENT_LEVEL"), 3);

    // The loss cleared the started flag, so it is set again before the same scene is ended a
    // second time, now with a win.
    scene.levelManager().SetIsLevelStarted(true);
    scene.hub().EndLevel(true);
    EXPECT_EQ(Prefs::GetInt("KEY_CURRENT_LEVEL"), 4);
    EXPECT_EQ(scene.levelManager().CurrentLevel(), 3);  // memory moves only with NextLevel
}

TEST_F(GameSceneFixture, WinClearsTheJustWonPoseAndCountsTheLevel) {
    Prefs::SetInt("KEY_CURRENT_LEVEL", 2);
    Prefs::SetInt("HAS_UNLOCKED_NEW_POSE", 1);
    scene.LoadAndStart();
    scene.hub().EndLevel(true);
    // The fallback of -1 tells a stored 0 from a missing key: the win must write 0, not merely
    // leave the key absent.
    EXPECT_EQ(Prefs::GetInt("HAS_UNLOCKED_NEW_POSE", -1), 0);
    EXPECT_EQ(Prefs::GetInt("NUMBER_OF_LEVELS_REACHED"), 1);
}

TEST(LevelManagerForcedLevel, ForcedIndexIgnoresTheStoreButAWinStoresItsSuccessor) {
    GameScene scene([](GameManager& gm) {
        gm.LevelManager()->forceCurrentLevel = true;
        gm.LevelManager()->currentLevelForced = 7;
    });
    Prefs::SetInt("KEY_CURRENT_LEVEL", 2);
    scene.LoadAndStart();
    EXPECT_EQ(scene.levelManager().CurrentLevel(), 7);
    scene.hub().EndLevel(true);
    // The successor comes from the index being played, 7 + 1 = 8. Had it come from the stored 2,
    // the result would be 3.
    EXPECT_EQ(Prefs::GetInt("KEY_CURRENT_LEVEL"), 8);
}

TEST_F(GameSceneFixture, NextLevelReloadsTheSceneAtTheStoredIndex) {
    Prefs::SetInt("KEY_CURRENT_LEVEL", 2);
    scene.LoadAndStart();
    // Kept only to compare addresses after the reload. It must not be dereferenced then, because
    // the scene it belonged to has been replaced.
    GameManager* firstHub = &scene.hub();
    scene.hub().EndLevel(true);
    scene.events().Clear();
    scene.levelManager().NextLevel();
    // NextLevel only asks for the reload. The start events of the new scene are therefore absent
    // until frames run, while the index in memory has already moved from 2 to 3.
    EXPECT_EQ(scene.events().events(), (Events{"OnNextLevel"}));
    EXPECT_EQ(scene.levelManager().CurrentLevel(), 3);

    scene.RunFrames(2);  // reload at the end of the first frame, Starts in the second
    EXPECT_NE(&scene.hub(), firstHub);
    // The number is unchanged but its source is not: the reloaded scene starts from the stored
    // index, which the win had already set to 3.
    EXPECT_EQ(scene.levelManager().CurrentLevel(), 3);
    EXPECT_FALSE(scene.levelManager().IsLevelStarted());
    EXPECT_EQ(scene.engine().activeSceneName(), "MainScene");
    EXPECT_EQ(scene.events().events(), (Events{"OnNextLevel", "OnGetCurrentLevel", "OnLevelLoaded",
                                               "OnLevelChanged", "OnLevelManagerInitialized"}));
    // Exactly one level object in the new scene.
    EXPECT_EQ(scene.levelManager().LevelParent().childCount(), 1);
}

TEST_F(GameSceneFixture, RestartAfterALossReplaysTheSameIndex) {
    Prefs::SetInt("KEY_CURRENT_LEVEL", 4);
    scene.LoadAndStart();
    scene.hub().EndLevel(false);
    // The first start also raised OnLevelChanged, so without this the count at the end would
    // include it.
    scene.events().Clear();
    scene.levelManager().RestartLevel();
    EXPECT_EQ(scene.events().events(), (Events{"OnRestartLevel"}));
    scene.RunFrames(2);
    EXPECT_EQ(scene.levelManager().CurrentLevel(), 4);
    EXPECT_EQ(scene.events().Count("OnLevelChanged"), 1);
}

TEST_F(GameSceneFixture, InterstitialsFollowTheEndOfLevelSwitch) {
    Prefs::SetInt("KEY_CURRENT_LEVEL", 3);
    scene.sdk().SetInterstitialReady(true);
    scene.LoadAndStart();
    scene.hub().EndLevel(true);
    // Taken after the win, so that only a request made by NextLevel itself can raise the count by
    // one.
    const int afterWin = scene.sdk().interstitialRequests;
    scene.levelManager().NextLevel();
    EXPECT_EQ(scene.sdk().interstitialRequests, afterWin + 1);  // on next level, by default
}

TEST_F(GameSceneFixture, InterstitialBeforeTheWinScreenWhenSwitchedOn) {
    Prefs::SetInt("KEY_CURRENT_LEVEL", 3);
    ABTestManager::remoteAb.FsBeforeWinScreen = true;
    scene.sdk().SetInterstitialReady(true);
    scene.LoadAndStart();
    const int before = scene.sdk().interstitialRequests;
    // With the switch on, the request comes while the level is being finished, on a loss as well
    // as on a win. NextLevel then adds none, so the player does not get two in a row.
    scene.levelManager().LevelFinished(false);
    EXPECT_GT(scene.sdk().interstitialRequests, before);
    const int afterEnd = scene.sdk().interstitialRequests;
    scene.levelManager().NextLevel();
    EXPECT_EQ(scene.sdk().interstitialRequests, afterEnd);
}

// NextLevel and RestartLevel raise their event before anything moves, then the index (next
// only), then the interstitial: on restart always, on next only when none came before the win
// screen.
TEST(LevelManagerMoveOn, EventFirstThenIndexThenInterstitial) {
    struct Case {
        bool next;
        bool interstitialBeforeWinScreen;
        int interstitials;
        int indexAfter;
    };
    // No level is finished in these cases, so the 0 in the second row shows that NextLevel goes by
    // the switch alone and not by whether an interstitial was really shown. Restart ignores the
    // switch and keeps index 3; next moves from 3 to 4.
    for (Case c : {Case{true, false, 1, 4}, Case{true, true, 0, 4}, Case{false, false, 1, 3},
                   Case{false, true, 1, 3}}) {
        GameScene scene;
        ABTestManager::remoteAb.FsBeforeWinScreen = c.interstitialBeforeWinScreen;
        Prefs::SetInt("KEY_CURRENT_LEVEL", 3);
        scene.sdk().SetInterstitialReady(true);
        scene.LoadAndStart();
        LevelManager& lm = scene.levelManager();
        const int before = scene.sdk().interstitialRequests;
        // Starting at -1, a value neither check accepts, makes the test fail if the event never
        // fires.
        int indexAtEvent = -1;
        int interstitialsAtEvent = -1;
        // Runs inside the event. It must still see index 3 and no new request, which proves that
        // the event goes out before the index moves and before the interstitial.
        auto look = [&] {
            indexAtEvent = lm.CurrentLevel();
            interstitialsAtEvent = scene.sdk().interstitialRequests - before;
        };
        lm.OnNextLevel.Add(look);
        lm.OnRestartLevel.Add(look);
        if (c.next)
            lm.NextLevel();
        else
            lm.RestartLevel();
        const std::string what = std::string(c.next ? "next" : "restart") +
                                 (c.interstitialBeforeWinScreen ? ", ad before win screen" : "");
        EXPECT_EQ(indexAtEvent, 3) << what;
        EXPECT_EQ(interstitialsAtEvent, 0) << what;
        EXPECT_EQ(lm.CurrentLevel(), c.indexAfter) << what;
        EXPECT_EQ(scene.sdk().interstitialRequests - before, c.interstitials) << what;
    }
}

TEST_F(GameSceneFixture, StartHidesTheCrossPromotion) {
    scene.Load();
    scene.RunFrames(1);
    EXPECT_TRUE(scene.sdk().crossPromoVisible);  // shown when the ads start with the scene
    scene.Tap();
    EXPECT_FALSE(scene.sdk().crossPromoVisible);
}

// Walls passed = walls of the level − walls still queued. Walls still queued are the ones the
// stencil handler placed; extra list entries stand for walls already behind the player.
void SetPassedWalls(GameScene& scene, int passed) {
    // Only the length and the non-null entries matter, so the first wall is repeated. With 4 walls
    // queued and passed = 3 the list gets 7 entries, and 7 - 4 gives 3. The scene must be started
    // and have a stencil handler, which callers check first.
    Level* level = scene.level();
    // A failed ASSERT returns from this helper only; the calling test carries on with the level's
    // own wall list.
    ASSERT_FALSE(level->Stencils().empty());
    std::vector<Stencil*> walls(
        scene.stencilHandler()->Stencils().size() + static_cast<size_t>(passed),
        level->Stencils().front());
    level->SetStencils(walls);
}

// A template missing from the level was never placed: it counts neither as passed nor waiting,
// so the revive is not offered a wall early.
TEST(LevelManagerRevive, AMissingWallTemplateIsNotCountedAsPassed) {
    GameScene scene;
    Prefs::SetInt("KEY_CURRENT_LEVEL", 3);
    scene.LoadAndStart();
    ASSERT_NE(scene.stencilHandler(), nullptr);
    Level* level = scene.level();
    const size_t queued = scene.stencilHandler()->Stencils().size();
    ASSERT_GT(queued, 0u);
    // Counting the null entry would give queued + 3 walls, hence 3 passed, just enough for an
    // offer. Leaving it out gives 2, one short.
    std::vector<Stencil*> walls(queued + 2, level->Stencils().front());  // two passed
    walls.push_back(nullptr);                                            // one never placed
    level->SetStencils(walls);
    // With a video ready, the number of passed walls is the only thing left that can withhold the
    // revive.
    scene.sdk().SetRewardedVideoReady(true);
    scene.hub().EndLevel(false);
    EXPECT_FALSE(scene.levelManager().showRevive);
}

TEST(LevelManagerRevive, OfferedOnlyFromThreePassedWallsWithAVideo) {
    struct Case {
        int passed;
        bool video;
        bool offered;
    };
    // Two and three passed walls sit on either side of the threshold, and the third row repeats
    // three walls without a video, so each condition is shown to be needed on its own.
    for (Case c : {Case{2, true, false}, Case{3, true, true}, Case{3, false, false},
                   Case{5, true, true}, Case{0, true, false}}) {
        GameScene scene;
        Prefs::SetInt("KEY_CURRENT_LEVEL", 3);
        scene.LoadAndStart();
        ASSERT_NE(scene.stencilHandler(), nullptr);
        ASSERT_FALSE(scene.stencilHandler()->Stencils().empty());
        SetPassedWalls(scene, c.passed);
        scene.sdk().SetRewardedVideoReady(c.video);
        scene.hub().EndLevel(false);
        EXPECT_EQ(scene.levelManager().showRevive, c.offered)
            << c.passed << " passed, video " << c.video;
        // The multiplier depends on the video alone, whatever the number of walls passed.
        EXPECT_EQ(scene.levelManager().showMultiplier, c.video);
    }
}

// LevelFinished decides both offers and shows the early interstitial before the run stops, and
// does the win's bookkeeping after the run stops but before OnWin goes out.
TEST(LevelManagerFinish, OffersFirstThenTheFlagThenBookkeepingThenTheEvent) {
    // What a handler can observe at each event raised by LevelFinished. The offers and the
    // interstitial are set up to come true, so a false in the first row would mean they were
    // decided too late.
    struct Seen {
        std::string event;
        bool showMultiplier;
        bool showRevive;
        bool interstitial;
        bool started;
        int justWonPose;
        int levelsReached;
    };
    for (bool won : {true, false}) {
        GameScene scene;
        // Makes the interstitial part of finishing the level. With the switch off it would wait
        // for NextLevel, and the interstitial column would stay false.
        ABTestManager::remoteAb.FsBeforeWinScreen = true;
        Prefs::SetInt("KEY_CURRENT_LEVEL", 3);
        // Seeded with 1 so that the moment the win clears it can be seen; a loss must leave it at
        // 1.
        Prefs::SetInt("HAS_UNLOCKED_NEW_POSE", 1);
        scene.sdk().SetInterstitialReady(true);
        scene.LoadAndStart();
        ASSERT_NE(scene.stencilHandler(), nullptr);
        SetPassedWalls(scene, 3);
        scene.sdk().SetRewardedVideoReady(true);
        LevelManager& lm = scene.levelManager();
        // Baseline after the start, so that requests made while loading are not taken for the one
        // made by LevelFinished.
        const int interstitials = scene.sdk().interstitialRequests;

        std::vector<Seen> seen;
        auto look = [&](const char* event) {
            seen.push_back({event, lm.showMultiplier, lm.showRevive,
                            scene.sdk().interstitialRequests > interstitials, lm.IsLevelStarted(),
                            Prefs::GetInt("HAS_UNLOCKED_NEW_POSE", -1),
                            Prefs::GetInt("NUMBER_OF_LEVELS_REACHED", 0)});
        };
        lm.OnIsLevelStartedChange.Add([&](bool) { look("OnIsLevelStartedChange"); });
        lm.OnWin.Add([&] { look("OnWin"); });
        lm.OnLose.Add([&] { look("OnLose"); });
        lm.LevelFinished(won);

        // In the first row the run has stopped, but the pose flag is still 1 and no level is
        // counted, whatever the outcome. Only a win changes the last two columns, and it does so
        // before OnWin, so its handlers can rely on the new values.
        const std::vector<Seen> expected = {
            {"OnIsLevelStartedChange", true, true, true, false, 1, 0},
            {won ? "OnWin" : "OnLose", true, true, true, false, won ? 0 : 1, won ? 1 : 0},
        };
        ASSERT_EQ(seen.size(), expected.size()) << "won " << won;
        for (size_t i = 0; i < expected.size(); ++i) {
            const Seen& s = seen[i];
            const Seen& e = expected[i];
            EXPECT_EQ(s.event, e.event);
            EXPECT_EQ(s.showMultiplier, e.showMultiplier) << e.event;
            EXPECT_EQ(s.showRevive, e.showRevive) << e.event;
            EXPECT_EQ(s.interstitial, e.interstitial) << e.event;
            EXPECT_EQ(s.started, e.started) << e.event;
            EXPECT_EQ(s.justWonPose, e.justWonPose) << e.event;
            EXPECT_EQ(s.levelsReached, e.levelsReached) << e.event;
        }
    }
}

TEST_F(GameSceneFixture, BonusLevelFlagIsStoredAtOnce) {
    scene.Load();
    scene.levelManager().SetShowBonusLevel(true);
    EXPECT_EQ(Prefs::GetInt("showBonusLevel"), 1);
    scene.levelManager().SetShowBonusLevel(false);
    // The fallback of -1 proves that false is written as 0 and that the key is not simply missing.
    EXPECT_EQ(Prefs::GetInt("showBonusLevel", -1), 0);
}

TEST_F(GameSceneFixture, CurrentPoseFollowsTheRemoteSwitchAndAJustWonPose) {
    scene.Load();
    LevelManager& lm = scene.levelManager();
    lm.defaultPose = PlayerMode::Simple_flip;

    PlayerModeUtils::ModeLock(PlayerMode::Kick, true);
    PlayerModeUtils::ModeLock(PlayerMode::Squat, true);
    // While this switch is on, CurrentPose answers with the level's default pose. It is turned off
    // again because the checks below need the stored and the chosen poses to count.
    ABTestManager::remoteAb.NewEnvironments = true;
    EXPECT_EQ(lm.CurrentPose(), PlayerMode::Simple_flip);
    ABTestManager::remoteAb.NewEnvironments = false;

    lm.SetCurrentPose(PlayerMode::Kick);
    EXPECT_EQ(Prefs::GetInt("LatestPoseUsed"), static_cast<int>(PlayerMode::Kick));
    // The flag makes CurrentPose return the stored latest pose, Kick. A stored number that is no
    // valid move falls back to defaultPose instead of being cast blindly.
    Prefs::SetInt("HAS_UNLOCKED_NEW_POSE", 1);
    EXPECT_EQ(lm.CurrentPose(), PlayerMode::Kick);
    Prefs::SetInt("LatestPoseUsed", 99);  // no such move
    EXPECT_EQ(lm.CurrentPose(), PlayerMode::Simple_flip);

    // No pose just won: the same index and unlocked set always give the same pose.
    Prefs::SetInt("HAS_UNLOCKED_NEW_POSE", 0);
    lm.SetCurrentLevel(12);
    // The choice must be repeatable, since code asking twice during one level has to get the same
    // pose both times.
    const PlayerMode first = lm.CurrentPose();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(lm.CurrentPose(), first);
}

// A pose just won with no latest pose stored yet (a save from before poses were stored) plays
// the level's default pose, and that is no damage to warn about.
TEST_F(GameSceneFixture, AJustWonPoseWithNoStoredPosePlaysTheDefaultPose) {
    scene.Load();
    LevelManager& lm = scene.levelManager();
    lm.defaultPose = PlayerMode::Squat;
    Prefs::SetInt("HAS_UNLOCKED_NEW_POSE", 1);
    // One capture spans both halves, so the check for no warning has to come before 99 is stored.
    // Both halves play Squat; only the warning tells a missing pose from a damaged one.
    ScopedLogCapture log;
    EXPECT_EQ(lm.CurrentPose(), PlayerMode::Squat);
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "Stored pose"));
    Prefs::SetInt("LatestPoseUsed", 99);
    EXPECT_EQ(lm.CurrentPose(), PlayerMode::Squat);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Stored pose"));
}

// --- per-level scene changes ---

TEST(LevelManagerSceneChanges, TrackColourFollowsTheLevelData) {
    // Each call builds a fresh scene, so no colour carries over from the index before. The lambda
    // returns a value and ASSERT works only in void functions, hence the EXPECT and the fallback
    // colour when the track is missing.
    auto trackColour = [](int index) {
        GameScene scene;
        Prefs::SetInt("KEY_CURRENT_LEVEL", index);
        scene.Load();
        scene.RunFrames(1);
        GameObject* track = scene.engine().Find("Track");
        EXPECT_NE(track, nullptr);
        return track ? track->GetComponent<MeshRenderer>()->material().color() : Color{};
    };
    const Color first = trackColour(3);
    // 33 modulo 30 is 3. The unequal pairs below guard against a track that has the same colour at
    // every level, which would pass this check too.
    EXPECT_EQ(trackColour(33), first);  // the table cycles every 30 levels
    EXPECT_NE(trackColour(12), first);
    EXPECT_NE(trackColour(12), trackColour(25));
}

// One object with a renderer in a loaded scene, on which a single ChangeableElement is applied at
// a chosen level. No frame runs after Load, so the changes seen come from the direct call in
// Apply.
struct ChangeFixture : ::testing::Test {
    GameScene scene;
    GameObject* target = nullptr;
    // Held by the fixture so that a test can tell a change to this shared material from a change
    // to the renderer's own one.
    MaterialRef shared = std::make_shared<Material>("Shared");

    void SetUp() override {
        scene.Load();
        target = scene.engine().CreateGameObject("Changeable");
        target->AddComponent<MeshRenderer>(nullptr, shared);
        // The render settings are global, so fog is put into a known state. Fog found on
        // afterwards was switched on by the element under test.
        RenderSettings::Get().fog = false;
    }
    // The base table: red from level 0, green from 10, blue from 20. Entry i of each change list
    // belongs to entry i of changeAtLevel. Tests alter the returned copy.
    ChangeableElement Element() {
        ChangeableElement e;
        e.gameObject = target;
        e.changeAtLevel = {0, 10, 20};
        e.changeColorTo = {Color{1, 0, 0, 1}, Color{0, 1, 0, 1}, Color{0, 0, 1, 1}};
        return e;
    }
    // Replaces the whole element list, so nothing else configured in the scene interferes. The
    // level must be set before SetChangeableElements, which picks the step by the current index.
    // The returned colour is that of the renderer's own material.
    Color Apply(ChangeableElement e, int level) {
        LevelManager& lm = scene.levelManager();
        lm.changeableElements = {std::move(e)};
        lm.SetCurrentLevel(level);
        lm.SetChangeableElements();
        return target->GetComponent<MeshRenderer>()->material().color();
    }
};

TEST_F(ChangeFixture, ColourFollowsTheStepTable) {
    // The last step whose level has been reached wins: 9 is still in step 0, 10 is exactly the
    // start of step 1, and 25 lies past the last entry and stays on step 2.
    EXPECT_EQ(Apply(Element(), 9), (Color{1, 0, 0, 1}));
    EXPECT_EQ(Apply(Element(), 10), (Color{0, 1, 0, 1}));
    EXPECT_EQ(Apply(Element(), 25), (Color{0, 0, 1, 1}));
    // Only the renderer's own material changed.
    EXPECT_EQ(shared->color(), (Color{1, 1, 1, 1}));
}

TEST_F(ChangeFixture, CyclingRepeatsTheSteps) {
    ChangeableElement e = Element();
    e.changeAtLevel = {0, 5, 12};
    e.cycleChanges = true;
    // The last entry, 12, is the cycle length: 17 modulo 12 is 5, which is step 1, and 24 modulo
    // 12 is 0, which is step 0. Without cycling both levels would be past 12 and give blue.
    EXPECT_EQ(Apply(e, 17), (Color{0, 1, 0, 1}));
    EXPECT_EQ(Apply(e, 24), (Color{1, 0, 0, 1}));
}

TEST_F(ChangeFixture, SharedMaterialIsRecolouredWhenAsked) {
    ChangeableElement e = Element();
    e.changeSharedMaterial = true;
    // Level 12 is in step 1, so green is written into the shared material itself and would show on
    // every renderer using it.
    Apply(e, 12);
    EXPECT_EQ(shared->color(), (Color{0, 1, 0, 1}));
}

TEST_F(ChangeFixture, MaterialAndReplacementObjectApplyAtTheStep) {
    ChangeableElement e = Element();
    // Without colours only the material and the replacement object act. Their lists have two
    // entries for three steps, and level 11 selects entry 1, the last one both of them have.
    e.changeColorTo.clear();
    auto second = std::make_shared<Material>("Second");
    e.changeMaterialTo = {nullptr, second};
    GameObject* replacement = scene.engine().CreatePrototype("Replacement");
    e.changeGameObjectTo = {nullptr, replacement};
    // Moved away from the origin so that the replacement taking over the position can be told from
    // one left at a default place.
    target->transform().SetPosition({1, 2, 3});
    Apply(e, 11);
    ASSERT_NE(target->GetComponent<MeshRenderer>()->sharedMaterial(), nullptr);
    EXPECT_EQ(target->GetComponent<MeshRenderer>()->sharedMaterial()->name(), "Second");
    // The replaced object is switched off, not destroyed, so target can still be used here.
    EXPECT_FALSE(target->activeSelf());
    GameObject* made = scene.engine().Find("Replacement");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->transform().position(), (Vec3{1, 2, 3}));
}

TEST_F(ChangeFixture, FogFollowsStepZeroEvenWhenNothingMatched) {
    ChangeableElement e = Element();
    // Level 5 lies below the first entry, so no step matches. Colour and object stay as they are,
    // yet the fog still takes entry 0.
    e.changeAtLevel = {30, 40};
    e.fog = true;
    e.changeFog = {FogParams{true, Color{0.2f, 0.3f, 0.4f, 1}, FogMode::Linear},
                   FogParams{false, Color{}, FogMode::Exponential}};
    const Color before = target->GetComponent<MeshRenderer>()->material().color();
    EXPECT_EQ(Apply(e, 5), before);  // no colour change
    EXPECT_TRUE(RenderSettings::Get().fog);
    EXPECT_EQ(RenderSettings::Get().fogMode, FogMode::Linear);
    EXPECT_EQ(RenderSettings::Get().fogColor, (Color{0.2f, 0.3f, 0.4f, 1}));
    EXPECT_TRUE(target->activeSelf());

    // Level 45 is past 40 and selects step 1, whose fog entry switches off what the first call had
    // switched on.
    Apply(e, 45);
    EXPECT_FALSE(RenderSettings::Get().fog);
    EXPECT_EQ(RenderSettings::Get().fogMode, FogMode::Exponential);
}

TEST_F(ChangeFixture, ElementWithoutFogLeavesTheSceneFogAlone) {
    ChangeableElement e = Element();
    // Element() does not set the fog flag, and without it the list is ignored. The entry asks for
    // fog on, so applying it by mistake would show against the false set in SetUp.
    e.changeFog = {FogParams{true, Color{}, FogMode::Linear}};
    Apply(e, 5);
    EXPECT_FALSE(RenderSettings::Get().fog);
}

}  // namespace
}  // namespace pp
