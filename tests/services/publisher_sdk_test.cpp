/*
 * Checks the static PublisherSdk layer itself: what it answers with no backend, and how it passes
 * calls, callbacks and listeners to the one installed. ScriptedSdkBackend stands in for a real
 * SDK, with readiness and outcome set by the test, and records what reaches it. Its callbacks
 * arrive at once or, when deferred, on Pump. The layer is static, so whatever is installed
 * outlives a test unless it is removed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdk/ScriptedSdkBackend.h"
#include "services/PublisherSdk.h"
#include "services/RemoteAdsData.h"
#include "services/RemoteConfigsAb.h"

namespace pp::testing {
namespace {

class PublisherSdkTest : public ::testing::Test {
  protected:
    // Runs even when an assertion ends the test early, so the next test does not start with this
    // one's backend.
    void TearDown() override { PublisherSdk::SetBackend(nullptr); }
};

TEST_F(PublisherSdkTest, WithoutBackendNothingIsAvailableAndNothingCrashes) {
    PublisherSdk::SetBackend(nullptr);
    EXPECT_FALSE(PublisherSdk::HasRemoteConfiguration());
    EXPECT_EQ(PublisherSdk::RemoteRecord<RemoteConfigsAb>(), RemoteConfigsAb{});
    EXPECT_FALSE(PublisherSdk::InterstitialReady());
    EXPECT_FALSE(PublisherSdk::RewardedVideoReady());
    std::vector<bool> results;
    // A caller that waits for the result must get one even here, so the callback runs at once with
    // false.
    PublisherSdk::PlayRewardedVideo([&](bool watched) { results.push_back(watched); },
                                    PublisherSdk::RV_REVIVE);
    EXPECT_EQ(results, std::vector<bool>{false});
    PublisherSdk::DisplayBanner();
    PublisherSdk::ReportProgression(ProgressionStatus::Start, "0");
    PublisherSdk::SetInterstitialPacing(30, 30, 3, -1);
    PublisherSdk::Tick(1);
}

// The expected result is true when the video is both ready and watched. Deferring changes when the
// callback arrives, not what it says.
struct RewardedCase {
    bool ready;
    bool outcome;
    bool deferred;
    bool expected;
};

TEST_F(PublisherSdkTest, RewardedVideoCallsBackExactlyOnceWithTheScriptedOutcome) {
    const std::vector<RewardedCase> cases = {
        {true, true, false, true}, {true, false, false, false}, {false, true, false, false},
        {true, true, true, true},  {true, false, true, false},  {false, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "ready " << c.ready << ", outcome " << c.outcome
                                          << ", deferred " << c.deferred);
        // A new backend for each case starts with an empty record, which is why exactly one video
        // is expected below.
        auto* sdk = PublisherSdk::Install<ScriptedSdkBackend>();
        sdk->SetRewardedVideoReady(c.ready);
        sdk->SetRewardedVideoOutcome(c.outcome);
        sdk->SetDeferred(c.deferred);
        EXPECT_EQ(PublisherSdk::RewardedVideoReady(), c.ready);

        std::vector<bool> results;
        PublisherSdk::PlayRewardedVideo([&](bool watched) { results.push_back(watched); },
                                        PublisherSdk::RV_MULTIPLIER);
        if (c.deferred) {
            EXPECT_TRUE(results.empty()) << "delivered before the main loop pumped";
            // Pump returns how many callbacks it delivered: the one that was waiting, then none.
            EXPECT_EQ(sdk->Pump(), 1);
            EXPECT_EQ(sdk->Pump(), 0);
        }
        EXPECT_EQ(results, std::vector<bool>{c.expected});
        ASSERT_EQ(sdk->rewardedVideos.size(), 1u);
        EXPECT_EQ(sdk->rewardedVideos[0].tag, "RVMultiplier");
        EXPECT_EQ(sdk->rewardedVideos[0].shown, c.ready);
    }
}

TEST_F(PublisherSdkTest, InitListenersRunOnceAndCanBeRemoved) {
    auto* sdk = PublisherSdk::Install<ScriptedSdkBackend>();
    int kept = 0, removed = 0;
    PublisherSdk::AddInitFinishedListener([&] { ++kept; });
    const auto token = PublisherSdk::AddInitFinishedListener([&] { ++removed; });
    PublisherSdk::RemoveInitFinishedListener(token);
    EXPECT_FALSE(PublisherSdk::IsInitialized());

    sdk->FinishInit();
    sdk->FinishInit();
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(removed, 0);
    EXPECT_TRUE(PublisherSdk::IsInitialized());

    int late = 0;
    // A listener that runs at once is not kept, so there is nothing to remove later and the token
    // is 0.
    EXPECT_EQ(PublisherSdk::AddInitFinishedListener([&] { ++late; }), 0u);
    EXPECT_EQ(late, 1);  // already initialised: runs at once
}

TEST_F(PublisherSdkTest, ListenersWaitingForInitFollowANewBackend) {
    int runs = 0;
    PublisherSdk::SetBackend(nullptr);
    // Added while no backend is installed, so PublisherSdk has to hold the listener itself. It
    // then passes over the first backend, which never finishes its start, and runs once for the
    // second.
    PublisherSdk::AddInitFinishedListener([&] { ++runs; });
    auto* first = PublisherSdk::Install<ScriptedSdkBackend>();
    (void)first;
    auto* second = PublisherSdk::Install<ScriptedSdkBackend>();
    second->FinishInit();
    EXPECT_EQ(runs, 1);
}

TEST_F(PublisherSdkTest, ReportsReachTheBackendUnchanged) {
    auto* sdk = PublisherSdk::Install<ScriptedSdkBackend>();
    PublisherSdk::ReportProgression(ProgressionStatus::Fail, "12");
    // In C++ a text literal converts to bool more readily than to std::string, so a property value
    // type without its own handling of literals would store true for "skin".
    PublisherSdk::ReportCustomEvent("shop", {{"price", 250}, {"item", "skin"}},
                                    {AnalyticsTarget::GameplayAnalytics});
    ASSERT_EQ(sdk->progressions.size(), 1u);
    EXPECT_EQ(sdk->progressions[0],
              (ScriptedSdkBackend::Progression{ProgressionStatus::Fail, "12"}));
    ASSERT_EQ(sdk->customEvents.size(), 1u);
    const auto* item = FindProperty(sdk->customEvents[0].properties, "item");
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isString());  // a literal stays text, never a bool
    EXPECT_EQ(item->asString(), "skin");
}

}  // namespace
}  // namespace pp::testing
