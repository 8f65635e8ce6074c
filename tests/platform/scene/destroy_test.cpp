/*
 * Checks when a destroy takes effect and which callbacks it sets off. Destroy only queues an
 * object or component; the end of the current frame, or of a later one if delayed, runs OnDisable
 * and OnDestroy and frees it, so a test asks for the destroy, runs frames, then looks. Recorder
 * components write their calls into one journal per test, while handles and the live object count
 * show what is left. Engine teardown and prototypes are covered too, as they do not wait for a
 * frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "platform/scene/Scene.h"

namespace pp {
namespace {

using scene_test::Journal;
using scene_test::Recorder;
using ::testing::ElementsAre;

class DestroyTest : public ::testing::Test {
  protected:
    GameObject* Make(const std::string& name, Transform* parent = nullptr) {
        GameObject* go = engine.CreateGameObject(name, parent);
        go->AddComponent<Recorder>(&journal);
        return go;
    }
    // Declared before the engine so that it is destroyed after it: the engine's destructor still
    // sends OnDisable and OnDestroy to live recorders, which write here.
    Journal journal;
    Engine engine;
};

TEST_F(DestroyTest, DestroyedObjectReadsAbsentThroughHandlesAfterTheFrame) {
    GameObject* root = Make("Root");
    GameObject* child = Make("Child", &root->transform());
    Handle<GameObject> rootHandle(root);
    Handle<Recorder> childRecorder(child->GetComponent<Recorder>());

    engine.Destroy(root);
    EXPECT_TRUE(rootHandle) << "still there until the end of the frame";
    engine.Frame(1.0f / 60);
    EXPECT_FALSE(rootHandle);
    EXPECT_EQ(rootHandle.Get(), nullptr);
    EXPECT_FALSE(childRecorder) << "children go with their parent";
    EXPECT_EQ(engine.liveObjectCount(), 0u);
}

TEST_F(DestroyTest, CallbacksRunOnTheWholeSubtreeParentsFirst) {
    GameObject* root = Make("Root");
    Make("Child", &root->transform());
    GameObject* off = engine.CreateGameObject("Off", &root->transform());
    // Has to come before AddComponent, because on an active object Awake runs as soon as the
    // component is added and an OnDestroy would then be due.
    off->SetActive(false);
    off->AddComponent<Recorder>(&journal);
    engine.Frame(1.0f / 60);
    journal.clear();
    engine.Destroy(root);
    engine.Frame(1.0f / 60);
    // "Off" never became active: it was never created, so it gets no OnDestroy either.
    EXPECT_THAT(journal, ElementsAre("Root.OnDisable", "Root.OnDestroy", "Child.OnDisable",
                                     "Child.OnDestroy"));
}

TEST_F(DestroyTest, DestroyingAChildDetachesItFromItsParent) {
    GameObject* root = Make("Root");
    GameObject* a = Make("A", &root->transform());
    Make("B", &root->transform());
    engine.Destroy(a);
    engine.Frame(1.0f / 60);
    ASSERT_EQ(root->transform().childCount(), 1);
    EXPECT_EQ(root->transform().GetChild(0)->gameObject()->name(), "B");
    EXPECT_EQ(root->transform().Find("A"), nullptr);
}

struct DelayCase {
    float delay;
    float timeScale;
    int framesAlive;  // at 60 fps, frames after which the object is still there
};

class DelayedDestroyTest : public DestroyTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayedDestroyTest, FreesOnceTheGameTimeHasPassed) {
    const DelayCase& c = GetParam();
    engine.time().timeScale = c.timeScale;
    Handle<GameObject> h(Make("Go"));
    engine.Destroy(h.Get(), c.delay);
    engine.RunFrames(c.framesAlive);
    EXPECT_TRUE(h) << "after " << c.framesAlive << " frames";
    engine.RunFrames(1);
    EXPECT_FALSE(h) << "after " << c.framesAlive + 1 << " frames";
}

// At 60 fps, 1 s of delay is used up in the 60th frame, so the object is still there after 59.
// Half speed doubles that to 120 frames; 0.5 s at double speed takes 15. A zero delay ends with
// the first frame.
INSTANTIATE_TEST_SUITE_P(Delays, DelayedDestroyTest,
                         ::testing::Values(DelayCase{0.0f, 1.0f, 0}, DelayCase{1.0f, 1.0f, 59},
                                           DelayCase{1.0f, 0.5f, 119}, DelayCase{0.5f, 2.0f, 14}));

TEST_F(DestroyTest, TimeScaleZeroHoldsADelayedDestroy) {
    Handle<GameObject> h(Make("Go"));
    engine.Destroy(h.Get(), 0.1f);
    // The scale counts as frames pass, not when the destroy is asked for: 60 frames are a full
    // second of real time but add nothing to the 0.1 s of game time awaited.
    engine.time().timeScale = 0;
    engine.RunFrames(60);
    EXPECT_TRUE(h);
}

// Destroys another object from its own OnDestroy, like a cleanup chain.
class Chain : public Cloneable<Chain> {
  public:
    Journal* journal = nullptr;
    Handle<GameObject> next;

  protected:
    void OnDestroy() override {
        journal->push_back(gameObject()->name() + ".OnDestroy");
        // The handle may be unset or its object already freed; Get() then gives null, so this
        // relies on Destroy accepting null.
        gameObject()->engine().Destroy(next.Get());
    }
};

TEST_F(DestroyTest, DestroyFromOnDestroyRunsInTheSameFrame) {
    GameObject* a = engine.CreateGameObject("A");
    GameObject* inner = engine.CreateGameObject("Inner", &a->transform());
    GameObject* b = engine.CreateGameObject("B");
    GameObject* c = engine.CreateGameObject("C");
    auto chain = [&](GameObject* go, GameObject* next) {
        auto* k = go->AddComponent<Chain>();
        k->journal = &journal;
        k->next = next;
    };
    chain(a, b);
    chain(inner, a);  // its parent is being torn down right now: harmless
    chain(b, c);
    chain(c, a);  // gone by then: the handle reads absent
    engine.Destroy(a);
    engine.Frame(1.0f / 60);
    // A's subtree is finished before B, though B was queued from A's own OnDestroy. B and then C
    // are picked up by the same end-of-frame pass, which goes on until nothing new is queued.
    EXPECT_THAT(journal,
                ElementsAre("A.OnDestroy", "Inner.OnDestroy", "B.OnDestroy", "C.OnDestroy"));
    EXPECT_EQ(engine.liveObjectCount(), 0u);
}

// Reworks the hierarchy from OnDestroy: spawns a child under itself, or rescues one.
class Reshaper : public Cloneable<Reshaper> {
  public:
    bool spawnChild = false;
    Transform* rescue = nullptr;

  protected:
    void OnDestroy() override {
        if (spawnChild) gameObject()->engine().CreateGameObject("Late", &transform());
        // Moving the child to the root level while its parent's OnDestroy runs takes it out of the
        // subtree being torn down.
        if (rescue) rescue->SetParent(nullptr);
    }
};

TEST_F(DestroyTest, ChildCreatedUnderADyingObjectGoesWithIt) {
    GameObject* go = engine.CreateGameObject("Go");
    go->AddComponent<Reshaper>()->spawnChild = true;
    engine.Destroy(go);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(engine.liveObjectCount(), 0u);
    EXPECT_TRUE(engine.Roots().empty());
}

TEST_F(DestroyTest, ChildRescuedByItsParentsOnDestroySurvives) {
    GameObject* parent = engine.CreateGameObject("Parent");
    GameObject* kept = Make("Kept", &parent->transform());
    parent->AddComponent<Reshaper>()->rescue = &kept->transform();
    Handle<GameObject> h(kept);
    engine.Destroy(parent);
    engine.Frame(1.0f / 60);
    ASSERT_TRUE(h);
    EXPECT_EQ(kept->transform().parent(), nullptr);
    EXPECT_EQ(engine.Roots(), (std::vector<GameObject*>{kept}));
    engine.Frame(1.0f / 60);
    // Kept updated in the frame that freed its parent, since destruction comes after Update, and
    // once more in the frame above.
    EXPECT_EQ(kept->GetComponent<Recorder>()->updates, 2);
}

TEST_F(DestroyTest, ComponentAndItsObjectDestroyedInTheSameFrame) {
    GameObject* go = Make("Go");
    engine.Destroy(go->GetComponent<Recorder>());
    engine.Destroy(go);
    engine.Destroy(go->GetComponent<Recorder>());
    engine.Frame(1.0f / 60);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Go.OnDestroy"), 1);
    EXPECT_EQ(engine.liveObjectCount(), 0u);
}

TEST_F(DestroyTest, DestroyingTwiceIsHarmless) {
    GameObject* go = Make("Go");
    engine.Destroy(go);
    engine.Destroy(go);
    // This delayed request falls due about 30 frames in, long after the object was freed by the
    // first frame, and must then find nothing to do.
    engine.Destroy(go, 0.5f);
    engine.RunFrames(60);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Go.OnDestroy"), 1);
}

TEST_F(DestroyTest, DestroyingAComponentRemovesOnlyItAtTheEndOfTheFrame) {
    GameObject* go = Make("Go");
    auto* extra = go->AddComponent<Recorder>(&journal);
    Handle<Recorder> h(extra);
    // Awake and OnEnable ran inside AddComponent; clearing them leaves what the next frame logs,
    // including one Start from each recorder.
    journal.clear();
    engine.Destroy(extra);
    EXPECT_EQ(go->components().size(), 2u);
    engine.Frame(1.0f / 60);
    EXPECT_FALSE(h);
    EXPECT_EQ(go->components().size(), 1u);
    EXPECT_THAT(journal, ElementsAre("Go.Start", "Go.Start", "Go.OnDisable", "Go.OnDestroy"));
    EXPECT_EQ(engine.FindObjectsOfType<Recorder>().size(), 1u);
}

TEST_F(DestroyTest, ADestroyedComponentIsNoLongerUpdated) {
    GameObject* go = Make("Go");
    auto* r = go->GetComponent<Recorder>();
    Recorder* other = Make("Other")->GetComponent<Recorder>();
    engine.Frame(1.0f / 60);
    engine.Destroy(r);
    engine.RunFrames(3);
    EXPECT_EQ(other->updates, 4);
}

TEST(EngineLifetime, DestructorDestroysEverythingWithCallbacks) {
    // The journal and the handles outlive the inner scope because the engine's destructor writes
    // to the one and the others are read after it.
    Journal journal;
    Handle<GameObject> live, prefab;
    {
        Engine engine;
        EXPECT_TRUE(Engine::HasCurrent());
        GameObject* go = engine.CreateGameObject("Live");
        go->AddComponent<Recorder>(&journal);
        engine.DontDestroyOnLoad(go);
        GameObject* p = engine.CreatePrototype("Prefab");
        p->AddComponent<Recorder>(&journal);
        live = go;
        prefab = p;
        journal.clear();
    }
    EXPECT_FALSE(Engine::HasCurrent());
    // The prototype is freed as well, but without callbacks. DontDestroyOnLoad guards against
    // scene loads, not against the end of the engine.
    EXPECT_THAT(journal, ElementsAre("Live.OnDisable", "Live.OnDestroy"));
    EXPECT_FALSE(live);
    EXPECT_FALSE(prefab);
}

TEST_F(DestroyTest, DestroyPrototypeIsImmediateAndSparesClones) {
    GameObject* prefab = engine.CreatePrototype("Prefab");
    prefab->AddComponent<Recorder>(&journal);
    GameObject* clone = engine.Instantiate(*prefab);
    Handle<GameObject> h(prefab);
    engine.DestroyPrototype(prefab);
    EXPECT_FALSE(h);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(clone->GetComponent<Recorder>()->updates, 1);
}

}  // namespace
}  // namespace pp

namespace pp {
namespace {

TEST_F(DestroyTest, ForEachComponentVisitsTheLiveOnesInOrderAndWhatTheVisitAdds) {
    GameObject* go = Make("Root");
    auto* second = go->AddComponent<scene_test::Recorder>(&journal);
    auto* third = go->AddComponent<scene_test::Recorder>(&journal);
    engine.Destroy(second);
    engine.Frame(1.0f / 60);
    std::vector<scene_test::Recorder*> seen;
    scene_test::Recorder* added = nullptr;
    go->ForEachComponent<scene_test::Recorder>([&](scene_test::Recorder* r) {
        seen.push_back(r);
        // Adds one recorder only: the visit reaches components added while it runs, so adding one
        // on each call would keep it going without end.
        if (!added) added = go->AddComponent<scene_test::Recorder>(&journal);
    });
    EXPECT_THAT(seen, ElementsAre(go->GetComponent<scene_test::Recorder>(), third, added));
}

}  // namespace
}  // namespace pp
