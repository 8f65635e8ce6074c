// The win screen's count of the level's gems: when it counts, to what, and its rising ticks.

#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/NullAudioDevice.h"
#include "platform/scene/Time.h"
#include "platform/ui/Text.h"
#include "scoring/ManagersFixture.h"
#include "ui/TotalGemsObtainedDisplayer.h"

namespace pp::testing {
namespace {

TEST(LevelGemsCounterPitchTest, TheTicksRiseFromOneToThreeOverTheCountsTicksThenStay) {
    struct Case {
        int loop;
        float sfxTimer;
        float pitch;
    };
    const std::vector<Case> cases = {
        {0, 0.075f, 1.0f},
        {1, 0.075f, 1.1f},
        {10, 0.075f, 2.0f},
        {19, 0.075f, 2.9f},
        {20, 0.075f, 3.0f},
        {35, 0.075f, 3.0f},
        {5, 0.1f, 1.0f + 2.0f / 3.0f},
        {15, 0.1f, 3.0f},
        // 1.5 s at 1 s a tick: the nearest whole count is 2 ticks.
        {1, 1.0f, 2.0f},
        {2, 1.0f, 3.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(TotalGemsObtainedDisplayer::TickPitch(c.loop, c.sfxTimer), c.pitch)
            << c.loop << " at " << c.sfxTimer;
}

class LevelGemsCounterTest : public ManagersTest {
  protected:
    void SetUp() override {
        ManagersTest::SetUp();
        audio = Audio::Install<NullAudioDevice>();
        MakeHub();
        Frames(1);
        SoundManager::Initialize();
        counter = engine->FindObjectOfType<TotalGemsObtainedDisplayer>(true);
        ASSERT_NE(counter, nullptr);
    }
    void TearDown() override {
        Time::SetTimeScale(1);
        ManagersTest::TearDown();
    }
    // A run that picks up `gemsWon` and ends on the win screen.
    void Win(int gemsWon) {
        levelManager->StartLevel();
        gems->IncreaseGems(gemsWon, false);
        levelManager->LevelFinished(true);
        screens->ShowWinScreen();
        ASSERT_TRUE(counter->gameObject()->activeInHierarchy());
    }
    std::string Shown() const { return counter->text->text(); }
    // The pitches of the gem sounds played so far.
    std::vector<float> Ticks() const {
        std::vector<float> pitches;
        for (const auto& p : audio->played())
            if (p.clipName == SoundManager::GameSoundData().gemCollect->name)
                pitches.push_back(p.params.pitch);
        return pitches;
    }
    NullAudioDevice* audio = nullptr;
    TotalGemsObtainedDisplayer* counter = nullptr;
};

// Neither the wallet read in as the scene starts (the end screen still shown then) nor a gain
// while it is hidden.
TEST_F(LevelGemsCounterTest, HiddenItCountsNothing) {
    ASSERT_FALSE(counter->gameObject()->activeInHierarchy());
    gems->IncreaseGems(7, false);
    Seconds(3);
    EXPECT_EQ(Shown(), "0");
    EXPECT_TRUE(Ticks().empty());
    EXPECT_EQ(counter->sfxLoops(), 0);
}

TEST_F(LevelGemsCounterTest, ShownOnTheWinItCountsTheLevelsGemsUpWithRisingTicks) {
    Win(12);
    EXPECT_EQ(Shown(), "0");
    Frames(18);  // 0.3 s: still waiting
    EXPECT_EQ(Shown(), "0");
    EXPECT_TRUE(Ticks().empty());

    Seconds(2);
    EXPECT_EQ(Shown(), "12");
    const std::vector<float> ticks = Ticks();
    ASSERT_EQ(ticks.size(), 20u);  // one every 0.075 s of the 1.5 s count
    for (size_t i = 0; i < ticks.size(); ++i)
        EXPECT_FLOAT_EQ(
            ticks[i], TotalGemsObtainedDisplayer::TickPitch(static_cast<int>(i), counter->sfxTimer))
            << i;
    EXPECT_EQ(counter->sfxLoops(), 20);
    Seconds(1);
    EXPECT_EQ(Ticks().size(), 20u);  // the count is over: no more ticks
}

TEST_F(LevelGemsCounterTest, AGainWhileShownCountsAgainToTheChestsGemsTooAtTheTopPitch) {
    Win(12);
    Seconds(2);
    ASSERT_EQ(Ticks().size(), 20u);

    gems->IncreaseGems(30, true);  // a chest's gems: never multiplied
    Seconds(2);
    EXPECT_EQ(Shown(), "42");
    const std::vector<float> ticks = Ticks();
    ASSERT_EQ(ticks.size(), 40u);
    for (size_t i = 20; i < ticks.size(); ++i)
        EXPECT_FLOAT_EQ(ticks[i], 3.0f) << i;
}

TEST_F(LevelGemsCounterTest, TheWaitRunsOnRealTimeSoSlowMotionDoesNotStretchIt) {
    Time::SetTimeScale(0.25f);
    Win(1000);
    // 0.3 s of real time, then the 1.5 s count on game time at a quarter speed: 6 s.
    Frames(19 + 361);
    EXPECT_EQ(Shown(), "1000");
}

TEST_F(LevelGemsCounterTest, WithSoundOffItCountsSilently) {
    SoundManager::SetSoundActive(false);
    Win(12);
    Seconds(2);
    EXPECT_EQ(Shown(), "12");
    EXPECT_TRUE(Ticks().empty());
    EXPECT_EQ(counter->sfxLoops(), 20);
}

}  // namespace
}  // namespace pp::testing
