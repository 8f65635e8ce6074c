// The game with the local SDK's remote-config.json as a player's data folder holds it: what
// cannot be read keeps the built-in defaults, record by record, and the game plays on.

#include <gtest/gtest.h>

#include <fstream>

#include "game/LevelManager.h"
#include "platform/prefs/PrefsTestSupport.h"
#include "platform/scene/Log.h"
#include "platform/sdk/LocalSdkBackend.h"
#include "services/ABTestManager.h"
#include "services/PublisherSdk.h"
#include "support/GameSceneFixture.h"

namespace pp::testing {
namespace {

TEST(RemoteConfigFile, WhatCannotBeReadKeepsTheDefaultsAndTheGamePlays) {
    struct Case {
        const char* name;
        const char* text;
        bool loaded;       // OnRemoteLoaded raised
        bool glow;         // RemoteConfigsAb.Glow in force
        int onBoarding;    // RemoteAdsData.onBoardingLevel in force
        const char* logs;  // an error naming what was wrong
    };
    const Case cases[] = {
        {"cut short", R"({"RemoteConfigsAb": {"Glow": tr)", false, false, 0,
         "remote-config.json unreadable; using defaults"},
        {"not an object", R"(["Glow", true])", false, false, 0, "is not a JSON object"},
        {"one record broken", R"({"RemoteConfigsAb": 7, "RemoteAdsData": {"onBoardingLevel": 2}})",
         true, false, 2, "Remote configuration record RemoteConfigsAb is not a JSON object"},
        {"whole", R"({"RemoteConfigsAb": {"Glow": true}, "RemoteAdsData": {"onBoardingLevel": 2}})",
         true, true, 2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder folder;
        std::ofstream(folder / "remote-config.json") << c.text;
        ScopedLogCapture log;
        GameScene scene;
        PublisherSdk::Install<LocalSdkBackend>(LocalSdkBackend::OptionsForDataDir(folder.path()));
        int loaded = 0;
        ABTestManager::OnRemoteLoaded.Add([&] { ++loaded; });
        scene.LoadAndStart();
        scene.RunFrames(30);
        EXPECT_EQ(loaded, c.loaded ? 1 : 0);
        EXPECT_EQ(ABTestManager::remoteAb.Glow, c.glow);
        EXPECT_EQ(ABTestManager::remoteAb.CrossPromo, true);
        EXPECT_EQ(ABTestManager::currentAdsConfig.onBoardingLevel, c.onBoarding);
        EXPECT_EQ(ABTestManager::currentAdsConfig.maxTimeBeforeAd, 30);
        EXPECT_EQ(ABTestManager::cameraConfig, RemoteCameraConfig{});
        EXPECT_TRUE(scene.levelManager().IsLevelStarted());
        if (c.logs)
            EXPECT_TRUE(log.Contains(LogLevel::Error, c.logs));
        else
            for (const auto& e : log.entries())
                EXPECT_NE(e.level, LogLevel::Error) << e.message;
    }
}

}  // namespace
}  // namespace pp::testing
