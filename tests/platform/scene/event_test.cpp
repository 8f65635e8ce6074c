/*
 * Pins down how an Event behaves when its list of handlers changes while it is being raised, then
 * how a Handle tells a live object from a freed one. Handlers write to a log or a counter, so the
 * order and number of calls can be compared after each Raise. A removal or Clear counts at once,
 * an addition waits for the next raise, and a handler tied to an owner lasts as long as that
 * owner.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/scene/Scene.h"

namespace pp {
namespace {

using ::testing::ElementsAre;

TEST(Event, HandlersRunInOrderWithTheRaisedValues) {
    Event<int, const std::string&> e;
    std::vector<std::string> log;
    e.Add([&](int n, const std::string& s) { log.push_back("a" + std::to_string(n) + s); });
    e.Add([&](int n, const std::string& s) { log.push_back("b" + std::to_string(n) + s); });
    e.Raise(1, "x");
    EXPECT_THAT(log, ElementsAre("a1x", "b1x"));
    EXPECT_EQ(e.Count(), 2u);
}

TEST(Event, HandlerRemovedDuringARaiseIsNotCalledAfterwards) {
    Event<> e;
    std::vector<std::string> log;
    // Declared ahead of the first handler, which captures it by reference: the token is known only
    // after the second Add returns. The second raise removes the same token again, and that must
    // change nothing.
    EventToken b = 0;
    e.Add([&] {
        log.push_back("a");
        e.Remove(b);
    });
    b = e.Add([&] { log.push_back("b"); });
    e.Raise();
    e.Raise();
    EXPECT_THAT(log, ElementsAre("a", "a"));
    EXPECT_EQ(e.Count(), 1u);
}

TEST(Event, HandlerRemovingItselfDuringARaiseStaysAliveUntilItReturns) {
    Event<> e;
    std::vector<std::string> log;
    EventToken self = 0;
    auto payload = std::make_shared<std::string>("still here");
    // The closure owns its own copy of the shared_ptr. If Remove destroyed the closure at once,
    // the push_back would read through a dead capture.
    self = e.Add([&, payload] {
        e.Remove(self);
        log.push_back(*payload);  // the captured state must survive its own removal
    });
    e.Add([&] { log.push_back("next"); });
    e.Raise();
    e.Raise();
    EXPECT_THAT(log, ElementsAre("still here", "next", "next"));
}

TEST(Event, HandlerAddedDuringARaiseRunsFromTheNextRaise) {
    Event<> e;
    std::vector<std::string> log;
    bool added = false;
    e.Add([&] {
        log.push_back("a");
        if (!added) {
            added = true;
            e.Add([&] { log.push_back("late"); });
        }
    });
    e.Raise();
    EXPECT_THAT(log, ElementsAre("a"));
    e.Raise();
    EXPECT_THAT(log, ElementsAre("a", "a", "late"));
}

TEST(Event, ClearDuringARaiseStopsTheRest) {
    Event<> e;
    int calls = 0;
    e.Add([&] {
        ++calls;
        e.Clear();
    });
    e.Add([&] { ++calls; });
    e.Raise();
    e.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(e.Count(), 0u);
}

TEST(Event, NestedRaiseSeesTheSameList) {
    Event<int> e;
    std::vector<int> log;
    e.Add([&](int depth) {
        log.push_back(depth);
        if (depth == 0) e.Raise(1);
    });
    e.Add([&](int depth) { log.push_back(10 + depth); });
    e.Raise(0);
    // Raise(0) logs 0, then the nested Raise(1) runs both handlers (1, 11) before the outer raise
    // reaches its second one (10).
    EXPECT_THAT(log, ElementsAre(0, 1, 11, 10));
}

class Listener : public Cloneable<Listener> {};

TEST(Event, HandlerBoundToAnOwnerDropsOutOnceTheOwnerIsDestroyed) {
    Engine engine;
    Event<> e;
    int calls = 0;
    auto* owner = engine.CreateGameObject("Owner")->AddComponent<Listener>();
    e.Add(owner, [&] { ++calls; });
    e.Add([&] { ++calls; });
    e.Raise();
    EXPECT_EQ(calls, 2);
    engine.Destroy(owner->gameObject());
    e.Raise();  // the owner lives until the end of the frame
    EXPECT_EQ(calls, 4);
    engine.Frame(1.0f / 60);
    e.Raise();
    EXPECT_EQ(calls, 5);
    // The dead owner's handler has left the list; it is not merely skipped on each raise.
    EXPECT_EQ(e.Count(), 1u);
}

// A component cloned from a prefab copies its events; the original's subscribers must not follow.
TEST(Event, ACopyStartsWithNoSubscribers) {
    Event<> original;
    int calls = 0;
    original.Add([&] { ++calls; });
    Event<> copy = original;
    copy.Raise();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(copy.Count(), 0u);
    copy = original;
    EXPECT_EQ(copy.Count(), 0u);
    original.Raise();
    EXPECT_EQ(calls, 1);
}

TEST(Handle, ReadsAbsentWhenNeverSetOrReset) {
    Engine engine;
    Handle<GameObject> h;
    EXPECT_FALSE(h);
    GameObject* go = engine.CreateGameObject("Go");
    h = go;
    EXPECT_EQ(h.Get(), go);
    EXPECT_EQ(h->name(), "Go");
    Handle<GameObject> copy = h;
    EXPECT_TRUE(copy == h);
    h.Reset();
    EXPECT_FALSE(h);
    EXPECT_TRUE(copy);
}

TEST(Handle, AReusedSlotDoesNotResurrectAnOldHandle) {
    Engine engine;
    Handle<GameObject> old(engine.CreateGameObject("Old"));
    ObjectId oldId = old.id();
    engine.Destroy(old.Get());
    engine.Frame(1.0f / 60);
    // Fresh objects take freed slots; the old id must stay dead.
    std::vector<GameObject*> fresh;
    for (int i = 0; i < 8; ++i)
        fresh.push_back(engine.CreateGameObject("New"));
    bool reused = false;
    for (GameObject* go : fresh)
        reused |= go->id().index == oldId.index;
    // Without a reused index the last check would prove nothing: the old handle has to read absent
    // even though a live object now sits in its slot.
    EXPECT_TRUE(reused);
    EXPECT_FALSE(old);
}

}  // namespace
}  // namespace pp
