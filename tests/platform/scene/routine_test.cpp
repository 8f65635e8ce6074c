/*
 * Runs routines on an Engine one frame at a time and checks when each step fires and what ends a
 * routine early. A test builds a chain of waits and steps, hands it to StartRoutine on the owner
 * component, then advances frames and looks at what the steps recorded. The steps capture test
 * locals by reference, so those locals have to outlive the frames that run them. Frame lengths are
 * passed in by the tests, which makes the expected frame counts exact.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "platform/scene/Scene.h"

namespace pp {
namespace {

using ::testing::ElementsAre;

class Owner : public Cloneable<Owner> {};

// Gives each test a fresh engine with one active object and one component to own routines. The go
// and owner members are initialised from engine, so engine has to stay declared before them.
class RoutineTest : public ::testing::Test {
  protected:
    Engine engine;
    GameObject* go = engine.CreateGameObject("Owner");
    Owner* owner = go->AddComponent<Owner>();
};

struct WaitCase {
    const char* name;
    bool realtime;
    float seconds;
    float timeScale;
    // Real time, not game time: a game wait of 2 s at scale 0.5 needs 4 s, which is 240 frames.
    double expectedRealSeconds;
};

class WaitDurationTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

// Real time between start and resume, measured in whole 60 fps frames.
TEST_P(WaitDurationTest, ResumesAfterTheRightAmountOfRealTime) {
    const WaitCase& c = GetParam();
    engine.time().timeScale = c.timeScale;
    bool done = false;
    Routine r = c.realtime ? Routine().WaitRealtime(c.seconds) : Routine().Wait(c.seconds);
    owner->StartRoutine(r.Then([&] { done = true; }));
    int frames = 0;
    // The cap ends the loop when a wait never resumes, so the test fails instead of hanging.
    while (!done && frames < 10000) {
        engine.Frame(1.0f / 60);
        ++frames;
    }
    // One frame is about 0.0167 s, far above the tolerance, so resuming a single frame early or
    // late fails. The zero wait still costs one frame, hence 1/60 and not 0.
    EXPECT_NEAR(frames / 60.0, c.expectedRealSeconds, 1e-9) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Waits, WaitDurationTest,
                         ::testing::Values(WaitCase{"game 2s at scale 1", false, 2, 1, 2},
                                           WaitCase{"game 2s at scale 0.5", false, 2, 0.5f, 4},
                                           WaitCase{"game 2s at scale 2", false, 2, 2, 1},
                                           WaitCase{"real 2s at scale 0.5", true, 2, 0.5f, 2},
                                           WaitCase{"real 2s at scale 0", true, 2, 0, 2},
                                           WaitCase{"game 0s waits one frame", false, 0, 1,
                                                    1.0 / 60}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// A routine started late in a level: each wait counts from when it begins, not from time 0 (a
// fever started after 5 s would otherwise end on the next frame).
TEST_F(RoutineTest, WaitsStartedLateCountFromTheirOwnStart) {
    // 300 frames of 1/60 s bring the clock to 5 s before the routine starts.
    for (int frame = 0; frame < 300; ++frame)
        engine.Frame(1.0f / 60);
    ASSERT_NEAR(engine.time().time, 5.0, 1e-3);
    std::vector<double> steps;
    owner->StartRoutine(
        Routine().Wait(1).Then([&] { steps.push_back(engine.time().time); }).Wait(1).Then([&] {
            steps.push_back(engine.time().time);
        }));
    for (int frame = 0; frame < 180 && steps.size() < 2; ++frame) {
        engine.Frame(1.0f / 60);
        // A wait measured from time 0 would already be over at 5 s and would fire on this very
        // first frame.
        if (frame == 0) {
            EXPECT_TRUE(steps.empty()) << "the first wait ended at once";
        }
    }
    ASSERT_EQ(steps.size(), 2u);
    // A wait ends on a frame boundary, so it can overshoot a little. The second wait starts from
    // the frame that ended the first and inherits its overshoot, so its tolerance is one frame
    // wider.
    EXPECT_NEAR(steps[0], 6.0, 1.5 / 60);
    EXPECT_NEAR(steps[1], 7.0, 2.5 / 60);
}

TEST_F(RoutineTest, RunsSynchronouslyUpToTheFirstWait) {
    std::vector<int> log;
    RoutineId id = owner->StartRoutine(
        Routine().Then([&] { log.push_back(1); }).WaitFrame().Then([&] { log.push_back(2); }));
    // An id of 0 is what StartRoutine returns when it refuses, so a started routine must have
    // another one.
    EXPECT_NE(id, 0u);
    // The first step has run before StartRoutine returned; no frame has passed yet.
    EXPECT_THAT(log, ElementsAre(1));
    engine.Frame(1.0f / 60);
    EXPECT_THAT(log, ElementsAre(1, 2));
    EXPECT_EQ(engine.runningRoutineCount(), 0u);
}

// Records where in the frame things happen.
class StageProbe : public Cloneable<StageProbe> {
  public:
    // Has to be set before the next frame, because Update and LateUpdate dereference it without a
    // check.
    std::vector<std::string>* log = nullptr;

  protected:
    void Update() override { log->push_back("Update"); }
    void LateUpdate() override { log->push_back("LateUpdate"); }
};

TEST_F(RoutineTest, WaitFrameResumesAfterUpdateAndEndOfFrameAfterRender) {
    std::vector<std::string> log;
    auto* probe = engine.CreateGameObject("Probe")->AddComponent<StageProbe>();
    probe->log = &log;
    engine.AddHook(FrameStage::Render, [&](float) { log.push_back("Render"); });
    engine.Frame(1.0f / 60);
    // Drops the entries of the warm-up frame, so the log holds just the one frame in which both
    // routines resume.
    log.clear();
    owner->StartRoutine(Routine().WaitFrame().Then([&] { log.push_back("frame"); }));
    owner->StartRoutine(Routine().WaitEndOfFrame().Then([&] { log.push_back("end"); }));
    engine.Frame(1.0f / 60);
    EXPECT_THAT(log, ElementsAre("Update", "frame", "LateUpdate", "Render", "end"));
}

TEST_F(RoutineTest, WaitUntilIsCheckedOnceAFrame) {
    int checks = 0;
    bool open = false, passed = false;
    owner->StartRoutine(Routine()
                            .WaitUntil([&] {
                                ++checks;
                                return open;
                            })
                            .Then([&] { passed = true; }));
    engine.RunFrames(3);
    // Three frames give three checks, so StartRoutine itself does not evaluate the condition.
    EXPECT_EQ(checks, 3);
    open = true;
    engine.Frame(1.0f / 60);
    // The step after the condition runs in the same frame that finds it true, without another
    // frame of delay.
    EXPECT_TRUE(passed);
    EXPECT_EQ(checks, 4);
}

TEST_F(RoutineTest, DuringCallsEveryFrameAndEndsExactlyOnItsDuration) {
    std::vector<float> seen;
    bool after = false;
    owner->StartRoutine(
        Routine().During(0.05f, [&](float e) { seen.push_back(e); }).Then([&] { after = true; }));
    engine.RunFrames(2, 50);  // 0.02 s a frame
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_FALSE(after);
    // The unclamped elapsed time would now be 0.06 s. The callback gets 0.05 instead, and the
    // following step runs in this same frame.
    engine.Frame(0.02f);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NEAR(seen[0], 0.02f, 1e-6);
    EXPECT_NEAR(seen[1], 0.04f, 1e-6);
    // Compared exactly, unlike the two values before it, because the last call must pass the
    // duration itself and not a sum of frame times.
    EXPECT_EQ(seen[2], 0.05f);
    EXPECT_TRUE(after);
}

TEST_F(RoutineTest, DuringFollowsTheTimeScaleUnlessRealtime) {
    float game = 0, real = 0;
    engine.time().timeScale = 0.5f;
    owner->StartRoutine(Routine().During(1, [&](float e) { game = e; }));
    owner->StartRoutine(Routine().During(
        1, [&](float e) { real = e; }, true));
    // 30 frames at 60 fps are 0.5 s of real time and, at scale 0.5, 0.25 s of game time. Both are
    // short of the 1 s duration, so neither value has been clamped.
    engine.RunFrames(30);
    EXPECT_NEAR(game, 0.25f, 1e-4);
    EXPECT_NEAR(real, 0.5f, 1e-4);
}

struct StopCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture and get all they need
    // as arguments.
    void (*stop)(Engine&, GameObject*, Owner*);
};

class StopTest : public RoutineTest, public ::testing::WithParamInterface<StopCase> {};

// The owner goes away from inside the frame, as game code does it.
TEST_P(StopTest, RoutineStopsWithItsOwner) {
    int ticks = 0;
    owner->StartRoutine(
        Routine().WaitFrame().Then([&] { ++ticks; }).WaitFrame().Then([&] { ++ticks; }));
    bool stopped = false;
    // Calls stop once, after the first tick. The stopped flag matters on later frames, when go and
    // owner may already be destroyed and must not be handed to stop again.
    engine.AddHook(FrameStage::Tweens, [&](float) {
        if (ticks == 1 && !stopped) GetParam().stop(engine, go, owner);
        stopped = ticks == 1;
    });
    // Two frames would be enough for both ticks; the extra ones give a routine that was not
    // stopped the chance to show itself.
    engine.RunFrames(4);
    EXPECT_EQ(ticks, 1) << GetParam().name;
    EXPECT_EQ(engine.runningRoutineCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Stops, StopTest,
    ::testing::Values(
        StopCase{"object destroyed", [](Engine& e, GameObject* g, Owner*) { e.Destroy(g); }},
        StopCase{"component destroyed", [](Engine& e, GameObject*, Owner* o) { e.Destroy(o); }},
        StopCase{"object deactivated", [](Engine&, GameObject* g, Owner*) { g->SetActive(false); }},
        StopCase{"parent deactivated",
                 [](Engine& e, GameObject* g, Owner*) {
                     GameObject* p = e.CreateGameObject("Parent");
                     // The object's own active flag is left alone here. It becomes inactive only
                     // through its new parent, and that has to stop the routine as well.
                     g->transform().SetParent(&p->transform());
                     p->SetActive(false);
                 }},
        StopCase{"all stopped", [](Engine&, GameObject*, Owner* o) { o->StopAllRoutines(); }}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(RoutineTest, ARoutineCanStopItselfFromItsOwnStep) {
    int ticks = 0;
    // Declared before the call because the step captures it by reference. The WaitFrame delays the
    // step until StartRoutine has returned and id holds the real value.
    RoutineId id = 0;
    id = owner->StartRoutine(Routine()
                                 .WaitFrame()
                                 .Then([&] {
                                     ++ticks;
                                     owner->StopRoutine(id);
                                 })
                                 .Then([&] { ++ticks; }));
    engine.RunFrames(3);
    // The second step follows without a wait, so it would run in the same frame if stopping took
    // effect only at the next wait.
    EXPECT_EQ(ticks, 1);
}

TEST_F(RoutineTest, StopAllFromInsideAStepStopsTheOthersToo) {
    int ticks = 0;
    owner->StartRoutine(
        Routine().WaitFrame().Then([&] { owner->StopAllRoutines(); }).Then([&] { ++ticks; }));
    owner->StartRoutine(Routine().WaitFrame().Then([&] { ++ticks; }));
    engine.RunFrames(2);
    // Zero covers two things: the stopping routine does not go on to its own next step, and the
    // other one, due in the same frame, no longer resumes.
    EXPECT_EQ(ticks, 0);
}

TEST_F(RoutineTest, DisablingTheComponentKeepsItsRoutines) {
    int ticks = 0;
    owner->StartRoutine(Routine().WaitFrame().Then([&] { ++ticks; }));
    // Disabling the component differs from deactivating its object, which does end the routines.
    owner->SetEnabled(false);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(ticks, 1);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    go->SetActive(false);
    ScopedLogCapture log;
    bool ran = false;
    // Refusal means an id of 0, a warning, and no step run, not even the part before the first
    // wait.
    EXPECT_EQ(owner->StartRoutine(Routine().Then([&] { ran = true; })), 0u);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Routine not started"));
}

TEST_F(RoutineTest, RoutineStartedFromAStepRunsItsFirstPartAtOnceAndWaitsFromThere) {
    std::vector<std::string> log;
    owner->StartRoutine(Routine().WaitFrame().Then([&] {
        log.push_back("outer");
        // The inner routine runs up to its wait inside the outer step. That wait begins in the
        // current frame and must not be satisfied by the same frame, so its second step comes one
        // frame later.
        owner->StartRoutine(
            Routine().Then([&] { log.push_back("inner now"); }).WaitFrame().Then([&] {
                log.push_back("inner later");
            }));
    }));
    engine.Frame(1.0f / 60);
    EXPECT_THAT(log, ElementsAre("outer", "inner now"));
    engine.Frame(1.0f / 60);
    EXPECT_THAT(log, ElementsAre("outer", "inner now", "inner later"));
}

}  // namespace
}  // namespace pp
