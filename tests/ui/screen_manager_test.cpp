/*
 * Drives the ScreenManager through starts, wins, losses and panel toggles, and checks the flow
 * state it reports. Panels are counting doubles, so a test can also see how often a show hook ran.
 * The fixture builds the hub, fills the screen slots and runs one frame before a test begins;
 * tests then raise LevelManager events or call the Show methods directly. The last test builds a
 * bare hub of its own to see what happens when required screens are absent.
 */
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "scoring/ManagersFixture.h"
#include "ui/ScreenDoubles.h"
#include "ui/TapToPlay.h"

namespace pp::testing {
namespace {

class ScreenManagerTest : public ManagersTest {
  protected:
    void SetUp() override {
        ManagersTest::SetUp();
        // The slots are filled inside the callback, ahead of the first frame, because the manager
        // checks for its required screens once frames run.
        MakeHub([this] {
            auto add = [this](const char* name) {
                return engine->CreateGameObject(name)->AddComponent<CountingScreen>();
            };
            // A typed pointer is kept for the doubles whose show count or object the tests read.
            screens->settingsScreen = settings = add("Settings");
            screens->reviveScreen = revive = add("Revive");
            screens->multiplierScreen = multiplier = add("Multiplier");
            screens->shopScreen = shop = add("Shop");
            screens->bonusLevelScreen = add("Bonus");
            screens->modalsScreen = add("Modals");
            screens->skinsScreen = add("Skins");
            // Authored hidden: the reset never touches the skins panel.
            screens->skinsScreen->gameObject()->SetActive(false);
        });
        Frames(1);
    }
    ScreenFlowState State() const { return screens->CurrentState(); }
    // The two flags are written after LevelFinished and before OnLose is raised by hand, so the
    // handlers of that event see these values whatever LevelFinished left there.
    void Lose(bool showRevive, bool shownRevive) {
        levelManager->LevelFinished(false);
        levelManager->showRevive = showRevive;
        levelManager->shownRevive = shownRevive;
        levelManager->OnLose.Raise();
    }
    void Win(bool showMultiplier) {
        levelManager->LevelFinished(true);
        levelManager->showMultiplier = showMultiplier;
        levelManager->OnWin.Raise();
    }
    CountingScreen* settings = nullptr;
    CountingScreen* revive = nullptr;
    CountingScreen* multiplier = nullptr;
    CountingScreen* shop = nullptr;
};

TEST_F(ScreenManagerTest, StartScreenThenTheFirstTapStartsTheRun) {
    EXPECT_EQ(State(), ScreenFlowState::Start);
    auto* animator = screens->startLevelScreen->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->currentState(), "TapToPlay");
    int started = 0;
    levelManager->OnLevelStarted.Add([&] { ++started; });
    Frames(3);
    EXPECT_FALSE(levelManager->IsLevelStarted());

    Tap();
    EXPECT_TRUE(levelManager->IsLevelStarted());
    EXPECT_EQ(State(), ScreenFlowState::Running);
    // A tap during the run must not raise OnLevelStarted again.
    Tap();
    EXPECT_EQ(started, 1);
}

TEST_F(ScreenManagerTest, LevelChangeShowsTheStartScreenAgain) {
    levelManager->StartLevel();
    levelManager->OnLevelChanged.Raise();
    EXPECT_EQ(State(), ScreenFlowState::Start);
}

TEST_F(ScreenManagerTest, WinWithoutGemsOrWithoutVideoGoesStraightToTheWinScreen) {
    levelManager->StartLevel();
    Win(true);  // a video is ready but no gem was collected
    EXPECT_EQ(State(), ScreenFlowState::Win);
    EXPECT_EQ(multiplier->shows, 0);

    // The level change brings back the start state before the opposite case: gems collected, no
    // video.
    levelManager->OnLevelChanged.Raise();
    gems->IncreaseGems(3, false);
    Win(false);
    EXPECT_EQ(State(), ScreenFlowState::Win);
}

TEST_F(ScreenManagerTest, WinWithGemsAndAVideoOpensTheMultiplierWithALeaderboard) {
    levelManager->StartLevel();
    gems->IncreaseGems(3, false);
    Win(true);
    EXPECT_EQ(State(), ScreenFlowState::Multiplier);
    EXPECT_EQ(multiplier->shows, 1);
    // The leaderboard must have its 30 entries by the time the multiplier is open, with no frame
    // run since the win.
    EXPECT_EQ(leaderboard->currentEntries.size(), 30u);
    screens->ShowWinScreen();
    EXPECT_EQ(State(), ScreenFlowState::Win);
}

TEST_F(ScreenManagerTest, LoseOffersTheReviveOnlyOnce) {
    levelManager->StartLevel();
    Lose(true, false);
    EXPECT_EQ(State(), ScreenFlowState::Revive);
    // Clears the revive panel and marks the run as started again without a level change, as the
    // second loss must fall in the same level.
    screens->ResetUI();
    levelManager->SetIsLevelStarted(true);
    Lose(true, true);
    EXPECT_EQ(State(), ScreenFlowState::Lose);
    auto* animator = engine->Find("LoseScreen")->GetComponent<Animator>();
    EXPECT_EQ(animator->currentState(), "ShowLevelFailed");
    levelManager->OnLevelChanged.Raise();  // the lose screen leaves with its own animation
    EXPECT_EQ(animator->currentState(), "LevelFailed");
}

TEST_F(ScreenManagerTest, SettingsTwiceReturnsToTheStartScreen) {
    screens->ShowSettingsScreen();
    EXPECT_EQ(State(), ScreenFlowState::Settings);
    EXPECT_FALSE(screens->startLevelScreen->gameObject()->activeSelf());
    screens->ShowSettingsScreen();
    EXPECT_EQ(State(), ScreenFlowState::Start);
    // Closing went through ShowScreen(settings, false), which still calls the hook.
    EXPECT_EQ(settings->shows, 2);
}

TEST_F(ScreenManagerTest, ShopHidesTheStartScreenWithoutItsRemoveHookAndTogglesBack) {
    auto* start = screens->startLevelScreen;
    screens->ShowShopScreen();
    EXPECT_EQ(State(), ScreenFlowState::Shop);
    EXPECT_FALSE(start->gameObject()->activeSelf());
    // Showing the start screen is enough to close the shop; no second ShowShopScreen is needed.
    screens->ShowStartLevelScreen();
    EXPECT_EQ(State(), ScreenFlowState::Start);
    EXPECT_FALSE(shop->gameObject()->activeSelf());
}

TEST_F(ScreenManagerTest, ReviveToggleCallsTheHookBothWays) {
    screens->ShowReviveScreen();
    screens->ShowReviveScreen();
    // Both the opening and the closing call count, so two shows go with a panel that ends up
    // hidden.
    EXPECT_EQ(revive->shows, 2);
    EXPECT_FALSE(revive->gameObject()->activeSelf());
}

TEST(ScreenManagerSetupTest, MissingRequiredScreensIsLoggedAndShowsNothing) {
    Prefs::Install(PrefsStore::OpenInMemory());
    Engine engine;
    GameObject* hubObject = engine.CreateGameObject("Hub");
    auto* screens = hubObject->AddComponent<ScreenManager>();
    auto* start = engine.CreateGameObject("Start")->AddComponent<CountingStartScreen>();
    // A start screen alone is not enough: the manager logs the error, stays in None and does not
    // show even the screen it has.
    screens->startLevelScreen = start;
    ScopedLogCapture log;
    engine.RunFrames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "You should provide all required screens on the MenuManager"));
    EXPECT_EQ(screens->CurrentState(), ScreenFlowState::None);
    EXPECT_EQ(start->shows, 0);
}

}  // namespace
}  // namespace pp::testing
