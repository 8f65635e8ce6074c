/*
 * Checks what the analytics manager reports when a level starts, restarts or moves on, and when a
 * caller sends its own event. Apart from the provider list, the tests build a hub first, then
 * drive levelManager or call the manager directly, and read the outcome from the lists that sdk
 * recorded. The enabled flag must be chosen while the hub is being built, because the manager's
 * subscriptions depend on it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/Level.h"
#include "services/AnalyticsManager.h"
#include "services/ServicesFixture.h"

namespace pp::testing {
namespace {

class AnalyticsManagerTest : public ServicesTest {
  protected:
    // Returns the manager that the hub holds. The pointer is picked up inside the MakeHub
    // callback, so it stays null if the callback does not run.
    AnalyticsManager* MakeHubWithAnalytics(int level, bool enabled = true) {
        AnalyticsManager* analytics = nullptr;
        MakeHub(level, [&](GameObject*) {
            analytics = hub->managers.analytics;
            // Set here and not after MakeHub returns: a manager that was disabled during the build
            // gains no subscription when the flag is turned on later.
            analytics->analyticsEnabled = enabled;
        });
        return analytics;
    }
};

TEST_F(AnalyticsManagerTest, ProvidersInTheirOrder) {
    const std::vector<AnalyticsTarget> expected = {
        AnalyticsTarget::Attribution, AnalyticsTarget::PublisherAnalytics,
        AnalyticsTarget::GameplayAnalytics, AnalyticsTarget::ProductAnalytics,
        AnalyticsTarget::AppUsageAnalytics};
    EXPECT_EQ(AnalyticsManager().analyticsProviders(), expected);
}

TEST_F(AnalyticsManagerTest, StartAndNextLevelReportTheLevelJustPlayed) {
    AnalyticsManager* analytics = MakeHubWithAnalytics(3);
    levelManager->StartLevel();
    EXPECT_EQ(sdk->gamesStarted, std::vector<std::string>{"3"});

    // The three values come back below as the collided count, the lost obstacle's name and the
    // passed count, in that order.
    analytics->NotifyCollisionEvents({2, "Stencil_7", 5});
    levelManager->NextLevel();
    // An assertion, not an expectation, because the next line indexes the list and would read past
    // the end of an empty one.
    ASSERT_EQ(sdk->gamesFinished.size(), 1u);
    const auto& f = sdk->gamesFinished[0];
    EXPECT_TRUE(f.levelComplete);
    EXPECT_FLOAT_EQ(f.score, 3.0f);  // raised before the index moves on
    const SdkProperties expected = {{"droppableCollidedCount", 2},
                                    {"obstacleLostName", "Stencil_7"},
                                    {"obstaclePassedCount", 5},
                                    {"levelEndMultiplier", 1},
                                    {"bonusLevel", false}};
    EXPECT_EQ(f.properties, expected);
}

TEST_F(AnalyticsManagerTest, RestartReportsNotCompleteWithTheSameIndex) {
    MakeHubWithAnalytics(6);
    levelManager->RestartLevel();
    ASSERT_EQ(sdk->gamesFinished.size(), 1u);
    EXPECT_FALSE(sdk->gamesFinished[0].levelComplete);
    EXPECT_FLOAT_EQ(sdk->gamesFinished[0].score, 6.0f);
}

TEST_F(AnalyticsManagerTest, GameEventsReadTheRunningLevel) {
    AnalyticsManager* analytics = MakeHubWithAnalytics(2);
    GameObject* levelObject = engine->CreateGameObject("Level");
    // The object stays inactive while its fields are filled, so they are in place before
    // SetActive(true) wakes the component.
    levelObject->SetActive(false);
    Level* level = levelObject->AddComponent<Level>();
    level->playingEndLevel = true;
    level->currentBonusMultiplier = 4;
    levelObject->SetActive(true);
    ASSERT_EQ(Level::Instance(), level);

    const auto events = analytics->GetGameEvents();
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[3].first, "levelEndMultiplier");
    EXPECT_EQ(events[3].second, SdkValue(level->CurrentBonusMultiplier()));
    EXPECT_EQ(events[4].second, SdkValue(true));
}

TEST_F(AnalyticsManagerTest, DisabledSubscribesToNothingAndSendsNothing) {
    AnalyticsManager* analytics = MakeHubWithAnalytics(4, false);
    levelManager->StartLevel();
    levelManager->RestartLevel();
    analytics->TrackCustomEvent("anything", {{"a", 1}});
    analytics->analyticsEnabled = true;  // too late: no subscription was made
    levelManager->RestartLevel();
    EXPECT_TRUE(sdk->gamesStarted.empty());
    EXPECT_TRUE(sdk->gamesFinished.empty());
    EXPECT_TRUE(sdk->customEvents.empty());
}

TEST_F(AnalyticsManagerTest, CustomEventGoesToEveryProvider) {
    AnalyticsManager* analytics = MakeHubWithAnalytics(0);
    analytics->TrackCustomEvent("shop_open", {{"gems", 120}});
    ASSERT_EQ(sdk->customEvents.size(), 1u);
    EXPECT_EQ(sdk->customEvents[0].name, "shop_open");
    EXPECT_EQ(sdk->customEvents[0].targets, analytics->analyticsProviders());
}

}  // namespace
}  // namespace pp::testing
