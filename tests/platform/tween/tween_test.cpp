/*
 * Runs tweens on an Engine in steps of 1/60 s and checks when they write, finish, wait or fall
 * silent. Each engine test gets a new engine with one object, starts a tween through Tweens, then
 * steps frames by a fixed count or with FramesUntil. The callbacks capture the test's locals by
 * reference, so what a tween did is read from plain counters and values once the frames have run.
 * The ease tests at the end need no engine: they call EaseValue directly, first at the ends of the
 * curves and then against a table.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

namespace pp {
namespace {

constexpr float kFps = 60;

class TweenTest : public ::testing::Test {
  protected:
    Engine engine;
    // Must stay below engine: members are initialised in the order they are declared, and this one
    // calls engine.
    GameObject* go = engine.CreateGameObject("Tweened");
    // Frames of 1/60 s until `done` or the cap; returns the frames run.
    template <class F>
    int FramesUntil(F done, int cap = 1000) {
        int n = 0;
        // done is asked before each frame, so the frame that makes it true is counted and no
        // further one runs. The cap, about 16.7 s of frames, turns a tween that never completes
        // into a failed expectation instead of a hang.
        while (!done() && n < cap) {
            engine.Frame(1 / kFps);
            ++n;
        }
        return n;
    }
};

struct TimeScaleCase {
    bool realtime;
    // Seconds of unscaled time, counted in frames of 1/60 s.
    float expectedSeconds;
};

// Takes WithParamInterface and not TestWithParam, which would bring in a second ::testing::Test
// base beside the one in TweenTest.
class TweenTimeScaleTest : public TweenTest, public ::testing::WithParamInterface<TimeScaleCase> {};

TEST_P(TweenTimeScaleTest, OneSecondAtHalfSpeedTakesTwoUnlessOnRealTime) {
    Time::SetTimeScale(0.5f);
    bool done = false;
    Tweens::LocalMoveAxis(go->transform(), Axis::X, 1, 1.0f)
        .SetRealtime(GetParam().realtime)
        .OnComplete([&] { done = true; });
    const int frames = FramesUntil([&] { return done; });
    // At half speed a one-second tween needs 120 frames on game time and 60 on real time. The
    // margin of a frame and a half absorbs rounding in the summed frame times.
    EXPECT_NEAR(frames / kFps, GetParam().expectedSeconds, 1.5f / kFps);
    EXPECT_FLOAT_EQ(go->transform().localPosition().x, 1);
}

INSTANTIATE_TEST_SUITE_P(Clocks, TweenTimeScaleTest,
                         ::testing::Values(TimeScaleCase{false, 2.0f}, TimeScaleCase{true, 1.0f}),
                         [](const auto& info) {
                             return std::string(info.param.realtime ? "RealTime" : "GameTime");
                         });

TEST_F(TweenTest, KillStopsWithoutCompletingUnlessAsked) {
    int completions = 0;
    TweenHandle quiet =
        Tweens::Scale(go->transform(), 3.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
            ++completions;
        });
    engine.RunFrames(30);
    quiet.Kill();
    // With the 30 frames before the kill this passes the tween's 60-frame length, so a tween still
    // running would have completed by now.
    engine.RunFrames(60);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(quiet.IsActive());
    EXPECT_NEAR(go->transform().localScale().x, 2.0f, 0.05f);  // left half way

    TweenHandle finished =
        Tweens::Scale(go->transform(), 5.0f, 1.0f).OnComplete([&] { ++completions; });
    // Two frames of sixty leave the scale far from 5, so the exact value below can only come from
    // Kill(true) jumping to the end.
    engine.RunFrames(2);
    finished.Kill(true);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 5.0f);
    finished.Kill(true);  // a dead handle does nothing
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, YoyoPlaysEveryOtherPassBackwards) {
    std::vector<float> seen;
    float value = -1;
    bool done = false;
    Tweens::Float(0, 1, 1.0f, [&](float v) { value = v; })
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo)
        .OnUpdate([&] { seen.push_back(value); })
        .OnComplete([&] { done = true; });
    FramesUntil([&] { return done; });
    // Two passes of 60 frames make 120 updates; 119 allows for rounding that ends the tween a
    // frame early. seen[i] holds the value after frame i + 1, so seen[29] is at 0.5 s and seen[89]
    // at 1.5 s, half way back down.
    ASSERT_GE(seen.size(), 119u);
    EXPECT_NEAR(seen[29], 0.5f, 0.02f);  // going up
    EXPECT_NEAR(seen[59], 1.0f, 0.02f);
    EXPECT_NEAR(seen[89], 0.5f, 0.02f);  // coming back
    EXPECT_LT(seen[100], seen[90]);
    EXPECT_FLOAT_EQ(value, 0.0f);  // an even number of yoyo passes ends where it began
}

TEST_F(TweenTest, TweensOfADestroyedObjectNeverCallBack) {
    int calls = 0;
    Tweens::LocalMove(go->transform(), {1, 2, 3}, 0.5f).OnUpdate([&] { ++calls; }).OnComplete([&] {
        ++calls;
    });
    // The last argument ties the call to go, so it has to die with the object just as the move
    // does.
    Tweens::DelayedCall(
        0.2f, [&] { ++calls; }, false, go);
    engine.Destroy(go);
    engine.RunFrames(1);  // the object is freed at the end of this frame
    // Forgets whatever was called during the frame of the destruction; only calls after the object
    // is gone count. The 60 frames that follow outlast both the 0.5 s move and the 0.2 s call.
    calls = 0;
    engine.RunFrames(60);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, PauseHoldsAndDelayWaits) {
    float value = 0;
    TweenHandle t = Tweens::Float(0, 1, 1.0f, [&](float v) { value = v; }).SetDelay(0.5f);
    // The delay is 30 frames long, so this stops one frame short of its end. The 31 frames after
    // it reach 1.0 s, about half way through the tween itself.
    engine.RunFrames(29);
    EXPECT_EQ(value, 0);  // still in its delay
    engine.RunFrames(31);
    const float atPause = value;
    EXPECT_GT(atPause, 0);
    t.Pause();
    engine.RunFrames(30);
    EXPECT_EQ(value, atPause);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    // About 30 frames of the tween are left after the pause, so 60 are enough to finish it.
    engine.RunFrames(60);
    EXPECT_FLOAT_EQ(value, 1);
}

TEST_F(TweenTest, DelayedCallOnRealTimeIgnoresAStoppedClock) {
    Time::SetTimeScale(0);
    int game = 0, real = 0;
    Tweens::DelayedCall(0.25f, [&] { ++game; });
    Tweens::DelayedCall(
        0.25f, [&] { ++real; }, true);
    // Half a second of frames, twice the delay: the real-time call is due once, while game time
    // has not moved.
    engine.RunFrames(30);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
}

TEST_F(TweenTest, CounterWritesEveryWholeNumberThroughItsFormat) {
    Text* text = go->AddComponent<Text>();
    std::vector<std::string> shown;
    Tweens::Counter(*text, 0, 10, 0.5f, "{} gems").SetEase(Ease::Linear).OnUpdate([&] {
        // Ten steps over 30 frames hold each number for about three frames, so only changes of the
        // text are stored. A skipped number would make the list shorter than 11, a repeated one
        // longer.
        if (shown.empty() || shown.back() != text->text()) shown.push_back(text->text());
    });
    engine.RunFrames(40);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "10 gems");
    EXPECT_EQ(shown.size(), 11u);  // 0 to 10, each once
    Tweens::Counter(*text, 1, 2, 0.1f, "{broken");
    engine.RunFrames(10);
    EXPECT_EQ(text->text(), "2");  // a bad format still shows the number
}

TEST_F(TweenTest, ShakeRotatesAroundTheStartAndComesBack) {
    const Quat start = Quat::Euler(0, 30, 0);
    go->transform().SetLocalRotation(start);
    float largest = 0;
    bool done = false;
    Tweens::ShakeRotation(go->transform(), 0.5f, {0, 0, 20}, 10, 90, true)
        .OnUpdate([&] {
            const Quat q = go->transform().localRotation();
            // Sums the differences of the four components as a cheap measure of distance. It is
            // zero at the start rotation, and it needs no angle because the test only asks whether
            // the object moved noticeably.
            const float d = std::fabs(q.x - start.x) + std::fabs(q.y - start.y) +
                            std::fabs(q.z - start.z) + std::fabs(q.w - start.w);
            largest = std::max(largest, d);
        })
        .OnComplete([&] { done = true; });
    FramesUntil([&] { return done; });
    EXPECT_GT(largest, 0.02f);
    const Quat end = go->transform().localRotation();
    EXPECT_NEAR(end.y, start.y, 1e-5f);
    EXPECT_NEAR(end.w, start.w, 1e-5f);
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        const Ease ease = static_cast<Ease>(e);
        EXPECT_EQ(EaseValue(ease, 0), 0) << e;
        EXPECT_EQ(EaseValue(ease, 1), 1) << e;
        // Just before the end a curve must already be close to 1, which catches one that reaches 1
        // only through a jump at the last value.
        EXPECT_NEAR(EaseValue(ease, 0.999f), 1, 0.05f) << e;
    }
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f);  // the overshoot of a pop-in
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.0f);
    for (float t = 0; t <= 1; t += 0.01f) {
        EXPECT_GE(EaseValue(Ease::OutBounce, t), 0);
        EXPECT_LE(EaseValue(Ease::OutBounce, t), 1.0001f);
    }
    EXPECT_NEAR(EaseValue(Ease::InOutCubic, 0.5f), 0.5f, 1e-5f);
}

// The curves between their ends, at a quarter, a half and three quarters of the way.
TEST(EaseTest, EachCurveTakesItsValuesBetweenTheEnds) {
    struct Case {
        Ease ease;
        std::array<float, 3> values;
    };
    // An Out curve is its In curve turned round, Out(t) = 1 - In(1 - t), which helps when checking
    // a row: InBack at 0.25 is -0.064137, so OutBack at 0.75 is 1.064137.
    const Case cases[] = {
        {Ease::Linear, {0.250000f, 0.500000f, 0.750000f}},
        {Ease::InQuad, {0.062500f, 0.250000f, 0.562500f}},
        {Ease::OutQuad, {0.437500f, 0.750000f, 0.937500f}},
        {Ease::InOutQuad, {0.125000f, 0.500000f, 0.875000f}},
        {Ease::InCubic, {0.015625f, 0.125000f, 0.421875f}},
        {Ease::OutCubic, {0.578125f, 0.875000f, 0.984375f}},
        {Ease::InOutCubic, {0.062500f, 0.500000f, 0.937500f}},
        {Ease::InBack, {-0.064137f, -0.087698f, 0.182590f}},
        {Ease::OutBack, {0.817410f, 1.087697f, 1.064137f}},
        {Ease::InOutBack, {-0.043849f, 0.500000f, 1.043849f}},
        {Ease::InElastic, {-0.005524f, -0.015625f, 0.088388f}},
        {Ease::OutElastic, {0.911612f, 1.015625f, 1.005524f}},
        {Ease::InOutElastic, {-0.007812f, 0.500000f, 1.007812f}},
        {Ease::InBounce, {0.027344f, 0.234375f, 0.527344f}},
        {Ease::OutBounce, {0.472656f, 0.765625f, 0.972656f}},
        {Ease::InOutBounce, {0.117188f, 0.500000f, 0.882812f}},
    };
    // Relies on InOutBounce being the last enumerator, as does the loop in the test above. A curve
    // added before it without a row here fails this count.
    ASSERT_EQ(std::size(cases), static_cast<size_t>(Ease::InOutBounce) + 1) << "every curve";
    for (const Case& c : cases) {
        const int e = static_cast<int>(c.ease);
        // The table is rounded to six decimals, an error of up to 5e-7, so 2e-6 leaves a little
        // room for float arithmetic.
        EXPECT_NEAR(EaseValue(c.ease, 0.25f), c.values[0], 2e-6f) << e;
        EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.values[1], 2e-6f) << e;
        EXPECT_NEAR(EaseValue(c.ease, 0.75f), c.values[2], 2e-6f) << e;
    }
}

}  // namespace
}  // namespace pp
