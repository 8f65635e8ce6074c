/*
 * Pins down when components receive their callbacks, by having Recorder components write
 * "Name.Callback" entries into a journal and comparing the exact order. Objects built by a scene
 * wake together once the builder has returned, while a component added to an active object outside
 * such a batch wakes at once. Start waits for a later frame and precedes that component's first
 * updates. Activation, reparenting and enabling add OnEnable and OnDisable only when the effective
 * state changes, and prototypes get no callbacks. The lookup functions are checked against the
 * same active, inactive and prototype distinctions.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "platform/scene/Scene.h"

namespace pp {
namespace {

using scene_test::IndexOf;
using scene_test::Journal;
using scene_test::Only;
using scene_test::Recorder;
using ::testing::ElementsAre;

// Adds a component in Awake to a sibling found by name: the kind of wiring scene code does.
class FindsSibling : public Cloneable<FindsSibling> {
  public:
    // Must be set before Awake, which uses it unchecked. Add this component inside a scene build,
    // where Awake waits until the builder has filled in both fields; outside one, Awake would run
    // within AddComponent.
    Journal* journal = nullptr;
    std::string sibling;

  protected:
    void Awake() override {
        GameObject* other = gameObject()->engine().Find(sibling);
        // True when the sibling exists and already carries a Recorder, whether or not that
        // Recorder has had its own Awake.
        bool awoken = other && other->GetComponent<Recorder>();
        journal->push_back(gameObject()->name() + ".Awake sees " + sibling +
                           (awoken ? " present" : " missing"));
    }
};

class LifecycleTest : public ::testing::Test {
  protected:
    // Clear the journal after calling this outside a scene build if the test is not about
    // creation, since Awake and OnEnable are logged before it returns.
    GameObject* Make(const std::string& name, Transform* parent = nullptr) {
        GameObject* go = engine.CreateGameObject(name, parent);
        go->AddComponent<Recorder>(&journal);
        return go;
    }

    Journal journal;
    Journal updates;  // both outlive the engine, whose teardown still writes to them
    Engine engine;
};

TEST_F(LifecycleTest, SceneObjectsAreAllCreatedBeforeAnyAwakeAndStartsFollowInTheNextFrame) {
    engine.RegisterScene("Level", [this](Engine& e) {
        GameObject* a = Make("A");
        journal.push_back("built A");
        Make("B", &a->transform());
        journal.push_back("built B");
        Make("C");
        journal.push_back("built C");
        (void)e;
    });
    engine.LoadSceneNow("Level");
    // Awake and OnEnable run as a pair for each component before the next component's turn; it is
    // not all Awakes first and then all OnEnables.
    EXPECT_THAT(journal, ElementsAre("built A", "built B", "built C", "A.Awake", "A.OnEnable",
                                     "B.Awake", "B.OnEnable", "C.Awake", "C.OnEnable"));
    journal.clear();
    // The frame also runs updates, but a Recorder logs those only when asked to, so the journal
    // shows just the Starts.
    engine.Frame(1.0f / 60);
    EXPECT_THAT(journal, ElementsAre("A.Start", "B.Start", "C.Start"));
}

TEST_F(LifecycleTest, AwakeCanFindObjectsCreatedLaterInTheSameScene) {
    engine.RegisterScene("Level", [this](Engine& e) {
        auto* first = e.CreateGameObject("First")->AddComponent<FindsSibling>();
        first->journal = &journal;
        first->sibling = "Second";
        Make("Second");
    });
    // First wakes before Second, yet finds it, because every object and component of the scene
    // exists before the first Awake.
    engine.LoadSceneNow("Level");
    EXPECT_EQ(journal.front(), "First.Awake sees Second present");
}

TEST_F(LifecycleTest, EveryAwakeOfAnInstantiateRunsBeforeItReturnsAndAfterTheWholeCloneExists) {
    GameObject* prefab = engine.CreatePrototype("Prefab");
    prefab->AddComponent<Recorder>(&journal);
    engine.CreateGameObject("Child", &prefab->transform())->AddComponent<Recorder>(&journal);
    EXPECT_TRUE(journal.empty()) << "prototypes get no callbacks";

    GameObject* clone = engine.Instantiate(*prefab);
    // No frame has run since Instantiate, so these entries were all written within the call; Start
    // is absent for the same reason.
    EXPECT_THAT(journal,
                ElementsAre("Prefab.Awake", "Prefab.OnEnable", "Child.Awake", "Child.OnEnable"));
    EXPECT_FALSE(clone->isPrototype());
    EXPECT_TRUE(clone->activeInHierarchy());
    EXPECT_TRUE(clone->transform().GetChild(0)->gameObject()->activeInHierarchy());
}

// Hides its own object while being created, as a "start hidden" switch does.
class HidesItself : public Cloneable<HidesItself> {
  protected:
    // Switches the object off in the middle of its own wake-up, so components added after this one
    // have not yet been awoken.
    void Awake() override { gameObject()->SetActive(false); }
};

TEST_F(LifecycleTest, ObjectHiddenByAnEarlierAwakeDefersTheRestOfItsComponents) {
    engine.RegisterScene("Level", [this](Engine& e) {
        GameObject* go = e.CreateGameObject("Panel");
        go->AddComponent<HidesItself>();
        go->AddComponent<Recorder>(&journal);
        Make("Other");
    });
    engine.LoadSceneNow("Level");
    // Panel's Recorder is skipped because its object went inactive first, while the rest of the
    // batch carries on with Other.
    EXPECT_THAT(journal, ElementsAre("Other.Awake", "Other.OnEnable"));
    GameObject* panel = engine.FindObjectOfType<HidesItself>(true)->gameObject();
    // This delivers the pending Awake to the Recorder. HidesItself has already had its Awake and
    // does not get another, so the panel stays on.
    panel->SetActive(true);
    EXPECT_THAT(journal,
                ElementsAre("Other.Awake", "Other.OnEnable", "Panel.Awake", "Panel.OnEnable"));
}

TEST_F(LifecycleTest, AddComponentOutsideABatchAwakesAtOnce) {
    GameObject* go = engine.CreateGameObject("Solo");
    go->AddComponent<Recorder>(&journal);
    EXPECT_THAT(journal, ElementsAre("Solo.Awake", "Solo.OnEnable"));
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedAtItsFirstActivationOnly) {
    GameObject* prefab = engine.CreatePrototype("Enemy");
    prefab->AddComponent<Recorder>(&journal);
    prefab->SetActive(false);

    // The off switch is copied from the prototype, so the clone arrives inactive and stays silent
    // through the frames below.
    GameObject* enemy = engine.Instantiate(*prefab);
    EXPECT_FALSE(enemy->activeSelf());
    engine.RunFrames(3);
    EXPECT_TRUE(journal.empty());

    enemy->SetActive(true);
    EXPECT_THAT(journal, ElementsAre("Enemy.Awake", "Enemy.OnEnable"));
    // A frame is needed here for Start to run; the off and on that follow then add only OnDisable
    // and OnEnable.
    engine.Frame(1.0f / 60);
    enemy->SetActive(false);
    enemy->SetActive(true);
    EXPECT_THAT(journal, ElementsAre("Enemy.Awake", "Enemy.OnEnable", "Enemy.Start",
                                     "Enemy.OnDisable", "Enemy.OnEnable"))
        << "Awake and Start run once";
}

TEST_F(LifecycleTest, ActivatingAnAncestorWakesTheChildrenUnderIt) {
    GameObject* root = engine.CreateGameObject("Root");
    root->SetActive(false);
    GameObject* mid = Make("Mid", &root->transform());
    GameObject* leaf = Make("Leaf", &mid->transform());
    GameObject* off = Make("Off", &mid->transform());
    // Switched off by itself, so turning Root on later does not wake it, and turning Mid off gives
    // it no OnDisable, as it was never enabled.
    off->SetActive(false);
    EXPECT_TRUE(journal.empty());

    root->SetActive(true);
    EXPECT_THAT(journal, ElementsAre("Mid.Awake", "Mid.OnEnable", "Leaf.Awake", "Leaf.OnEnable"));
    journal.clear();

    mid->SetActive(false);
    EXPECT_THAT(journal, ElementsAre("Mid.OnDisable", "Leaf.OnDisable"));
    EXPECT_FALSE(leaf->activeInHierarchy());
    // Turning off a parent changes only the effective state; the child's own switch stays on,
    // which lets it come back with the parent.
    EXPECT_TRUE(leaf->activeSelf());
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables) {
    GameObject* hidden = engine.CreateGameObject("Hidden");
    hidden->SetActive(false);
    GameObject* go = Make("Moved");
    journal.clear();
    // Moving under an inactive parent has the effect of switching off, although the object's own
    // switch is untouched. Moving back to the root enables it again without a second Awake.
    go->transform().SetParent(&hidden->transform());
    EXPECT_THAT(journal, ElementsAre("Moved.OnDisable"));
    go->transform().SetParent(nullptr);
    EXPECT_THAT(journal, ElementsAre("Moved.OnDisable", "Moved.OnEnable"));
}

TEST_F(LifecycleTest, SetEnabledNotifiesOnlyOnChangesWhileTheObjectIsActive) {
    GameObject* go = Make("Go");
    auto* r = go->GetComponent<Recorder>();
    journal.clear();
    r->SetEnabled(false);
    // Repeats the current state, so it must add nothing.
    r->SetEnabled(false);
    // The component is already disabled, so the object going inactive brings no second OnDisable.
    go->SetActive(false);
    r->SetEnabled(true);  // object inactive: no OnEnable yet
    // The single OnEnable comes from here, the first moment when both the object is active and the
    // component enabled.
    go->SetActive(true);
    EXPECT_THAT(journal, ElementsAre("Go.OnDisable", "Go.OnEnable"));
    EXPECT_TRUE(r->isActiveAndEnabled());
}

TEST_F(LifecycleTest, DisabledComponentGetsStartWhenFirstEnabledAndNoUpdatesBefore) {
    GameObject* go = engine.CreateGameObject("Go");
    auto* r = go->AddComponent<Recorder>(&journal);
    r->SetEnabled(false);
    engine.RunFrames(3);
    // A missing entry gives -1. Awake did run when the component was added; Start is still owed
    // because no frame has found it enabled.
    EXPECT_EQ(IndexOf(journal, "Go.Start"), -1);
    EXPECT_EQ(r->updates, 0);

    r->SetEnabled(true);
    engine.Frame(1.0f / 60);
    EXPECT_NE(IndexOf(journal, "Go.Start"), -1);
    // Start does not use up the frame: Update and LateUpdate follow within the same one, once
    // each.
    EXPECT_EQ(r->updates, 1);
    EXPECT_EQ(r->lateUpdates, 1);
}

TEST_F(LifecycleTest, PrototypesNeverRunAndTheirComponentsAreNotFound) {
    GameObject* prefab = engine.CreatePrototype("Prefab");
    auto* r = prefab->AddComponent<Recorder>(&journal);
    // Toggling the object and the component would produce callbacks on a live object; on a
    // prototype both are mere stored state.
    prefab->SetActive(false);
    prefab->SetActive(true);
    r->SetEnabled(false);
    r->SetEnabled(true);
    engine.RunFrames(5);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(r->updates, 0);
    EXPECT_FALSE(prefab->activeInHierarchy());
    // Passing true includes inactive objects but still not prototypes, so a template cannot be
    // mistaken for a scene object.
    EXPECT_EQ(engine.FindObjectOfType<Recorder>(true), nullptr);
    EXPECT_EQ(engine.Find("Prefab"), nullptr);
    EXPECT_EQ(engine.liveObjectCount(), 0u);
}

// Spawns an object from Update the first time it runs.
class Spawner : public Cloneable<Spawner> {
  public:
    Journal* journal = nullptr;
    Recorder* spawned = nullptr;

  protected:
    void Update() override {
        // The stored pointer doubles as the "already done" flag, so later frames spawn nothing
        // more.
        if (spawned) return;
        spawned = gameObject()->engine().CreateGameObject("Spawned")->AddComponent<Recorder>(
            journal, true);
    }
};

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsAndUpdatesFromTheNextFrame) {
    auto* spawner = engine.CreateGameObject("Spawner")->AddComponent<Spawner>();
    // Setting this after AddComponent is fine here because Spawner first reads it in Update, which
    // needs a frame.
    spawner->journal = &journal;
    engine.Frame(1.0f / 60);
    ASSERT_NE(spawner->spawned, nullptr);
    // The new component wakes immediately, in the middle of the update pass, but gets neither
    // Start nor the LateUpdate of the frame it was born in.
    EXPECT_THAT(journal, ElementsAre("Spawned.Awake", "Spawned.OnEnable"));
    EXPECT_EQ(spawner->spawned->updates, 0);
    engine.Frame(1.0f / 60);
    EXPECT_THAT(journal,
                ElementsAre("Spawned.Awake", "Spawned.OnEnable", "Spawned.Start",
                            "Spawned.FixedUpdate", "Spawned.Update", "Spawned.LateUpdate"));
}

TEST_F(LifecycleTest, UpdatesRunInComponentCreationOrder) {
    GameObject* b = engine.CreateGameObject("B");
    GameObject* a = engine.CreateGameObject("A");
    // A gets its component first although B is the older object, and C is a child of A yet comes
    // after B. The order therefore follows neither object creation nor the hierarchy.
    a->AddComponent<Recorder>(&updates, true);
    b->AddComponent<Recorder>(&updates, true);
    engine.CreateGameObject("C", &a->transform())->AddComponent<Recorder>(&updates, true);
    engine.Frame(1.0f / 60);
    EXPECT_THAT(Only(updates, "Update"), ElementsAre("A.Update", "B.Update", "C.Update"));
}

TEST_F(LifecycleTest, StartRunsBeforeTheFirstFixedUpdate) {
    Make("Go")->GetComponent<Recorder>()->logUpdates_ = true;
    journal.clear();
    // One long frame runs several fixed steps; Start must come once before the first of them, and
    // Update and LateUpdate once after the last.
    engine.Frame(0.05f);  // two fixed steps
    EXPECT_THAT(journal, ElementsAre("Go.Start", "Go.FixedUpdate", "Go.FixedUpdate", "Go.Update",
                                     "Go.LateUpdate"));
}

TEST_F(LifecycleTest, FindObjectOfTypeSkipsInactiveUnlessAsked) {
    GameObject* go = Make("Go");
    go->SetActive(false);
    EXPECT_EQ(engine.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(engine.FindObjectOfType<Recorder>(true), go->GetComponent<Recorder>());
    EXPECT_EQ(engine.FindObjectsOfType<Recorder>(true).size(), 1u);
    EXPECT_EQ(engine.Find("Go"), nullptr) << "Find only returns active objects";
}

// Needs no behaviour: it only supplies a second component type to search for.
class Marker : public Cloneable<Marker> {};

// One pass fills a list per type with what each FindObjectsOfType would give, replacing what the
// lists held: live, active objects in creation order; prototypes and inactive ones left out.
TEST_F(LifecycleTest, FindObjectsOfTypesFillsAListPerTypeInOnePass) {
    GameObject* a = Make("A");
    GameObject* b = engine.CreateGameObject("B");
    auto* other = b->AddComponent<Marker>();
    GameObject* c = Make("C");
    Make("Hidden")->SetActive(false);
    engine.CreatePrototype("Template")->AddComponent<Recorder>(&journal);
    // Both lists start with null entries, so the exact matches below fail if the call appends
    // instead of replacing.
    std::vector<Recorder*> recorders{nullptr};
    std::vector<Marker*> others{nullptr, nullptr};
    engine.FindObjectsOfTypes(recorders, others);
    EXPECT_THAT(recorders, ElementsAre(a->GetComponent<Recorder>(), c->GetComponent<Recorder>()));
    EXPECT_THAT(others, ElementsAre(other));
    EXPECT_EQ(recorders, engine.FindObjectsOfType<Recorder>());
}

TEST_F(LifecycleTest, ComponentQueriesWalkTheHierarchy) {
    GameObject* root = Make("Root");
    GameObject* child = Make("Child", &root->transform());
    GameObject* hidden = Make("Hidden", &child->transform());
    hidden->SetActive(false);
    // The search includes the object it starts from: Root and Child make 2, and asking for
    // inactive ones adds Hidden for 3.
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 2u);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 3u);
    // The upward search also starts at the object itself, and finds its component even though that
    // object is inactive.
    EXPECT_EQ(hidden->GetComponentInParent<Recorder>(), hidden->GetComponent<Recorder>());
    EXPECT_EQ(child->GetComponentInChildren<Recorder>(), child->GetComponent<Recorder>());
}

}  // namespace
}  // namespace pp
