/*
 * Checks when an interstitial is requested, where the level flow asks for one, and when cross
 * promotion is visible. A request needs a hub to supply the current level, a level above the
 * onboarding level copied by InitAdsManager, and an SDK that reports an interstitial ready. Tests
 * therefore set the configuration before InitAdsManager, then act and count the scripted SDK's
 * requests.
 */
#include <gtest/gtest.h>

#include <vector>

#include "services/ABTestManager.h"
#include "services/AdManager.h"
#include "services/PublisherSdk.h"
#include "services/ServicesFixture.h"

namespace pp::testing {
namespace {

using AdManagerTest = ServicesTest;

struct InterstitialCase {
    int onBoardingLevel;
    int currentLevel;
    bool ready;
    // The expected outcome, not an input.
    bool shown;
};

TEST_F(AdManagerTest, InterstitialOnlyPastOnboardingAndWhenReady) {
    // The level must be strictly greater than the onboarding level: 3 against 3 is refused and 4
    // against 3 is shown. With -1 even level 0 qualifies.
    const std::vector<InterstitialCase> cases = {
        {0, 0, true, false},  // the first level never shows one
        {0, 1, true, true},  {0, 1, false, false}, {3, 3, true, false},
        {3, 4, true, true},  {5, 2, true, false},  {-1, 0, true, true},
    };
    MakeHub();
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "onBoardingLevel " << c.onBoardingLevel << ", level "
                                          << c.currentLevel << ", ready " << c.ready);
        ABTestManager::currentAdsConfig.onBoardingLevel = c.onBoardingLevel;
        AdManager::InitAdsManager();  // copies the config in force
        levelManager->SetCurrentLevel(c.currentLevel);
        sdk->SetInterstitialReady(c.ready);
        // The SDK lives through the whole table and its counter keeps growing, so each row
        // compares against its own starting count.
        const int before = sdk->interstitialRequests;
        int completions = 0;
        AdManager::ShowInterstitial([&] { ++completions; });
        EXPECT_EQ(sdk->interstitialRequests - before, c.shown ? 1 : 0);
        // A skipped interstitial never calls back.
        EXPECT_EQ(completions, c.shown ? 1 : 0);
    }
}

TEST_F(AdManagerTest, UsesTheConfigCopiedAtInitNotALaterChange) {
    MakeHub(1);
    sdk->SetInterstitialReady(true);
    // Level 1 is above the copied 0 and gets its interstitial; the 5 set on the next line would
    // have refused it.
    AdManager::InitAdsManager();                          // onBoardingLevel 0 in force
    ABTestManager::currentAdsConfig.onBoardingLevel = 5;  // not copied until the next scene
    AdManager::ShowInterstitial();
    EXPECT_EQ(sdk->interstitialRequests, 1);
}

TEST_F(AdManagerTest, NoHubMeansNoInterstitial) {
    // Ready is switched on so that the absent hub is the only thing left to stop the request.
    sdk->SetInterstitialReady(true);
    AdManager::ShowInterstitial();
    EXPECT_EQ(sdk->interstitialRequests, 0);
}

enum class LevelStep { WonFinish, LostFinish, Next, Restart };

struct FlowCase {
    bool fsBeforeWinScreen;
    LevelStep step;
    // How many requests the step should cause, starting from a fresh SDK.
    int requests;
};

// Where the level flow asks for an interstitial: at the end of a level with FsBeforeWinScreen,
// else on the way to the next level; always on a restart.
TEST_F(AdManagerTest, LevelFlowAsksForInterstitialsPerFsBeforeWinScreen) {
    const std::vector<FlowCase> cases = {
        {false, LevelStep::WonFinish, 0}, {false, LevelStep::LostFinish, 0},
        {false, LevelStep::Next, 1},      {false, LevelStep::Restart, 1},
        {true, LevelStep::WonFinish, 1},  {true, LevelStep::LostFinish, 1},
        {true, LevelStep::Next, 0},       {true, LevelStep::Restart, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "FsBeforeWinScreen " << c.fsBeforeWinScreen
                                          << ", step " << static_cast<int>(c.step));
        // GoogleTest sets the fixture up once per test, not per row. Doing it by hand gives each
        // row a new engine, a request count of zero and default settings, so one step's level
        // change cannot leak into the next.
        TearDown();
        SetUp();
        // Level 2 is above the default onboarding level of 0, so the level check never hides a
        // request.
        MakeHub(2);
        // Has to follow SetUp, which resets the remote settings.
        ABTestManager::remoteAb.FsBeforeWinScreen = c.fsBeforeWinScreen;
        AdManager::InitAdsManager();
        sdk->SetInterstitialReady(true);
        switch (c.step) {
            case LevelStep::WonFinish:
                levelManager->LevelFinished(true);
                break;
            case LevelStep::LostFinish:
                levelManager->LevelFinished(false);
                break;
            case LevelStep::Next:
                levelManager->NextLevel();
                break;
            case LevelStep::Restart:
                levelManager->RestartLevel();
                break;
        }
        EXPECT_EQ(sdk->interstitialRequests, c.requests);
    }
}

TEST_F(AdManagerTest, InitAdsManagerOrderAndCrossPromoSwitch) {
    AdManager::InitAdsManager();
    // The SDK records its calls in order, so this fails on a swapped call as well as on a missing
    // or extra one.
    const std::vector<std::string> expected = {"DisplayBanner", "DisplayCrossPromo",
                                               "ShowConsentBanner"};
    EXPECT_EQ(sdk->calls, expected);

    struct Case {
        bool remoteCrossPromo;
        bool show;
        bool visible;
    };
    // All four combinations: the promotion is visible only when both the remote switch and the
    // caller say so.
    for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false},
                         Case{false, false, false}}) {
        SCOPED_TRACE(::testing::Message()
                     << "CrossPromo " << c.remoteCrossPromo << ", show " << c.show);
        ABTestManager::remoteAb.CrossPromo = c.remoteCrossPromo;
        // Starts from the opposite of the expected state, so a call that does nothing fails the
        // row.
        sdk->crossPromoVisible = !c.visible;
        AdManager::SetShowCrossPromo(c.show);
        EXPECT_EQ(sdk->crossPromoVisible, c.visible);
    }
}

}  // namespace
}  // namespace pp::testing
