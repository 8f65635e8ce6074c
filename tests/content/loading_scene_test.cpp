// The start through the loading scene: the device rated and its tier applied, the publisher
// SDK given up to a second, the main scene loaded behind the screen, and the bar.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/LoadingScene.h"
#include "game/GameManager.h"
#include "persistence/Preloader.h"
#include "persistence/QualityManager.h"
#include "platform/anim/Animator.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/QualitySettings.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/sdk/ScriptedSdkBackend.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/ABTestManager.h"
#include "support/GameSceneFixture.h"
#include "ui/DynamiqueLoader.h"
#include "ui/LoadingBar.h"

namespace pp {
namespace {

// Quarter-second frames: the second's wait is four of them, and the bar's steps stay exact.
constexpr float kFrame = 0.25f;

DeviceFigures HighDevice() {
    DeviceFigures f;
    f.systemMemoryMb = 6144;
    f.multithreadedRendering = true;
    f.processorFrequencyMhz = 2800;
    f.processorCount = 8;
    f.graphicsMemoryMb = 4096;
    return f;
}

class LoadingSceneTest : public ::testing::Test {
  protected:
    LoadingSceneTest() : scene([this](GameManager&) { ++mainSceneBuilds; }) {
        scene.SetFrameSeconds(kFrame);
        Device::Install(std::make_unique<FixedDeviceInfo>(HighDevice()));
    }
    ~LoadingSceneTest() override {
        QualityManager::Reset();
        Device::Install(nullptr);
    }
    void Start(LoadingSceneOptions options = {}) {
        RegisterLoadingScene(scene.engine(), options);
        scene.engine().LoadSceneNow(kLoadingSceneName);
        root = scene.engine().Find(kLoadingRootName);
        ASSERT_NE(root, nullptr);
        preloader = root->GetComponent<Preloader>();
        loader = root->GetComponent<DynamiqueLoader>();
        bar = loader->m_LoadingBar.get();
    }
    bool Up() { return LoadingScreenUp(scene.engine()); }
    // Frames until the loading screen has gone (at most `limit`); the frames run.
    int FramesUntilGone(int limit = 100) {
        int n = 0;
        while (Up() && n < limit) {
            scene.RunFrames(1);
            ++n;
        }
        return n;
    }
    void TurnDynamicLoadingOn() {
        scene.sdk().SetRemoteRecord("RemoteConfigsAb", Json{{"DynamicLoading", true}});
    }

    int mainSceneBuilds = 0;
    GameScene scene;
    GameObject* root = nullptr;
    Preloader* preloader = nullptr;
    DynamiqueLoader* loader = nullptr;
    LoadingBar* bar = nullptr;
};

TEST_F(LoadingSceneTest, WithoutTheSdkTheMainSceneLoadsAfterASecondAndALateReportDoesNothing) {
    Start();
    EXPECT_FALSE(loader->m_ControlBg->activeSelf());
    EXPECT_FALSE(loader->m_DynamicBg->activeSelf());
    scene.RunFrames(4);  // the wait began in the first frame: 0.75 s of it gone
    EXPECT_FALSE(preloader->BrimIsLoaded);
    EXPECT_EQ(mainSceneBuilds, 0);
    EXPECT_FALSE(ABTestManager::IsInitialized());
    scene.RunFrames(1);
    EXPECT_TRUE(preloader->BrimIsLoaded);
    EXPECT_TRUE(ABTestManager::IsInitialized());
    EXPECT_EQ(scene.engine().activeSceneName(), kLoadingSceneName);

    // No remote configuration: the screen goes as soon as the scene is ready, bar unmoved.
    EXPECT_EQ(FramesUntilGone(), 2);
    EXPECT_EQ(mainSceneBuilds, 1);
    EXPECT_EQ(scene.engine().activeSceneName(), kMainSceneName);
    EXPECT_NE(scene.engine().Find("GameManager"), nullptr);

    scene.sdk().FinishInit();
    scene.RunFrames(8);
    EXPECT_EQ(mainSceneBuilds, 1);
    EXPECT_EQ(scene.sdk().CallCount("SetInterstitialPacing"), 1);
}

TEST_F(LoadingSceneTest, AnSdkReportingFirstStartsTheLoadThenAndTheTimeoutDoesNothing) {
    Start();
    scene.RunFrames(1);
    EXPECT_FALSE(preloader->BrimIsLoaded);
    scene.sdk().FinishInit();  // 0.25 s in
    EXPECT_TRUE(preloader->BrimIsLoaded);
    EXPECT_TRUE(ABTestManager::IsInitialized());
    // The old scene goes at the end of the next frame, the main one is built at the end of the
    // frame after, and the loading screen goes with the frame after that.
    EXPECT_EQ(FramesUntilGone(), 3);
    EXPECT_EQ(mainSceneBuilds, 1);
    scene.RunFrames(8);  // past the second's timeout
    EXPECT_EQ(mainSceneBuilds, 1);
    EXPECT_EQ(scene.sdk().CallCount("SetInterstitialPacing"), 1);
}

TEST_F(LoadingSceneTest, TheRatedTierSetsTheMainScenesStepUnlessHeadless) {
    Start();
    scene.sdk().FinishInit();
    FramesUntilGone();
    ASSERT_NE(QualityManager::LastRating(), nullptr);
    EXPECT_EQ(QualityManager::LastRating()->tier, DeviceQuality::HIGH);
    EXPECT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_EQ(QualitySettings::TargetFrameRate(), 60);
    EXPECT_EQ(QualitySettings::QualityLevel(), 2);
}

TEST_F(LoadingSceneTest, AHeadlessStartRatesTheDeviceButKeepsTheGamesOwnStep) {
    DeviceFigures low = HighDevice();
    low.systemMemoryMb = 1024;
    low.multithreadedRendering = false;
    Device::Install(std::make_unique<FixedDeviceInfo>(low));
    Start(LoadingSceneOptions{.applyQuality = false});
    scene.sdk().FinishInit();
    FramesUntilGone();
    ASSERT_NE(QualityManager::LastRating(), nullptr);
    EXPECT_EQ(QualityManager::LastRating()->tier, DeviceQuality::MEDIUM);
    EXPECT_EQ(Time::fixedDeltaTime(), 1.0f / 60.0f);
    EXPECT_EQ(QualitySettings::TargetFrameRate(), 60);
}

TEST_F(LoadingSceneTest, TheDynamicScreenCreepsThenFillsOverItsFakeTimeAndGoesAfterTheLastValue) {
    TurnDynamicLoadingOn();
    Start();
    Image* fill = bar->m_FilledImage.get();
    Animator* character = loader->m_characterAnimator.get();
    ASSERT_NE(character, nullptr);
    std::vector<float> values;
    bar->OnUpdateLoadingBar.Add([&](float v) {
        values.push_back(v);
        EXPECT_EQ(character->GetFloat("flipTime"), v) << "the character follows the bar";
    });
    scene.RunFrames(1);
    scene.sdk().FinishInit();  // the remote configuration loads: the animated background
    EXPECT_TRUE(loader->m_UseDynamicLoader);
    EXPECT_TRUE(loader->m_DynamicBg->activeSelf());
    EXPECT_FALSE(loader->m_ControlBg->activeSelf());
    // The creep toward a quarter over 10 s takes its first step at once: 0.25 s of 10 s.
    ASSERT_EQ(values.size(), 1u);
    EXPECT_FLOAT_EQ(values[0], 0.25f * 0.025f);
    scene.RunFrames(1);  // the old scene goes; the creep goes on
    ASSERT_EQ(values.size(), 2u);
    EXPECT_FLOAT_EQ(values[1], 0.25f * 0.05f);
    EXPECT_EQ(mainSceneBuilds, 0);
    scene.RunFrames(1);  // the creep's third step, then the build and the ready scene
    ASSERT_EQ(mainSceneBuilds, 1);
    ASSERT_EQ(values.size(), 4u);
    EXPECT_FLOAT_EQ(values[2], 0.25f * 0.075f);
    // The fake fill from there to full over 2 s, eased in and out. Its first step is taken at
    // once, on the straight line: the curve set on the new tween applies from its second.
    const float from = values[2];
    auto fake = [&](float p) { return from + (1 - from) * EaseValue(Ease::InOutQuad, p); };
    EXPECT_FLOAT_EQ(values[3], from + (1 - from) * 0.125f);
    const std::shared_ptr<DoFloat> fakeFill = bar->m_Tween();
    ASSERT_NE(fakeFill, nullptr);
    for (int frame = 2; frame <= 8; ++frame) {
        scene.RunFrames(1);
        SCOPED_TRACE(frame);
        ASSERT_EQ(values.size(), 3u + static_cast<size_t>(frame));
        EXPECT_NEAR(values.back(), fake(0.125f * static_cast<float>(frame)), 1e-6f);
        EXPECT_TRUE(Up()) << "up while the bar fills";
    }
    EXPECT_EQ(fill->fillAmount, 1.0f);
    EXPECT_EQ(bar->m_ProgressText->text(), "100%");
    scene.RunFrames(1);  // the fill completes the frame after its last value: the screen goes
    EXPECT_EQ(values.size(), 11u);
    scene.RunFrames(1);
    EXPECT_FALSE(Up());
    EXPECT_FALSE(fakeFill->Run());
    for (const auto& live : TweenRunner::Current().live())
        EXPECT_NE(live.get(), fakeFill.get());
}

TEST_F(LoadingSceneTest, WithoutARemoteConfigurationBothBackgroundsStayHiddenAndTheBarStill) {
    Start();
    scene.sdk().FinishInit();
    EXPECT_FALSE(loader->m_UseDynamicLoader);
    EXPECT_FALSE(loader->m_ControlBg->activeSelf());
    EXPECT_FALSE(loader->m_DynamicBg->activeSelf());
    EXPECT_EQ(bar->m_FilledImage->fillAmount, 0.0f);
    EXPECT_EQ(FramesUntilGone(), 3);
    EXPECT_EQ(bar->m_FilledImage->fillAmount, 0.0f);
}

TEST_F(LoadingSceneTest, TheBarClampsRoundsHalvesToEvenAndReportsEachValue) {
    Start();
    std::vector<float> reported;
    bar->OnUpdateLoadingBar.Add([&](float v) { reported.push_back(v); });
    struct Case {
        float value, fill;
        const char* label;
    };
    for (const Case& c : {Case{1.2f, 1, "100%"}, Case{0.125f, 0.125f, "12%"},
                          Case{0.375f, 0.375f, "38%"}, Case{-0.5f, 0, "0%"}}) {
        bar->SetProgress(c.value);
        EXPECT_EQ(bar->m_FilledImage->fillAmount, c.fill);
        EXPECT_EQ(bar->m_ProgressText->text(), c.label);
    }
    EXPECT_EQ(reported, (std::vector<float>{1, 0.125f, 0.375f, 0}));

    // A new fill kills the running one without its completion; StopProgress does the same.
    int done = 0;
    bar->SetProgressAnim(1, 1, [&] { ++done; });
    bar->SetProgressAnim(0.5f, 1, [&] { ++done; });
    bar->StopProgress();
    scene.RunFrames(8);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(bar->m_Tween(), nullptr);
}

}  // namespace
}  // namespace pp
