/*
 * Checks how remote settings replace the built-in defaults and how they reach the SDK. Each test
 * scripts the SDK's records first and then calls Initialize, which loads the records when a remote
 * configuration exists, raises OnRemoteLoaded, and sets the interstitial pacing in either case.
 * The settings are class-wide, so the tests rely on the fixture resetting them.
 */
#include <gtest/gtest.h>

#include "platform/scene/Log.h"
#include "services/ABTestManager.h"
#include "services/PublisherSdk.h"
#include "services/ServicesFixture.h"

namespace pp::testing {
namespace {

using ABTestManagerTest = ServicesTest;

TEST_F(ABTestManagerTest, DefaultsOfTheRecords) {
    const RemoteConfigsAb ab;
    EXPECT_TRUE(ab.CrossPromo);
    EXPECT_FALSE(ab.NewEnvironments || ab.DiverseObstacles || ab.Glow || ab.CounterVersion ||
                 ab.FsBeforeWinScreen || ab.LeaderBoard || ab.SkinShopClassic || ab.ChestRoom ||
                 ab.AdaptObstacles || ab.DynamicLoading);
    const RemoteAdsData ads;
    EXPECT_EQ(ads.onBoardingLevel, 0);
    EXPECT_EQ(ads.maxTimeBeforeAd, 30);
    EXPECT_EQ(ads.maxTimeBeforeFirstAd, 30);
    EXPECT_EQ(ads.maxGamesBeforeAd, 3);
    const RemoteCameraConfig cam;
    EXPECT_FLOAT_EQ(cam.PositionY, 2.87f);
    EXPECT_FLOAT_EQ(cam.PositionZ, -4.68f);
    EXPECT_FLOAT_EQ(cam.RotationX, 8.85f);
    EXPECT_FLOAT_EQ(cam.Fov, 27);
}

TEST_F(ABTestManagerTest, WithoutRemoteConfigurationDefaultsStayAndPacingIsStillSet) {
    int loaded = 0;
    ABTestManager::OnRemoteLoaded.Add([&] { ++loaded; });
    // Glow is switched on in a record that must be ignored, so a load that overlooks the missing
    // configuration would show up in remoteAb.
    sdk->SetRemoteRecord("RemoteConfigsAb", {{"Glow", true}});
    sdk->SetHasRemoteConfiguration(false);

    ABTestManager::Initialize();

    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(ABTestManager::remoteAb, RemoteConfigsAb{});
    // The pacing comes from the default ads record: 30 and 30 for the delays and 3 games between.
    ASSERT_TRUE(sdk->pacing.has_value());
    EXPECT_FLOAT_EQ(sdk->pacing->delayBeforeFirst, 30);
    EXPECT_FLOAT_EQ(sdk->pacing->delayBetween, 30);
    EXPECT_EQ(sdk->pacing->gamesBetween, 3);
    EXPECT_FLOAT_EQ(sdk->pacing->delayAfterRewarded, -1);
}

TEST_F(ABTestManagerTest, RemoteRecordsReplaceDefaultsFieldByField) {
    int loaded = 0;
    ABTestManager::OnRemoteLoaded.Add([&] { ++loaded; });
    sdk->SetRemoteRecord("RemoteConfigsAb", {{"CounterVersion", true}, {"CrossPromo", false}});
    // A partial record: maxTimeBeforeAd is not mentioned and so keeps its 30.
    sdk->SetRemoteRecord("RemoteAdsData", {{"onBoardingLevel", 2}, {"maxTimeBeforeFirstAd", 60}});
    // No camera record: its defaults apply.

    ABTestManager::Initialize();

    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(ABTestManager::remoteAb.CounterVersion);
    EXPECT_FALSE(ABTestManager::remoteAb.CrossPromo);
    EXPECT_FALSE(ABTestManager::remoteAb.Glow);
    EXPECT_EQ(ABTestManager::currentAdsConfig.onBoardingLevel, 2);
    EXPECT_EQ(ABTestManager::currentAdsConfig.maxTimeBeforeAd, 30);
    EXPECT_EQ(ABTestManager::cameraConfig, RemoteCameraConfig{});
    ASSERT_TRUE(sdk->pacing.has_value());
    // The remote maxTimeBeforeFirstAd arrives as the first delay, which shows that pacing is set
    // after the records are loaded.
    EXPECT_FLOAT_EQ(sdk->pacing->delayBeforeFirst, 60);
}

TEST_F(ABTestManagerTest, WrongKindOfFieldKeepsDefaultWithWarning) {
    ScopedLogCapture log;
    // Each field is judged alone. A string is not a number, and 5000000000 does not fit a 32-bit
    // int, whose largest value is 2147483647; both keep their defaults, while the valid 12 beside
    // them is still taken.
    const auto ads = RemoteAdsData::FromJson({{"onBoardingLevel", "seven"},
                                              {"maxGamesBeforeAd", 5000000000LL},
                                              {"maxTimeBeforeAd", 12}});
    EXPECT_EQ(ads.onBoardingLevel, 0);
    EXPECT_EQ(ads.maxGamesBeforeAd, 3);
    EXPECT_EQ(ads.maxTimeBeforeAd, 12);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "RemoteAdsData.onBoardingLevel"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "RemoteAdsData.maxGamesBeforeAd"));
}

}  // namespace
}  // namespace pp::testing
