/*
 * Checks the timing, values and ending of the MyTween factories, which run on the engine's frames
 * and share the TweenRunner live list with the scene tweens. A factory delivers its first step
 * before it returns, later frames deliver the rest, and completion comes one frame after the last
 * value. Kill and KillAll end tweens early, and a tween leaves the list when it completes or is
 * killed. Callbacks write into fixture members or test locals, which are then compared with exact
 * values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/Time.h"
#include "platform/tween/MyTween.h"
#include "platform/tween/TweenRunner.h"
#include "platform/tween/Tweens.h"

namespace pp {
namespace {

// Quarter-second frames keep every progress step exact in binary.
constexpr float kFrame = 0.25f;

// Declares engine first, so it is built before the constructor body runs its first frame, and
// counts values and completions for the tests. TweenRunner::Current is asked anew on each call,
// not stored.
class MyTweenTest : public ::testing::Test {
  protected:
    MyTweenTest() { engine.Frame(kFrame); }  // the factories read this frame's unscaled time
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Frame(kFrame);
    }
    size_t Live() { return TweenRunner::Current().activeCount(); }
    // Compares addresses, so it finds this very tween and not one with equal settings.
    bool Listed(const Tween& t) {
        for (const auto& live : TweenRunner::Current().live())
            if (live.get() == &t) return true;
        return false;
    }
    Engine engine;
    std::vector<float> values;
    int completions = 0;
};

TEST_F(MyTweenTest, AFloatStartsInsideItsFactoryAndCompletesTheFrameAfterItsLastValue) {
    auto tween = MyTween::DoFloat(0, 1, 1.0f, [&](float v) { values.push_back(v); });
    // Attached after the first value has already been delivered, which works because completion
    // never comes inside the factory.
    tween->OnComplete([&] { ++completions; });
    // The first value is the first frame's unscaled time over the duration, not 0.
    EXPECT_EQ(values, (std::vector<float>{0.25f}));
    EXPECT_TRUE(tween->Run());
    EXPECT_NE(tween->Task(), 0u);
    EXPECT_TRUE(Listed(*tween));

    // Steps of 0.25 over a duration of 1 s: the factory gave 0.25, and these three frames give
    // 0.5, 0.75 and 1.
    Frames(3);
    EXPECT_EQ(values, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(completions, 0);  // the last value was delivered this frame
    EXPECT_TRUE(tween->Run());

    // This extra frame delivers no value; it runs the completion, clears the task and takes the
    // tween off the list.
    engine.Frame(kFrame);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(values.size(), 4u);
    EXPECT_FALSE(tween->Run());
    EXPECT_EQ(tween->Task(), 0u);
    EXPECT_FALSE(Listed(*tween));

    Frames(4);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(values.size(), 4u);
}

TEST_F(MyTweenTest, ADurationOfZeroDeliversTheEndAtOnceAndCompletesNextFrame) {
    auto tween = MyTween::DoFloat(3, 7, 0.0f, [&](float v) { values.push_back(v); });
    tween->OnComplete([&] { ++completions; });
    // The end value arrives inside the factory, with no start value before it, and the completion
    // still waits for the next frame.
    EXPECT_EQ(values, (std::vector<float>{7.0f}));
    EXPECT_EQ(completions, 0);
    engine.Frame(kFrame);
    EXPECT_EQ(values, (std::vector<float>{7.0f}));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Live(), 0u);
}

TEST_F(MyTweenTest, ACurveSetOnTheReturnedTweenShapesFromTheSecondValueUnclamped) {
    auto tween = MyTween::DoFloat(0, 10, 1.0f, [&](float v) { values.push_back(v); });
    // The curve comes too late for the value from the factory, which is why the first entry below
    // is linear.
    tween->SetCurve([](float p) { return 2 * p; });
    tween->SetCurve(nullptr);  // none given: the curve set before stays
    Frames(3);
    // 0.25 with the straight line, then 2p: 0.5 → 10, 0.75 → 15, 1 → 20 (overshooting 10).
    EXPECT_EQ(values, (std::vector<float>{2.5f, 10.0f, 15.0f, 20.0f}));
}

TEST_F(MyTweenTest, GameTimeScaleDoesNotSlowIt) {
    // Game time stands still from here on, yet the values keep advancing by a quarter each frame.
    Time::SetTimeScale(0);
    MyTween::DoFloat(0, 1, 1.0f, [&](float v) { values.push_back(v); });
    Frames(2);
    EXPECT_EQ(values, (std::vector<float>{0.25f, 0.5f, 0.75f}));
    Time::SetTimeScale(1);
}

TEST_F(MyTweenTest, KillCompletesOnlyWhenAskedAndOnce) {
    auto quiet = MyTween::DoFloat(0, 1, 1.0f, [&](float v) { values.push_back(v); });
    quiet->OnComplete([&] { ++completions; });
    engine.Frame(kFrame);
    // Ends the tween at once, without waiting for a frame: Run, Task and the live list already
    // show it on the next lines.
    quiet->Kill(false);
    EXPECT_FALSE(quiet->Run());
    EXPECT_EQ(quiet->Task(), 0u);
    EXPECT_FALSE(Listed(*quiet));
    Frames(4);
    EXPECT_EQ(values, (std::vector<float>{0.25f, 0.5f}));
    EXPECT_EQ(completions, 0);
    quiet->Kill(true);  // its completion was dropped with the first kill
    EXPECT_EQ(completions, 0);

    // A null value callback is accepted; the tween then just runs its time and its completion.
    auto loud = MyTween::DoFloat(0, 1, 1.0f, nullptr);
    loud->OnComplete([&] { ++completions; });
    // The completion runs inside Kill, before the call returns. It is used up by that, so killing
    // again does not repeat it.
    loud->Kill(true);
    EXPECT_EQ(completions, 1);
    loud->Kill(true);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Live(), 0u);
}

TEST_F(MyTweenTest, ADelayCallsBackThenCompletesAfterItsTime) {
    std::vector<std::string> order;
    auto delay = MyTween::DoDelay(0.5f, [&] { order.push_back("callback"); });
    delay->OnComplete([&] { order.push_back("complete"); });
    engine.Frame(kFrame);  // progress 0.5 in the factory, 1 now
    EXPECT_TRUE(order.empty());
    EXPECT_TRUE(delay->Run());
    engine.Frame(kFrame);
    // Both arrive in the same frame, the delay's own callback first.
    EXPECT_EQ(order, (std::vector<std::string>{"callback", "complete"}));
    EXPECT_FALSE(Listed(*delay));
}

TEST_F(MyTweenTest, ColoursVectorsAndRotationsInterpolateByComponent) {
    std::vector<Color> colors;
    // Each component is interpolated on its own, and the negative end is not clamped to zero: a
    // quarter of the way to -1 is -0.25.
    MyTween::DoColor({0, 0, 0, 0}, {1, 0.5f, -1, 1}, 1.0f, [&](Color c) { colors.push_back(c); });
    std::vector<Vec3> vectors;
    // The duration is 0.5 s, so the step in the factory is already halfway: (3, 2, 1).
    MyTween::DoVector({1, 2, 3}, {5, 2, -1}, 0.5f, [&](Vec3 v) { vectors.push_back(v); });
    std::vector<Quat> turns;
    const Quat quarter = Quat::AxisAngle({0, 1, 0}, 90);
    MyTween::DoRotation(Quat::Identity(), quarter, 1.0f, [&](Quat q) { turns.push_back(q); });
    // The same end written the other way round (-q) takes the same short way.
    std::vector<Quat> flipped;
    // Both signs describe the same rotation, but this one has a negative w, on the far side from
    // identity. Interpolating without turning the sign first would take the long way round.
    MyTween::DoRotation(Quat::Identity(), {-quarter.x, -quarter.y, -quarter.z, -quarter.w}, 1.0f,
                        [&](Quat q) { flipped.push_back(q); });
    engine.Frame(kFrame);

    EXPECT_EQ(colors,
              (std::vector<Color>{{0.25f, 0.125f, -0.25f, 0.25f}, {0.5f, 0.25f, -0.5f, 0.5f}}));
    EXPECT_EQ(vectors, (std::vector<Vec3>{{3, 2, 1}, {5, 2, -1}}));
    ASSERT_EQ(turns.size(), 2u);
    // Normalized linear, not spherical: a quarter of the way is 0.18737 on y, where a spherical
    // step would give sin(11.25°) = 0.19509.
    const float y = 0.25f * std::sqrt(0.5f), w = 0.75f + 0.25f * std::sqrt(0.5f);
    // With y = 0.17678 and w = 0.92678 the length is 0.94349, and 0.17678 / 0.94349 = 0.18737.
    const float length = std::sqrt(y * y + w * w);
    EXPECT_NEAR(turns[0].y, y / length, 1e-6f);
    EXPECT_NEAR(turns[0].w, w / length, 1e-6f);
    EXPECT_NEAR(turns[0].y, 0.18737f, 1e-5f);
    EXPECT_FLOAT_EQ(turns[0].x, 0);
    EXPECT_FLOAT_EQ(turns[0].z, 0);
    ASSERT_EQ(flipped.size(), 2u);
    EXPECT_NEAR(flipped[1].y, turns[1].y, 1e-6f);
    EXPECT_NEAR(flipped[1].w, turns[1].w, 1e-6f);
}

TEST_F(MyTweenTest, OneLiveListHoldsEveryTweenInCreationOrderAndKillAllEmptiesIt) {
    GameObject* go = engine.CreateGameObject("Moved");
    int eased = 0;
    // A scene tween, created first through another interface, to show that it lands in the same
    // list as the value tween and the delay.
    Tweens::Scale(go->transform(), 2.0f, 1.0f).OnComplete([&] { ++eased; });
    auto value = MyTween::DoFloat(0, 1, 1.0f, nullptr);
    value->OnComplete([&] { ++completions; });
    auto delay = MyTween::DoDelay(1.0f, [&] { ++completions; });
    const auto& live = TweenRunner::Current().live();
    ASSERT_EQ(live.size(), 3u);
    // The scale tween is known here only through the list; ids grow in creation order, so its id
    // must be the smaller one.
    EXPECT_LT(live[0]->id(), value->id());
    EXPECT_EQ(live[1].get(), value.get());
    EXPECT_EQ(live[2].get(), delay.get());

    MyTween::KillAll();
    EXPECT_EQ(Live(), 0u);
    EXPECT_FALSE(value->Run());
    EXPECT_FALSE(delay->Run());
    // Eight frames are 2 s, twice the longest duration, so a tween that outlived KillAll would
    // have completed by now.
    Frames(8);
    EXPECT_EQ(eased, 0);
    EXPECT_EQ(completions, 0);
    // Still the starting scale, so the scale tween wrote no value, neither when it was created nor
    // after the kill.
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 1.0f);
}

TEST_F(MyTweenTest, ACallbackThatThrowsEndsItsRoutineButLeavesItListed) {
    int calls = 0;
    auto tween = MyTween::DoFloat(0, 1, 1.0f, [&](float) {
        // The first call happens in the factory, outside a frame. Throwing on the second makes the
        // exception arise while the engine is running the routine.
        if (++calls == 2) throw std::runtime_error("broken");
    });
    tween->OnComplete([&] { ++completions; });
    // The exception does not leave Frame, and the count of 2 below shows that the callback is not
    // tried again.
    Frames(6);
    EXPECT_EQ(calls, 2);
    // Run and Task disagree in this state: the routine is gone, so Task is 0, but the tween never
    // reached its end and still reports running. It stays listed until someone kills it.
    EXPECT_TRUE(tween->Run());
    EXPECT_EQ(tween->Task(), 0u);
    EXPECT_TRUE(Listed(*tween));
    EXPECT_EQ(completions, 0);
    tween->Kill(false);
    EXPECT_FALSE(Listed(*tween));
}

TEST_F(MyTweenTest, ATweenStartedDuringAFrameTakesOneStepInIt) {
    std::shared_ptr<DoFloat> tween;
    engine.AddHook(FrameStage::Input, [&](float) {
        // The hook runs every frame; holding on to the tween makes sure that only one is created.
        if (!tween) tween = MyTween::DoFloat(0, 1, 1.0f, [&](float v) { values.push_back(v); });
    });
    engine.Frame(kFrame);
    // The step inside the factory is the only one in this frame, even though the tween was started
    // at the Input stage and later stages still followed.
    EXPECT_EQ(values, (std::vector<float>{0.25f}));
    engine.Frame(kFrame);
    EXPECT_EQ(values, (std::vector<float>{0.25f, 0.5f}));
}

}  // namespace
}  // namespace pp
