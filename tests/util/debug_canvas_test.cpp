// The development overlay: its frame-rate sampling, the quality figures, the key that shows it
// and where the game makes it.

#include <gtest/gtest.h>

#include <vector>

#include "content/MainScene.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/sdk/ScriptedSdkBackend.h"
#include "platform/ui/Text.h"
#include "services/PublisherSdk.h"
#include "util/DebugCanvas.h"

namespace pp::testing {
namespace {

// Each test creates the overlay itself, after any setup that must come first, such as installing a
// reader. Until then `overlay` is null and Fps() must not be called.
class DebugCanvasTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Input::Reset();
        // Begins the input frame inside the engine's own Input stage, so events queued before a
        // Frame call are taken up by that frame.
        engine.AddHook(FrameStage::Input, [](float) { Input::BeginFrame(); });
    }
    void TearDown() override {
        // The reader and the input state are global and outlast the fixture's engine; left set,
        // they would reach the next test.
        SetQualityInfoReader({});
        Input::Reset();
    }
    std::string Fps() const { return overlay->fpsText->text(); }
    Engine engine;
    DebugCanvas* overlay = nullptr;
};

// A frame that finds the timer run out only sets it to `refresh`, without taking off its own time.
// Later frames count it down, and the one that brings it to 0 or below is sampled: 0.5 - 0.25 -
// 0.25 = 0 gives 1 / 0.25 = 4. The times are sums of powers of two, so the floats are exact.
TEST_F(DebugCanvasTest, OneFramesRateIsSampledEveryRefreshPlusAFrame) {
    overlay = CreateDebugCanvas(engine);
    overlay->refresh = 0.5f;
    // Each step: the frame's time, then the timer and the text after it.
    struct Step {
        float dt;
        float timer;
        const char* text;
    };
    const std::vector<Step> steps = {
        {0.25f, 0.5f, "0 FPS"},  // the timer starts at 0: it is set, nothing sampled yet
        {0.25f, 0.25f, "0 FPS"},
        {0.25f, 0.0f, "4 FPS"},  // run out: this frame's rate
        {0.5f, 0.5f, "4 FPS"},   // set again
        {0.125f, 0.375f, "4 FPS"},
        {0.5f, -0.125f, "2 FPS"},  // the single frame that ran it out, not an average
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "frame " << i);
        engine.Frame(steps[i].dt);
        EXPECT_FLOAT_EQ(overlay->timer(), steps[i].timer);
        EXPECT_EQ(Fps(), steps[i].text);
    }
    EXPECT_EQ(overlay->averageFramerate(), 2.0f);
}

// With the timer never above 0 each text comes from its own frame: 1 / 0.3 is 3.33 and shows as a
// whole 3.
TEST_F(DebugCanvasTest, WithNoRefreshEveryFrameIsSampled) {
    overlay = CreateDebugCanvas(engine);
    overlay->refresh = 0;
    const std::vector<std::pair<float, const char*>> frames = {
        {0.25f, "4 FPS"}, {0.5f, "2 FPS"}, {0.02f, "50 FPS"}, {0.3f, "3 FPS"}};
    for (const auto& [dt, text] : frames) {
        engine.Frame(dt);
        EXPECT_EQ(Fps(), text) << dt;
    }
}

TEST_F(DebugCanvasTest, AFrameOfNoTimeKeepsTheLastSample) {
    overlay = CreateDebugCanvas(engine);
    overlay->refresh = 0;
    engine.Frame(0.25f);
    // A rate of 1 / 0 has no meaning, so the 4 from the frame before stays.
    engine.Frame(0);
    EXPECT_EQ(Fps(), "4 FPS");
}

TEST_F(DebugCanvasTest, TheQualityFiguresAreJoinedWithSpaces) {
    overlay = CreateDebugCanvas(engine);
    engine.Frame(0.02f);
    // No reader is installed here, so the placeholder stands until figures are passed in.
    EXPECT_EQ(overlay->qualityText->text(), "quality: not rated yet");
    overlay->UpdateQualityInfo("RAM 7812", "CPU 2400", "T", "x8", "GPU 512", "=> High");
    EXPECT_EQ(overlay->qualityText->text(), "RAM 7812 CPU 2400 T x8 GPU 512 => High");
}

TEST_F(DebugCanvasTest, TheQualityFiguresAreReadWhereTheQualityManagerPointsIt) {
    // Installed before the overlay is made, so it is there whenever the overlay first asks.
    SetQualityInfoReader([] {
        return std::optional<QualityInfo>(QualityInfo{"a", "b", "c", "d", "e", "Low"});
    });
    overlay = CreateDebugCanvas(engine);
    engine.Frame(0.02f);
    EXPECT_EQ(overlay->qualityText->text(), "a b c d e Low");
}

TEST_F(DebugCanvasTest, KeyDShowsAndHidesItAndItOutlivesSceneLoads) {
    overlay = CreateDebugCanvas(engine);
    // The scene builds nothing, so an overlay found after the load can only be the one carried
    // over.
    engine.RegisterScene("Other", [](Engine&) {});
    engine.Frame(0.02f);
    EXPECT_FALSE(overlay->shown());
    // Down and up go in separate frames, so that each call is a fresh press and one press toggles
    // once.
    auto pressD = [this] {
        Input::Queue({InputEvent::Kind::KeyDown, {}, Key::D});
        engine.Frame(0.02f);
        Input::Queue({InputEvent::Kind::KeyUp, {}, Key::D});
        engine.Frame(0.02f);
    };
    pressD();
    EXPECT_TRUE(overlay->shown());
    engine.LoadSceneNow("Other");
    engine.Frame(0.02f);
    // The same pointer, not merely an overlay: a second one made by the load would have lost its
    // shown state.
    ASSERT_EQ(engine.FindObjectOfType<DebugCanvas>(), overlay);
    EXPECT_TRUE(overlay->shown());
    pressD();
    EXPECT_FALSE(overlay->shown());
}

// Compared with the build flag, so it checks both ways: present in development builds, absent in
// others.
TEST(DebugCanvasBuildTest, TheGameMakesItInDevelopmentBuildsOnly) {
    PublisherSdk::Install<ScriptedSdkBackend>();
    Engine game;
    PrepareEngine(game);
    EXPECT_EQ(game.FindObjectOfType<DebugCanvas>(true) != nullptr, kDevelopmentBuild);
    // The backend is global too, and is taken out again for the tests that follow.
    PublisherSdk::SetBackend(nullptr);
}

}  // namespace
}  // namespace pp::testing
