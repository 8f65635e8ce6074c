// The local SDK as the player meets it: its ads, banner and panels on the screen, and the
// presses on their buttons, routed as a finger's.

#include <gtest/gtest.h>

#include <vector>

#include "autoplay/ButtonFinger.h"
#include "content/MainScene.h"
#include "game/LevelManager.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/sdk/LocalSdkBackend.h"
#include "platform/sdk/ScriptedSdkBackend.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/PublisherSdk.h"
#include "support/GameSceneFixture.h"
#include "ui/SdkOverlays.h"

namespace pp::testing {
namespace {

// One simulated frame at 60 per second, so frame counts below convert directly to seconds: 60
// frames are 1 s, 300 are the whole 5 s video.
constexpr float kDt = 1.0f / 60.0f;

// Each test gets a fresh engine running against the local SDK backend. The tests call PublisherSdk
// as the game would, let frames pass, and then compare what the overlays show with what the
// backend reports.
class SdkOverlaysTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Input::Reset();
        LocalSdkBackend::Options o;
        // No loading time, so the tests can ask for an ad straight away. The two lengths below are
        // the source of the countdowns "5" and "3".
        o.adLoadSeconds = 0;
        o.rewardedVideoSeconds = 5;
        o.interstitialSeconds = 3;
        // Installed before the engine is prepared, so that the overlays meet this backend from
        // their first frame.
        sdk = PublisherSdk::Install<LocalSdkBackend>(o);
        engine = std::make_unique<Engine>();
        PrepareEngine(*engine);
        overlays = engine->FindObjectOfType<SdkOverlays>();
        ASSERT_NE(overlays, nullptr);
        Frames(1);
    }
    void TearDown() override {
        // The engine goes first, while the backend is still installed, so whatever the scene's
        // objects do as they are destroyed still finds the SDK they ran with.
        engine.reset();
        PublisherSdk::SetBackend(nullptr);
        Input::Reset();
    }
    // The finger is told of each frame before it runs. This is also what lifts a finger that Press
    // put down, so calling engine->Frame directly would leave it out of step.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            finger.BeforeFrame();
            engine->Frame(kDt);
        }
    }
    // A finger's press on the element at `path` under the overlays: down, then up.
    void Press(const char* path) {
        Transform* t = overlays->transform().Find(path);
        // An ASSERT here leaves only this helper. The failure is recorded, but the calling test
        // carries on with its next line.
        ASSERT_NE(t, nullptr) << path;
        finger.BeforeFrame();
        ASSERT_TRUE(finger.Press(*t->gameObject())) << path << " is not on the screen";
        engine->Frame(kDt);
        Frames(1);
    }
    // The path is relative to the overlays' root and must lead to an object with a Text; the
    // result refers to that component's own string.
    const std::string& TextAt(const char* path) {
        return overlays->transform().Find(path)->gameObject()->GetComponent<Text>()->text();
    }

    LocalSdkBackend* sdk = nullptr;
    std::unique_ptr<Engine> engine;
    SdkOverlays* overlays = nullptr;
    ButtonFinger finger;
};

TEST_F(SdkOverlaysTest, ARewardedVideoCountsDownAndIsWatchedAtItsEnd) {
    EXPECT_EQ(overlays->GetComponent<Canvas>()->sortingOrder, 90);  // over the screens
    EXPECT_FALSE(overlays->ad->activeSelf());
    // Collecting the answers in a list, rather than one flag, lets the final comparison catch a
    // second or a missing callback as well as a wrong value.
    std::vector<bool> results;
    PublisherSdk::PlayRewardedVideo([&](bool w) { results.push_back(w); }, "RVMultiplier");
    Frames(1);
    ASSERT_TRUE(overlays->ad->activeSelf());
    EXPECT_EQ(TextAt("Ad/Card/Kind"), "REWARDED VIDEO");
    EXPECT_EQ(TextAt("Ad/Hint"), "Watch to the end for your reward");
    EXPECT_EQ(TextAt("Ad/Countdown"), "5");
    Frames(60);
    // The countdown rounds up: after 61 frames 5 - 61/60 = 3.98 s remain, shown as "4". After the
    // first frame 4.98 s remained, hence "5".
    EXPECT_EQ(TextAt("Ad/Countdown"), "4");
    const Image* fill =
        overlays->transform().Find("Ad/Progress/Fill")->gameObject()->GetComponent<Image>();
    EXPECT_NEAR(fill->fillAmount, 61.0f / 300, 1e-4);
    // Brings the total to 290 frames, ten short of the video's 300: no answer may have come yet.
    // The next 20 frames reach 310, which leaves room for rounding in the summed frame times.
    Frames(290 - 61);
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(overlays->ad->activeSelf());
    Frames(20);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_FALSE(overlays->ad->activeSelf());
}

TEST_F(SdkOverlaysTest, ClosingARewardedVideoEarlyReportsItNotWatched) {
    std::vector<bool> results;
    PublisherSdk::PlayRewardedVideo([&](bool w) { results.push_back(w); }, "RVRevive");
    // 90 frames are 1.5 s, well inside the 5 s video.
    Frames(90);
    Press("Ad/Close");
    EXPECT_FALSE(overlays->ad->activeSelf());
    // The game is uncovered as soon as the ad closes, one tick before the callback delivers its
    // answer.
    EXPECT_FALSE(PublisherSdk::CoversGame());
    Frames(1);  // the answer comes on the main loop, at the SDK's next tick
    EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(SdkOverlaysTest, AnInterstitialShowsAsAnAdAndCloses) {
    int done = 0;
    PublisherSdk::PlayInterstitial([&] { ++done; }, true);
    Frames(1);
    ASSERT_TRUE(overlays->ad->activeSelf());
    EXPECT_EQ(TextAt("Ad/Card/Kind"), "ADVERTISEMENT");
    EXPECT_EQ(TextAt("Ad/Countdown"), "3");
    // Closed after a few frames of its 3 s. An interstitial's callback carries no watched flag, so
    // closing early still has to run it, and exactly once.
    Press("Ad/Close");
    Frames(1);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(overlays->ad->activeSelf());
}

TEST_F(SdkOverlaysTest, BannerConsentAndPrivacyAreSmallPanels) {
    PublisherSdk::DisplayBanner();
    PublisherSdk::ShowConsentBanner();
    Frames(1);
    EXPECT_TRUE(overlays->banner->activeSelf());
    EXPECT_TRUE(overlays->consent->activeSelf());
    // The banner and the consent question leave the game playable, unlike a full-screen ad.
    EXPECT_FALSE(PublisherSdk::CoversGame());
    // Accepting must clear the question in the backend and on the screen, and leave the banner
    // alone.
    Press("Consent/Accept");
    EXPECT_FALSE(sdk->consentBannerVisible());
    EXPECT_FALSE(overlays->consent->activeSelf());
    EXPECT_TRUE(overlays->banner->activeSelf());

    PublisherSdk::OpenPrivacySettings();
    // Two seconds pass, to show that the privacy panel has no timer of its own.
    Frames(120);
    EXPECT_TRUE(overlays->privacy->activeSelf()) << "open until the player closes it";
    Press("Privacy/Card/Close");
    EXPECT_FALSE(overlays->privacy->activeSelf());
    EXPECT_EQ(sdk->overlay().kind, SdkOverlayKind::None);
}

// Unanswered, the consent question shows on the start screen only: during the run and over the
// end screens it would cover the finger's slide and the screens' lower buttons.
TEST(SdkOverlays, TheConsentQuestionWaitsForTheStartScreen) {
    GameScene scene;
    // In place before Load, since loading the scene starts the ads and with them the consent
    // question.
    auto* sdk = PublisherSdk::Install<LocalSdkBackend>(LocalSdkBackend::Options{});
    scene.Load();
    scene.RunFrames(2);
    auto* overlays = scene.engine().FindObjectOfType<SdkOverlays>();
    ASSERT_TRUE(sdk->consentBannerVisible()) << "asked when the scene's ads start";
    EXPECT_TRUE(overlays->consent->activeSelf());
    scene.Tap();
    scene.RunFrames(1);
    ASSERT_TRUE(scene.levelManager().IsLevelStarted());
    // The panel and the backend part ways here: the overlay hides itself during the run, while the
    // backend goes on reporting the question as open. That pending state is what brings the panel
    // back after the restart.
    EXPECT_FALSE(overlays->consent->activeSelf());
    EXPECT_TRUE(sdk->consentBannerVisible()) << "still to be answered";
    scene.levelManager().RestartLevel();
    scene.RunFrames(2);
    EXPECT_TRUE(overlays->consent->activeSelf()) << "asked again on the next start screen";
}

// The tests' scripted backend has nothing to show: the overlays stay hidden.
TEST(SdkOverlays, StayHiddenWithAnotherBackend) {
    // With a video ready, the play request below is not turned down for want of one, so the hidden
    // overlay is a result of the backend's kind.
    PublisherSdk::Install<ScriptedSdkBackend>()->SetRewardedVideoReady(true);
    {
        // The inner scope destroys the engine before the backend is removed, the same order as in
        // the fixture's TearDown.
        Engine engine;
        PrepareEngine(engine);
        auto* overlays = engine.FindObjectOfType<SdkOverlays>();
        PublisherSdk::DisplayBanner();
        PublisherSdk::PlayRewardedVideo([](bool) {}, "RVRevive");
        engine.Frame(kDt);
        for (GameObject* part :
             {overlays->ad, overlays->banner, overlays->consent, overlays->privacy})
            EXPECT_FALSE(part->activeSelf()) << part->name();
    }
    PublisherSdk::SetBackend(nullptr);
}

}  // namespace
}  // namespace pp::testing
