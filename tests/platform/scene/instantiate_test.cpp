/*
 * Builds one small prefab tree and checks what engine.Instantiate makes of it: which state travels
 * into the copy, which references are redirected, and when callbacks run. A fresh tree is built
 * for each test, so a test may alter the prototype freely. A clone is complete before any of its
 * Awake calls run; inside a prototype they do not run at all, and in a scene build they wait for
 * the build to end. The component types here hold plain fields, ObjectPtr references and
 * PerInstance state, because a clone treats each of these differently.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "platform/scene/ObjectPtr.h"
#include "platform/scene/PerInstance.h"
#include "platform/scene/Scene.h"

namespace pp {
namespace {

using scene_test::Journal;
using scene_test::Recorder;

// A prefab part with state and a reference resolved by name in Awake.
class Spinner : public Cloneable<Spinner> {
  public:
    // Plain copyable members such as speed and history travel with a clone, which gets whatever
    // its source holds at that moment.
    float speed = 1;
    std::vector<int> history;
    // Stays null until Awake runs, which makes it a probe: null means never awoken, and any other
    // value shows which tree Awake searched.
    Transform* blade = nullptr;

  protected:
    // The path is relative to this object's own transform, so a clone finds its own Blade. The
    // children must exist by now, which holds because the tree is copied whole before the first
    // Awake.
    void Awake() override { blade = transform().Find("Hub/Blade"); }
};

class InstantiateTest : public ::testing::Test {
  protected:
    // Leaves a prototype Fan with children Hub and Light, and Blade under Hub. Objects created
    // under a prototype belong to it, so nothing here wakes or counts as live.
    void SetUp() override {
        prefab = engine.CreatePrototype("Fan");
        prefab->SetTag("Machine");
        prefab->SetLayer(6);
        spinner = prefab->AddComponent<Spinner>();
        spinner->speed = 3;
        spinner->history = {1, 2};
        GameObject* hub = engine.CreateGameObject("Hub", &prefab->transform());
        hub->transform().SetLocalPosition({0, 2, 0});
        hub->transform().SetLocalScale({2, 2, 2});
        GameObject* blade = engine.CreateGameObject("Blade", &hub->transform());
        blade->transform().SetLocalPosition({1, 0, 0});
        GameObject* light = engine.CreateGameObject("Light", &prefab->transform());
        light->SetActive(false);
    }

    Journal journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    GameObject* prefab = nullptr;
    Spinner* spinner = nullptr;
};

TEST_F(InstantiateTest, CloneCopiesTheWholeTreeAndKeepsNames) {
    GameObject* clone = engine.Instantiate(*prefab);
    EXPECT_EQ(clone->name(), "Fan");
    EXPECT_EQ(clone->tag(), "Machine");
    EXPECT_EQ(clone->layer(), 6);
    ASSERT_EQ(clone->transform().childCount(), 2);
    Transform* blade = clone->transform().Find("Hub/Blade");
    ASSERT_NE(blade, nullptr);
    // Hub sits at (0, 2, 0) with scale 2, so Blade's local (1, 0, 0) gives x = 0 + 2 * 1 = 2 and y
    // = 2 + 2 * 0 = 2.
    EXPECT_EQ(blade->position(), (Vec3{2, 2, 0}));
    // Find also reaches inactive children; here it shows that the object's own off switch is
    // copied.
    EXPECT_FALSE(clone->transform().Find("Light")->gameObject()->activeSelf());
    EXPECT_TRUE(clone->activeInHierarchy());
    EXPECT_FALSE(clone->isPrototype());
    EXPECT_FALSE(blade->gameObject()->isPrototype());
}

TEST_F(InstantiateTest, ReferencesResolvedInAwakePointIntoTheCloneNotThePrototype) {
    GameObject* clone = engine.Instantiate(*prefab);
    auto* s = clone->GetComponent<Spinner>();
    ASSERT_NE(s, nullptr);
    EXPECT_NE(s, spinner);
    EXPECT_EQ(s->blade, clone->transform().Find("Hub/Blade"));
    EXPECT_EQ(spinner->blade, nullptr) << "the prototype was never awoken";
}

TEST_F(InstantiateTest, CloneCarriesThePrototypeStateAtCloneTimeAndIsIndependentAfter) {
    // Taken before the edits below, so it must keep speed 3 and history {1, 2} whatever happens to
    // the prototype afterwards.
    GameObject* first = engine.Instantiate(*prefab);
    spinner->speed = 5;  // prototypes are mutable: later clones carry the change
    spinner->history.push_back(3);
    prefab->transform().Find("Hub")->SetLocalPosition({0, 9, 0});
    GameObject* second = engine.Instantiate(*prefab);

    EXPECT_EQ(first->GetComponent<Spinner>()->speed, 3);
    EXPECT_EQ(first->GetComponent<Spinner>()->history, (std::vector<int>{1, 2}));
    EXPECT_EQ(second->GetComponent<Spinner>()->speed, 5);
    EXPECT_EQ(second->GetComponent<Spinner>()->history, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(second->transform().Find("Hub")->localPosition(), (Vec3{0, 9, 0}));

    // Now the other direction: edits to a clone must not reach back into the prototype.
    second->GetComponent<Spinner>()->speed = 7;
    second->SetTag("Broken");
    second->transform().Find("Hub")->SetLocalPosition({0, 0, 0});
    EXPECT_EQ(spinner->speed, 5);
    EXPECT_EQ(prefab->tag(), "Machine");
    EXPECT_EQ(prefab->transform().Find("Hub")->localPosition(), (Vec3{0, 9, 0}));
}

TEST_F(InstantiateTest, CloneOfALiveObjectIsAnotherLiveObject) {
    GameObject* a = engine.Instantiate(*prefab);
    // Changed on the live object only, so finding 11 in the next copy proves that it was taken
    // from this object and not from the prefab.
    a->GetComponent<Spinner>()->speed = 11;
    a->transform().Find("Hub")->gameObject()->SetActive(false);
    GameObject* b = engine.Instantiate(*a);
    EXPECT_EQ(b->GetComponent<Spinner>()->speed, 11);
    EXPECT_FALSE(b->transform().Find("Hub")->gameObject()->activeSelf());
    EXPECT_NE(b->id(), a->id());
    // Two live trees of Fan, Hub, Blade and Light make 2 * 4 = 8; the prototype's own four objects
    // are not counted.
    EXPECT_EQ(engine.liveObjectCount(), 8u);
}

TEST_F(InstantiateTest, ClonePlacedUnderAParentKeepsLocalsOrTakesTheGivenWorldPose) {
    GameObject* holder = engine.CreateGameObject("Holder");
    holder->transform().SetPosition({10, 0, 0});
    prefab->transform().SetLocalPosition({1, 0, 0});

    GameObject* local = engine.Instantiate(*prefab, &holder->transform());
    EXPECT_EQ(local->transform().parent(), &holder->transform());
    // Without a given pose the clone keeps its local position, so the parent's x of 10 plus the
    // local 1 gives 11.
    EXPECT_EQ(local->transform().position(), (Vec3{11, 0, 0}));

    Quat yaw = Quat::Euler(0, 90, 0);
    // The position and rotation passed here are in world space, so neither the holder's offset of
    // 10 nor the prefab's local x of 1 may show in the result.
    GameObject* placed = engine.Instantiate(*prefab, {0, 0, 5}, yaw, &holder->transform());
    Vec3 p = placed->transform().position();
    EXPECT_NEAR(p.x, 0, 1e-5);
    EXPECT_NEAR(p.z, 5, 1e-5);
    // A yaw of 90 degrees turns forward from +z to +x, hence an x of about 1. The tolerance
    // absorbs rounding in the rotation.
    EXPECT_NEAR(placed->transform().forward().x, 1, 1e-5);
}

TEST_F(InstantiateTest, InstantiatingUnderAPrototypeExtendsThatPrototype) {
    GameObject* big = engine.CreatePrototype("BigFan");
    // The parent decides what the copy becomes: under a prototype it joins that prototype, gets no
    // Awake and leaves blade null.
    GameObject* inner = engine.Instantiate(*prefab, &big->transform());
    EXPECT_TRUE(inner->isPrototype());
    EXPECT_EQ(inner->GetComponent<Spinner>()->blade, nullptr) << "no Awake inside a prototype";
    GameObject* clone = engine.Instantiate(*big);
    EXPECT_NE(clone->transform().Find("Fan/Hub/Blade"), nullptr);
    // Awake does run for the clone of the outer prototype, nested parts included, so the null
    // blade held by the inner prototype is filled in here.
    EXPECT_NE(clone->transform().Find("Fan")->gameObject()->GetComponent<Spinner>()->blade,
              nullptr);
}

TEST_F(InstantiateTest, CloningAnObjectUnderItselfCopiesOnlyTheOriginalChildren) {
    GameObject* a = engine.Instantiate(*prefab);
    // The copy becomes a child of its own source. The source's children must be settled before the
    // copy is attached, or the copy would contain itself: it gets Hub and Light (2), while the
    // source ends with Hub, Light and the copy (3).
    GameObject* copy = engine.Instantiate(*a, &a->transform());
    EXPECT_EQ(copy->transform().childCount(), 2);
    EXPECT_EQ(a->transform().childCount(), 3);
}

// What `prepare` switches off in the copy never wakes; it sees the copy whole, before any
// Awake, and what it leaves on wakes as usual.
TEST_F(InstantiateTest, APreparedCopyWakesOnlyWhatThePreparationLeftOn) {
    prefab->transform().Find("Hub")->gameObject()->AddComponent<Recorder>(&journal);
    prefab->transform().Find("Hub/Blade")->gameObject()->AddComponent<Recorder>(&journal);
    GameObject* seen = nullptr;
    // The callback runs between copying and waking, which is why the journal is still empty and
    // blade still null inside it. Switching a part off at this point holds back its Awake, not
    // just its OnEnable.
    GameObject* clone = engine.Instantiate(*prefab, nullptr, [&](GameObject& copy) {
        seen = &copy;
        EXPECT_TRUE(journal.empty()) << "before any Awake";
        EXPECT_EQ(copy.GetComponent<Spinner>()->blade, nullptr);
        copy.transform().Find("Hub/Blade")->gameObject()->SetActive(false);
    });
    EXPECT_EQ(seen, clone);
    EXPECT_EQ(journal, (Journal{"Hub.Awake", "Hub.OnEnable"}));
    // Spinner's Awake still resolved Blade although it was switched off, since a lookup by path
    // does not skip inactive objects.
    EXPECT_EQ(clone->GetComponent<Spinner>()->blade, clone->transform().Find("Hub/Blade"));
    // The held back Awake is only deferred: the first activation delivers it, followed by
    // OnEnable.
    clone->transform().Find("Hub/Blade")->gameObject()->SetActive(true);
    EXPECT_EQ(journal, (Journal{"Hub.Awake", "Hub.OnEnable", "Blade.Awake", "Blade.OnEnable"}));
}

TEST_F(InstantiateTest, DisabledComponentsStayDisabledInTheClone) {
    auto* r = prefab->AddComponent<Recorder>(&journal);
    r->SetEnabled(false);
    GameObject* clone = engine.Instantiate(*prefab);
    EXPECT_FALSE(clone->GetComponent<Recorder>()->enabled());
    // Awake depends on the object being active, not on the component being enabled, so it still
    // runs; only OnEnable is withheld.
    EXPECT_EQ(journal, (Journal{"Fan.Awake"}));
}

// References held as ObjectPtr, with no copy constructor: into its own tree, to a sibling's
// component, to a template outside the tree, in a list, and what it gathered while live.
class Wiring : public Cloneable<Wiring> {
  public:
    ObjectPtr<Transform> blade;
    ObjectPtr<GameObject> light;
    ObjectPtr<Spinner> spinner;
    ObjectPtr<GameObject> outside;
    std::vector<ObjectPtr<Transform>> parts;
    struct Live {
        int awakes = 0;
        Transform* seenBlade = nullptr;
        float level = 0.5f;
    };
    // Wrapped so that cloning does not carry it over: each copy starts from the defaults declared
    // in Live, whatever its source had gathered.
    PerInstance<Live> live;

  protected:
    void Awake() override {
        ++live.awakes;
        // Records what the reference held at the moment of Awake. Were references redirected only
        // afterwards, this would keep pointing at the source's Blade.
        live.seenBlade = blade;
    }
};

TEST_F(InstantiateTest, ReferencesIntoTheClonedTreePointAtTheClonesOwnObjects) {
    GameObject* elsewhere = engine.CreatePrototype("Elsewhere");
    GameObject* hub = prefab->transform().Find("Hub")->gameObject();
    auto* wiring = hub->AddComponent<Wiring>();
    wiring->blade = prefab->transform().Find("Hub/Blade");
    wiring->light = prefab->transform().Find("Light")->gameObject();
    wiring->spinner = spinner;
    wiring->outside = elsewhere;
    // Covers the component's own object, an ancestor and a null entry, so the list must keep its
    // length and order as well as have its elements redirected.
    wiring->parts = {&hub->transform(), &prefab->transform(), nullptr};

    // Runs once from the prototype and once from a live clone of it, as redirection must work from
    // either kind of source.
    for (GameObject* source : {prefab, engine.Instantiate(*prefab)}) {
        GameObject* clone = engine.Instantiate(*source);
        auto* copy = clone->transform().Find("Hub")->gameObject()->GetComponent<Wiring>();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->blade.get(), clone->transform().Find("Hub/Blade"));
        EXPECT_EQ(copy->light.get(), clone->transform().Find("Light")->gameObject());
        EXPECT_EQ(copy->spinner.get(), clone->GetComponent<Spinner>());
        // This target lies outside the copied tree, so there is no counterpart to redirect to and
        // the reference is kept as it is.
        EXPECT_EQ(copy->outside.get(), elsewhere);
        ASSERT_EQ(copy->parts.size(), 3u);
        EXPECT_EQ(copy->parts[0].get(), &copy->transform());
        EXPECT_EQ(copy->parts[1].get(), &clone->transform());
        EXPECT_EQ(copy->parts[2].get(), nullptr);
        EXPECT_EQ(copy->live.seenBlade, copy->blade.get()) << "remapped before Awake";
    }
    // The prototype itself is untouched.
    EXPECT_EQ(wiring->blade.get(), prefab->transform().Find("Hub/Blade"));
}

// A part marked to be left out while hidden: the hidden "Light" is not copied and what pointed
// into it (the object, its transform, a component below it) reads as null; shown, it is copied
// like any part.
TEST_F(InstantiateTest, AHiddenPartMarkedToBeLeftOutIsNotCopied) {
    GameObject* light = prefab->transform().Find("Light")->gameObject();
    light->SetLeftOutOfClonesWhileHidden(true);
    GameObject* bulb = engine.CreateGameObject("Bulb", &light->transform());
    auto* glow = bulb->AddComponent<Spinner>();
    GameObject* hub = prefab->transform().Find("Hub")->gameObject();
    auto* wiring = hub->AddComponent<Wiring>();
    wiring->blade = prefab->transform().Find("Hub/Blade");
    wiring->light = light;
    wiring->parts = {&light->transform(), &bulb->transform(), &hub->transform()};
    wiring->spinner = glow;
    const size_t before = engine.liveObjectCount();

    GameObject* clone = engine.Instantiate(*prefab);
    // Light and the Bulb below it are both skipped, so five prototype objects yield three live
    // ones.
    EXPECT_EQ(engine.liveObjectCount() - before, 3u) << "Fan, Hub and Blade";
    ASSERT_EQ(clone->transform().childCount(), 1);
    EXPECT_EQ(clone->transform().Find("Light"), nullptr);
    auto* copy = clone->transform().Find("Hub")->gameObject()->GetComponent<Wiring>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->blade.get(), clone->transform().Find("Hub/Blade"));
    EXPECT_EQ(copy->light.get(), nullptr);
    EXPECT_EQ(copy->spinner.get(), nullptr);
    ASSERT_EQ(copy->parts.size(), 3u);
    // An entry whose target was left out becomes null rather than being removed, so the later
    // entries keep their indices.
    EXPECT_EQ(copy->parts[0].get(), nullptr);
    EXPECT_EQ(copy->parts[1].get(), nullptr);
    EXPECT_EQ(copy->parts[2].get(), &copy->transform());
    EXPECT_EQ(wiring->light.get(), light) << "the prototype keeps its own";

    // The mark applies only while the part is hidden. With Light shown and the mark still set,
    // Light and Bulb are copied and the references to them are redirected again.
    light->SetActive(true);
    GameObject* lit = engine.Instantiate(*prefab);
    ASSERT_NE(lit->transform().Find("Light/Bulb"), nullptr);
    auto* litCopy = lit->transform().Find("Hub")->gameObject()->GetComponent<Wiring>();
    EXPECT_EQ(litCopy->light.get(), lit->transform().Find("Light")->gameObject());
    EXPECT_EQ(litCopy->spinner.get(),
              lit->transform().Find("Light/Bulb")->gameObject()->GetComponent<Spinner>());
}

TEST_F(InstantiateTest, ACloneOfAPartOfTheTreeKeepsReferencesThatLeaveIt) {
    GameObject* hub = prefab->transform().Find("Hub")->gameObject();
    auto* wiring = hub->AddComponent<Wiring>();
    wiring->blade = prefab->transform().Find("Hub/Blade");
    wiring->light = prefab->transform().Find("Light")->gameObject();
    // Only the Hub subtree is copied, so Blade is redirected, while Light, a sibling outside that
    // subtree, stays the prototype's own object.
    GameObject* clone = engine.Instantiate(*hub);
    auto* copy = clone->GetComponent<Wiring>();
    EXPECT_EQ(copy->blade.get(), clone->transform().Find("Blade"));
    EXPECT_EQ(copy->light.get(), wiring->light.get());
}

TEST_F(InstantiateTest, PerInstanceStateStartsFromItsDefaultsInAClone) {
    auto* wiring = prefab->AddComponent<Wiring>();
    // Set on the prototype to show that even this value does not reach a clone.
    wiring->live.level = 9;
    GameObject* live = engine.Instantiate(*prefab);
    auto* original = live->GetComponent<Wiring>();
    original->live.level = 7;
    EXPECT_EQ(original->live.awakes, 1);
    auto* copy = engine.Instantiate(*live)->GetComponent<Wiring>();
    // Counts only the copy's own Awake: 0 + 1 = 1. Had the source's count come along, this would
    // be 2.
    EXPECT_EQ(copy->live.awakes, 1);
    EXPECT_EQ(copy->live.level, 0.5f);
    EXPECT_EQ(original->live.level, 7);
}

TEST_F(InstantiateTest, InstantiateInsideASceneBuildJoinsTheSceneBatch) {
    GameObject* p = engine.CreatePrototype("P");
    p->AddComponent<Recorder>(&journal);
    engine.RegisterScene("Level", [&](Engine& e) {
        // Inside a scene build this returns before P has been awoken, unlike a call outside one.
        // The wake-ups run after the builder ends, in creation order, so P comes before Q.
        e.Instantiate(*p);
        journal.push_back("after instantiate");
        e.CreateGameObject("Q")->AddComponent<Recorder>(&journal);
    });
    engine.LoadSceneNow("Level");
    EXPECT_EQ(journal,
              (Journal{"after instantiate", "P.Awake", "P.OnEnable", "Q.Awake", "Q.OnEnable"}));
}

}  // namespace
}  // namespace pp
