/*
 * Loads registered scenes through the engine's three entry points and checks what is torn down,
 * what survives and when the new scene appears. LoadSceneNow switches at once and is refused
 * inside a frame, LoadScene waits for the end of the frame, and LoadSceneAsync spreads teardown
 * and building over two frames. The scene builders attach Recorder components that write to a
 * shared journal, which the tests filter by message name to see which lifecycle calls happened and
 * in what order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Scene.h"

namespace pp {
namespace {

using scene_test::Journal;
using scene_test::Only;
using scene_test::Recorder;
using ::testing::ElementsAre;

// Registers two small scenes and counts how often Level is built. The journal is declared before
// engine, so it is destroyed after it and the recorders' pointer to it stays valid while the
// engine goes down. The builders capture this, so they must not outlive the fixture.
class SceneLoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.RegisterScene("Level", [this](Engine& e) {
            ++builds;
            GameObject* root = e.CreateGameObject("LevelRoot");
            root->AddComponent<Recorder>(&journal);
            e.CreateGameObject("Wall", &root->transform())->AddComponent<Recorder>(&journal);
        });
        engine.RegisterScene("Menu", [this](Engine& e) {
            e.CreateGameObject("MenuRoot")->AddComponent<Recorder>(&journal);
        });
    }

    // Keeps the order of Roots, which lets the tests check positions as well as presence.
    std::vector<std::string> RootNames() const {
        std::vector<std::string> out;
        for (GameObject* go : engine.Roots())
            out.push_back(go->name());
        return out;
    }

    Journal journal;
    Engine engine;
    int builds = 0;
};

TEST_F(SceneLoadTest, ReloadKeepsOnlySurvivorsAndPrototypes) {
    engine.LoadSceneNow("Level");
    GameObject* hub = engine.CreateGameObject("Hub");
    hub->AddComponent<Recorder>(&journal);
    // Only the child is marked, yet the whole tree up to its root has to survive, as the later
    // checks on Hub show.
    engine.DontDestroyOnLoad(engine.CreateGameObject("HubChild", &hub->transform()));
    GameObject* prefab = engine.CreatePrototype("Prefab");
    // A handle tests false once its object is destroyed, where a raw pointer would dangle after
    // the reload.
    Handle<GameObject> wall(engine.Find("Wall"));
    engine.Frame(1.0f / 60);
    // Discards the entries of the first build, so what follows belongs to the reload alone.
    journal.clear();

    engine.LoadScene("Level");
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"LevelRoot", "Hub"}))
        << "not before the frame ends";
    engine.Frame(1.0f / 60);

    EXPECT_FALSE(wall);
    // Hub stayed in place while the old LevelRoot was removed, so the rebuilt LevelRoot now comes
    // after it.
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Hub", "LevelRoot"}));
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(engine.activeSceneName(), "Level");
    EXPECT_TRUE(Handle<GameObject>(prefab)) << "prototypes survive loads";
    EXPECT_EQ(hub->transform().childCount(), 1);
    // Hub carries a recorder too; its absence shows that a survivor gets no OnDestroy.
    EXPECT_THAT(Only(journal, "OnDestroy"), ElementsAre("LevelRoot.OnDestroy", "Wall.OnDestroy"));
    EXPECT_EQ(Only(journal, "Start").size(), 0u) << "the new scene's Starts run next frame";
    engine.Frame(1.0f / 60);
    EXPECT_THAT(Only(journal, "Start"), ElementsAre("LevelRoot.Start", "Wall.Start"));
}

TEST_F(SceneLoadTest, LoadingResetsRenderSettings) {
    RenderSettings::Get().fog = true;
    RenderSettings::Get().fogDensity = 0.5f;
    engine.LoadSceneNow("Menu");
    EXPECT_FALSE(RenderSettings::Get().fog);
    // Compares with a default-constructed state, so the test does not repeat the default number.
    EXPECT_EQ(RenderSettings::Get().fogDensity, RenderSettingsState{}.fogDensity);
}

TEST_F(SceneLoadTest, UnknownSceneIsAnErrorAndKeepsTheCurrentScene) {
    engine.LoadSceneNow("Menu");
    ScopedLogCapture log;
    engine.LoadScene("Nowhere");
    engine.LoadSceneAsync("Nowhere", [] { FAIL() << "never called"; });
    engine.LoadSceneNow("Nowhere");
    engine.RunFrames(3);
    // One error for each of the three calls, and nothing more from the frames that follow.
    EXPECT_EQ(log.entries().size(), 3u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Nowhere"));
    EXPECT_EQ(engine.activeSceneName(), "Menu");
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"MenuRoot"}));
}

// Tries to load a scene right away from inside the frame.
class Impatient : public Cloneable<Impatient> {
  protected:
    void Update() override { gameObject()->engine().LoadSceneNow("Level"); }
};

TEST_F(SceneLoadTest, LoadSceneNowInsideAFrameIsRefused) {
    engine.LoadSceneNow("Menu");
    engine.CreateGameObject("Impatient")->AddComponent<Impatient>();
    ScopedLogCapture log;
    engine.Frame(1.0f / 60);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "LoadSceneNow"));
    EXPECT_EQ(engine.activeSceneName(), "Menu");
    EXPECT_EQ(builds, 0);
}

TEST_F(SceneLoadTest, AsyncLoadTearsDownThenBuildsAFrameLaterThenCallsBack) {
    engine.LoadSceneNow("Menu");
    bool done = false;
    engine.LoadSceneAsync("Level", [&] {
        done = true;
        EXPECT_NE(engine.Find("LevelRoot"), nullptr) << "built before the callback";
    });
    // The flag is up as soon as the load is requested, before a frame has run.
    EXPECT_TRUE(engine.isLoadingScene());
    engine.Frame(1.0f / 60);
    EXPECT_TRUE(RootNames().empty()) << "the old scene is gone at the end of the request frame";
    EXPECT_FALSE(done);
    EXPECT_EQ(builds, 0);
    // The second frame builds the scene, then runs the callback, then has the loading flag cleared
    // by the time it returns.
    engine.Frame(1.0f / 60);
    EXPECT_TRUE(done);
    EXPECT_EQ(builds, 1);
    EXPECT_FALSE(engine.isLoadingScene());
    EXPECT_EQ(engine.activeSceneName(), "Level");
}

TEST_F(SceneLoadTest, DeferredDestroysOfTheOldSceneDoNotLeakIntoTheNewOne) {
    engine.LoadSceneNow("Level");
    Handle<GameObject> survivor(engine.CreateGameObject("Survivor"));
    engine.DontDestroyOnLoad(survivor.Get());
    engine.Destroy(survivor.Get(), 0.5f);  // a delayed destroy still applies after the load
    engine.LoadScene("Menu");
    engine.Frame(1.0f / 60);
    EXPECT_TRUE(survivor);
    // With the frame before, 31 frames of 1/60 s make about 0.517 s, just past the 0.5 s delay.
    engine.RunFrames(30);
    EXPECT_FALSE(survivor);
    EXPECT_NE(engine.Find("MenuRoot"), nullptr);
}

TEST_F(SceneLoadTest, RoutinesOfTheOldSceneStop) {
    engine.LoadSceneNow("Level");
    int ticks = 0;
    engine.Find("Wall")->GetComponent<Recorder>()->StartRoutine(
        Routine().WaitFrame().Then([&] { ++ticks; }));
    EXPECT_EQ(engine.runningRoutineCount(), 1u);
    engine.LoadScene("Menu");
    engine.Frame(1.0f / 60);  // the routine resumes here, before the load at the frame's end
    EXPECT_EQ(ticks, 1);
    // The two frames below are far too short for a 10 s wait, so a count of zero means the load
    // ended the routine, not that it finished.
    engine.Find("MenuRoot")->GetComponent<Recorder>()->StartRoutine(Routine().Wait(10).Then([&] {
        ++ticks;
    }));
    engine.LoadScene("Level");
    engine.RunFrames(2);
    EXPECT_EQ(engine.runningRoutineCount(), 0u);
}

}  // namespace
}  // namespace pp
