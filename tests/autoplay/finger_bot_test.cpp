#include <gtest/gtest.h>

#include <cmath>

#include "autoplay/FingerBot.h"
#include "platform/input/Input.h"

namespace pp::testing {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kWidth = 1080, kHeight = 1920;

// A finger-driven slide, read from the input queue the way the character reads it.
struct Slide {
    float value = 0.5f;
    float gain = 1.0f;
    Vec2 last{};
    float maxStep = 0;  // the largest change in one frame
    void Frame() {
        Input::BeginFrame();
        if (Input::GetPointerDown()) {
            last = Input::pointerPosition();
        } else if (Input::GetPointer()) {
            const float dx = Input::pointerPosition().x - last.x;
            last = Input::pointerPosition();
            const float before = value;
            value = std::clamp(value + dx * gain / kWidth, 0.0f, 1.0f);
            maxStep = std::max(maxStep, std::fabs(value - before));
        }
    }
};

class FingerBotTest : public ::testing::Test {
  protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    // Frames until the slide is within `tolerance` of `target` (or the limit).
    int FramesToReach(FingerBot& bot, Slide& s, float target, int limit = 600,
                      float tolerance = 0.01f) {
        for (int f = 0; f < limit; ++f) {
            bot.Step(kDt, target, s.value, s.gain, kWidth, kHeight);
            s.Frame();
            if (std::fabs(s.value - target) <= tolerance) return f + 1;
        }
        return -1;
    }
};

TEST_F(FingerBotTest, ReachesEachTargetAfterItsReactionAndWithinTheFingerSpeed) {
    struct Case {
        float start, target, gain;
    };
    for (Case c : {Case{0.5f, 0.9f, 1}, Case{0.5f, 0.1f, 1}, Case{0.0f, 1.0f, 1},
                   Case{1.0f, 0.0f, 0.25f}, Case{0.3f, 0.33f, 1}}) {
        SCOPED_TRACE(::testing::Message() << c.start << " -> " << c.target << " gain " << c.gain);
        Input::Reset();
        FingerBotDef def;
        FingerBot bot(def);
        Slide s;
        s.value = c.start;
        s.gain = c.gain;
        const int frames = FramesToReach(bot, s, c.target);
        ASSERT_GT(frames, 0) << "never reached";
        // Not before the reaction delay; a full range at gain 0.25 needs re-grips but still
        // arrives within four seconds.
        EXPECT_GE(frames * kDt, def.reactionSeconds);
        EXPECT_LE(frames * kDt, 4.0f);
        EXPECT_LE(s.maxStep, def.screenWidthsPerSecond * c.gain * kDt + 1e-4f);
    }
}

TEST_F(FingerBotTest, FullSkillNeverMissesAndLowSkillMissesTheSameWallsForItsSeed) {
    struct Case {
        float skill;
        std::vector<int> missed;  // the walls aimed wide of, for the bot's seed 7
    };
    // At skill 0.3 a wall is missed with chance 0.35: 13 of these 40 for this seed.
    for (const Case& c :
         {Case{1.0f, {}}, Case{0.3f, {0, 1, 4, 5, 8, 17, 19, 29, 31, 33, 34, 37, 39}}}) {
        SCOPED_TRACE(::testing::Message() << "skill " << c.skill);
        FingerBotDef def;
        def.skill = c.skill;
        def.seed = 7;
        FingerBot bot(def);
        Slide s;
        std::vector<int> missed;
        for (int wall = 0; wall < 40; ++wall) {
            const float target = 0.1f + 0.02f * static_cast<float>(wall % 40);
            for (int f = 0; f < 90; ++f) {
                bot.Step(kDt, target, s.value, s.gain, kWidth, kHeight);
                s.Frame();
            }
            ASSERT_TRUE(bot.aim());
            if (std::fabs(*bot.aim() - target) > 1e-6f) {
                missed.push_back(wall);
                // Wide by the miss offset, toward the side with more room, and held there.
                const float side = target < 0.5f ? 1.0f : -1.0f;
                EXPECT_FLOAT_EQ(*bot.aim(), target + side * def.missOffset) << "wall " << wall;
                EXPECT_NEAR(s.value, *bot.aim(), 0.01f) << "wall " << wall;
                continue;
            }
            EXPECT_NEAR(s.value, target, 0.01f) << "wall " << wall;
        }
        EXPECT_EQ(missed, c.missed);
        EXPECT_EQ(bot.missesChosen(), static_cast<int>(c.missed.size()));
    }
}

// Over many targets the share of misses follows the skill: at 0.3 each target is missed with
// chance 0.35, 155 of these 400 for the seed 7.
TEST_F(FingerBotTest, TheMissRateFollowsTheSkill) {
    FingerBotDef def;
    def.skill = 0.3f;
    def.seed = 7;
    FingerBot bot(def);
    Slide s;
    for (int t = 0; t < 400; ++t) {
        const float target = (t % 2 ? 0.2f : 0.8f) + 0.0001f * static_cast<float>(t);
        bot.Step(kDt, target, s.value, s.gain, kWidth, kHeight);
        s.Frame();
    }
    EXPECT_EQ(bot.missesChosen(), 155);
}

TEST_F(FingerBotTest, SameSeedSameFinger) {
    auto run = [](uint32_t seed) {
        Input::Reset();
        FingerBotDef def;
        def.skill = 0.5f;
        def.seed = seed;
        FingerBot bot(def);
        Slide s;
        std::vector<float> trace;
        for (int f = 0; f < 600; ++f) {
            const float target = (f / 60) % 2 ? 0.2f : 0.8f;
            bot.Step(kDt, target, s.value, s.gain, kWidth, kHeight);
            s.Frame();
            trace.push_back(s.value);
        }
        return trace;
    };
    EXPECT_EQ(run(3), run(3));
    EXPECT_NE(run(3), run(4));
}

TEST_F(FingerBotTest, NoTargetMeansNoTouch) {
    FingerBot bot;
    for (int f = 0; f < 30; ++f)
        EXPECT_TRUE(bot.Step(kDt, std::nullopt, 0.5f, 1, kWidth, kHeight).empty());
}

}  // namespace
}  // namespace pp::testing
