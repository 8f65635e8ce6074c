/*
 * Runs an Engine frame by frame and checks what happens inside a frame: the order of component
 * calls, hooks, routines, destruction and scene loading, then the number of fixed steps and the
 * clock. Components and hooks append to a log or counter that is compared afterwards. The time
 * scale feeds the game delta, which feeds the fixed steps; one frame can run none, one or several
 * of them. The last tests change hooks from within a hook and call Frame from within a frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "platform/scene/Scene.h"

namespace pp {
namespace {

using ::testing::ElementsAre;

// Writes each stage it sees, with the deltaTime the game reads there.
class Stages : public Cloneable<Stages> {
  public:
    // Has to be set right after AddComponent and before the first frame, as the hooks write
    // through it without a null check.
    std::vector<std::string>* log = nullptr;
    std::vector<float> fixedDeltas;

  protected:
    void Start() override { log->push_back("Start"); }
    void FixedUpdate() override {
        log->push_back("FixedUpdate");
        fixedDeltas.push_back(Time::deltaTime());
    }
    void Update() override {
        log->push_back("Update");
        // The first step of a routine runs inside StartRoutine, so its entry follows "Update"
        // directly. The part after WaitFrame is due in the next frame, which the tests using this
        // class do not run.
        StartRoutine(
            Routine().Then([this] { log->push_back("routine now"); }).WaitFrame().Then([this] {
                log->push_back("routine");
            }));
        StartRoutine(Routine().WaitEndOfFrame().Then([this] { log->push_back("end of frame"); }));
        // Spawned once and destroyed in the frame of its birth, so it logs OnDestroy without a
        // Start. Its own Update does not run, which also keeps it from spawning another.
        if (!doomed) {
            doomed = gameObject()->engine().CreateGameObject("Doomed");
            doomed->AddComponent<Stages>()->log = log;
            gameObject()->engine().Destroy(doomed);
        }
    }
    void LateUpdate() override { log->push_back("LateUpdate"); }
    void OnDestroy() override { log->push_back("OnDestroy"); }
    GameObject* doomed = nullptr;
};

TEST(FrameOrder, StagesRunInTheDocumentedOrder) {
    std::vector<std::string> log;  // outlives the engine: teardown calls OnDestroy
    Engine engine;
    auto hook = [&](FrameStage s, const char* name) {
        engine.AddHook(s, [&log, name](float) { log.push_back(name); });
    };
    hook(FrameStage::Input, "Input");
    hook(FrameStage::PhysicsStep, "PhysicsStep");
    hook(FrameStage::Tweens, "Tweens");
    hook(FrameStage::Render, "Render");
    hook(FrameStage::EndOfFrame, "EndOfFrameHook");
    engine.RegisterScene("Next", [&](Engine&) { log.push_back("build"); });
    auto* s = engine.CreateGameObject("Stages")->AddComponent<Stages>();
    s->log = &log;
    engine.LoadScene("Next");  // runs at the very end of the frame
    engine.Frame(0.02f);
    // The 0.02 s frame holds exactly one fixed step. The two OnDestroy entries are the doomed
    // object's and that of the Stages object, which the scene load clears away before it builds.
    EXPECT_THAT(log, ElementsAre("Input", "Start", "FixedUpdate", "PhysicsStep", "Update",
                                 "routine now", "Tweens", "LateUpdate", "Render", "end of frame",
                                 "EndOfFrameHook", "OnDestroy", "OnDestroy", "build"));
}

// Components that use some stages only, one through a base class; the frame visits only what
// each uses, in creation order, and a component destroyed by another's Update leaves the lists.
class LateOnly : public Cloneable<LateOnly> {
  public:
    std::vector<std::string>* log = nullptr;

  protected:
    void LateUpdate() override { log->push_back(gameObject()->name() + ".LateUpdate"); }
};

class Updating : public Component {
  public:
    std::vector<std::string>* log = nullptr;
    GameObject* victim = nullptr;

  protected:
    void Update() override {
        log->push_back(gameObject()->name() + ".Update");
        if (victim) gameObject()->engine().Destroy(victim);
        // Cleared so that later frames do not pass a pointer to an object freed at the end of this
        // one.
        victim = nullptr;
    }
};
class UpdatingLeaf : public Cloneable<UpdatingLeaf, Updating> {};

class Idle : public Cloneable<Idle> {};

TEST(FrameOrder, EachStageVisitsOnlyTheComponentsThatUseIt) {
    std::vector<std::string> log;
    Engine engine;
    auto make = [&](const char* name) { return engine.CreateGameObject(name); };
    GameObject* a = make("a");
    a->AddComponent<Idle>();
    a->AddComponent<LateOnly>()->log = &log;
    GameObject* b = make("b");
    auto* killer = b->AddComponent<UpdatingLeaf>();
    killer->log = &log;
    GameObject* c = make("c");
    c->AddComponent<UpdatingLeaf>()->log = &log;
    c->AddComponent<LateOnly>()->log = &log;
    killer->victim = c;
    engine.Frame(1.0f / 60);
    EXPECT_THAT(log, ElementsAre("b.Update", "c.Update", "a.LateUpdate", "c.LateUpdate"))
        << "destroyed at the end of the frame";
    log.clear();
    GameObject* d = make("d");  // after c's slot was freed
    d->AddComponent<LateOnly>()->log = &log;
    d->AddComponent<UpdatingLeaf>()->log = &log;
    // Disabled for two frames, then enabled again: it must return to its place by creation, ahead
    // of d, rather than join the end of the list.
    a->GetComponent<LateOnly>()->SetEnabled(false);
    engine.Frame(1.0f / 60);
    engine.Frame(1.0f / 60);
    a->GetComponent<LateOnly>()->SetEnabled(true);
    engine.Frame(1.0f / 60);
    EXPECT_THAT(log, ElementsAre("b.Update", "d.Update", "d.LateUpdate",  //
                                 "b.Update", "d.Update", "d.LateUpdate",  //
                                 "b.Update", "d.Update", "a.LateUpdate", "d.LateUpdate"));
    // A copy of an object keeps using what its original uses.
    log.clear();
    engine.Instantiate(*d)->SetName("e");
    engine.Frame(1.0f / 60);
    EXPECT_THAT(log, ElementsAre("b.Update", "d.Update", "e.Update", "a.LateUpdate", "d.LateUpdate",
                                 "e.LateUpdate"));
}

TEST(FrameOrder, FixedStepDeltaIsReadInsideFixedUpdateAndThePhysicsHook) {
    std::vector<std::string> log;  // outlives the engine: teardown calls OnDestroy
    Engine engine;
    std::vector<float> physicsDeltas, physicsTimeDeltas;
    engine.AddHook(FrameStage::PhysicsStep, [&](float dt) {
        physicsDeltas.push_back(dt);
        physicsTimeDeltas.push_back(Time::deltaTime());
    });
    float tweenDelta = 0;
    engine.AddHook(FrameStage::Tweens, [&](float) { tweenDelta = Time::deltaTime(); });
    auto* s = engine.CreateGameObject("Stages")->AddComponent<Stages>();
    s->log = &log;
    engine.Frame(0.05f);
    // 0.05 s holds two steps of 0.02 s, with 0.01 s left over. Time::deltaTime() gives the step
    // during those stages and is back to the frame's 0.05 by the time of the tweens.
    EXPECT_THAT(s->fixedDeltas, ElementsAre(0.02f, 0.02f));
    EXPECT_THAT(physicsDeltas, ElementsAre(0.02f, 0.02f));
    EXPECT_THAT(physicsTimeDeltas, ElementsAre(0.02f, 0.02f));
    EXPECT_EQ(tweenDelta, 0.05f);
}

// The expected count is frames / fps x timeScale / 0.02: 60 frames at 60 fps and half speed make
// 0.5 s of game time, so 25 steps.
struct StepCase {
    float fps;
    int frames;
    float timeScale;
    int expectedSteps;
};

class FixedStepCount : public ::testing::TestWithParam<StepCase> {};

TEST_P(FixedStepCount, AccumulatesScaledTime) {
    const StepCase& c = GetParam();
    Engine engine;
    engine.time().timeScale = c.timeScale;
    int steps = 0;
    engine.AddHook(FrameStage::PhysicsStep, [&](float) { ++steps; });
    engine.RunFrames(c.frames, c.fps);
    EXPECT_EQ(steps, c.expectedSteps);
}

INSTANTIATE_TEST_SUITE_P(Steps, FixedStepCount,
                         ::testing::Values(StepCase{60, 60, 1, 50},    // 1 s of 0.02 s steps
                                           StepCase{50, 50, 1, 50},    // one step a frame
                                           StepCase{30, 30, 1, 50},    // catches up, no drift
                                           StepCase{120, 120, 1, 50},  // many frames with none
                                           StepCase{60, 60, 0.5f, 25}, StepCase{60, 60, 0, 0},
                                           StepCase{60, 600, 1, 500}));  // no float drift

TEST(FixedSteps, ASlowFrameIsClampedAndCannotSpiral) {
    Engine engine;
    int steps = 0;
    engine.AddHook(FrameStage::PhysicsStep, [&](float) { ++steps; });
    engine.Frame(5.0f);  // a hitch: game time advances by maximumDeltaTime only
    EXPECT_FLOAT_EQ(engine.time().deltaTime, engine.time().maximumDeltaTime);
    EXPECT_EQ(engine.time().unscaledDeltaTime, 5.0f);
    // Sixteen steps of 0.02 s cover 0.32 s; the full 5 s would have taken 250.
    EXPECT_EQ(steps, 16);

    steps = 0;
    engine.time().timeScale = 4;  // scaled time beyond what one frame may simulate
    // At scale 4 this frame asks for about 1.33 s, or 66 steps, but the cap holds at 16.
    engine.Frame(1.0f / 3);
    EXPECT_EQ(steps, 16);
    steps = 0;
    engine.Frame(1.0f / 60);
    // 4/60 s is about 0.067 s, or three steps, and a remainder of less than one step can add a
    // fourth.
    EXPECT_LE(steps, 4) << "the dropped backlog is not replayed";
}

TEST(FrameClock, TimeAdvancesScaledAndUnscaled) {
    Engine engine;
    engine.time().timeScale = 0.5f;
    engine.RunFrames(60);
    EXPECT_NEAR(engine.time().time, 0.5, 1e-5);
    EXPECT_NEAR(engine.time().unscaledTime, 1.0, 1e-5);
    // Real time follows the unscaled clock, so it reads 1 s while game time has reached 0.5 s.
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0, 1e-5);
    EXPECT_EQ(Time::frameCount(), 60);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.5f / 60);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 60);
    Time::SetTimeScale(2);
    EXPECT_EQ(engine.time().timeScale, 2);
    Time::SetFixedDeltaTime(0.01f);
    EXPECT_EQ(Time::fixedDeltaTime(), 0.01f);
}

TEST(FrameHooks, HooksAddedOrRemovedWhileRunningTakeEffectNextTime) {
    std::vector<std::string> log;  // outlives the engine: teardown calls OnDestroy
    Engine engine;
    HookToken second = 0;
    engine.AddHook(FrameStage::Tweens, [&](float) {
        log.push_back("first");
        engine.RemoveHook(second);
        engine.AddHook(FrameStage::Tweens, [&](float) { log.push_back("added"); });
    });
    second = engine.AddHook(FrameStage::Tweens, [&](float) { log.push_back("second"); });
    engine.Frame(1.0f / 60);
    EXPECT_THAT(log, ElementsAre("first"));
    log.clear();
    engine.Frame(1.0f / 60);
    // The first hook ran in both frames and added another each time; the one from this frame is
    // still waiting, so "added" shows once.
    EXPECT_THAT(log, ElementsAre("first", "added"));
}

TEST(FrameReentry, FrameInsideAFrameIsRefused) {
    Engine engine;
    int inner = 0;
    engine.AddHook(FrameStage::Tweens, [&](float) {
        ScopedLogCapture log;
        engine.Frame(1.0f / 60);
        inner += log.Contains(LogLevel::Error, "inside a frame") ? 1 : 0;
    });
    engine.Frame(1.0f / 60);
    EXPECT_EQ(inner, 1);
    // The refused call must leave the clock alone, so the outer frame is the one that counts.
    EXPECT_EQ(engine.time().frameCount, 1);
}

}  // namespace
}  // namespace pp
