#include "platform/tween/TweenRunner.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "platform/scene/Engine.h"

namespace pp {
namespace {
TweenRunner* g_runner = nullptr;
Engine* g_engine = nullptr;
uint64_t g_nextId = 0;  // shared by every engine, so an old handle never finds a new tween
}  // namespace

// Owned by the engine's hook: the runner dies when the engine drops its hooks.
struct TweenRunner::Guard {
    TweenRunner* runner = nullptr;
    ~Guard() {
        if (g_runner == runner) {
            g_runner = nullptr;
            g_engine = nullptr;
        }
        delete runner;
    }
};

TweenRunner& TweenRunner::Current() {
    Engine& engine = Engine::Current();
    if (g_runner && g_engine == &engine) return *g_runner;
    auto guard = std::make_shared<Guard>();
    guard->runner = new TweenRunner(engine);
    g_runner = guard->runner;
    g_engine = &engine;
    TweenRunner* r = g_runner;
    engine.AddHook(FrameStage::Tweens,
                   [r, guard](float dt) { r->Update(dt, r->engine_.time().unscaledDeltaTime); });
    return *r;
}

TweenRunner* TweenRunner::Existing() {
    if (!g_runner || !Engine::HasCurrent() || g_engine != &Engine::Current()) return nullptr;
    return g_runner;
}

Tween TweenRunner::Add(TweenState state) {
    const uint64_t id = ++g_nextId;
    ++started_;
    std::unique_ptr<Entry> entry;
    if (spare_.empty()) {
        entry = std::make_unique<Entry>();
    } else {
        entry = std::move(spare_.back());
        spare_.pop_back();
    }
    entry->id = id;
    entry->state = std::move(state);
    live_.push_back(std::move(entry));
    return Tween(id);
}

TweenState* TweenRunner::Find(uint64_t id) {
    auto it =
        std::lower_bound(live_.begin(), live_.end(), id,
                         [](const std::unique_ptr<Entry>& e, uint64_t v) { return e->id < v; });
    return it != live_.end() && (*it)->id == id ? &(*it)->state : nullptr;
}

void TweenRunner::Erase(uint64_t id) {
    auto it =
        std::lower_bound(live_.begin(), live_.end(), id,
                         [](const std::unique_ptr<Entry>& e, uint64_t v) { return e->id < v; });
    if (it == live_.end() || (*it)->id != id) return;
    std::unique_ptr<Entry> done = std::move(*it);
    live_.erase(it);
    done->state = TweenState{};  // lets go of what its functions held
    spare_.push_back(std::move(done));
}

bool TweenRunner::OwnerGone(const TweenState& s) const {
    return s.hasOwner && !Object::Find(s.owner);
}

bool TweenRunner::Advance(TweenState& s, float dt) {
    s.elapsed += dt;
    if (s.elapsed < s.delay) return false;
    if (!s.begun) {
        s.begun = true;
        if (s.begin) s.begin(s);
    }
    const float t = s.elapsed - s.delay;
    bool done = false;
    int pass = 0;
    float local = 1;
    if (s.duration <= 0) {
        done = true;
        pass = s.loops > 0 ? s.loops - 1 : 0;
    } else if (s.loops > 0 && t >= s.duration * static_cast<float>(s.loops)) {
        done = true;
        pass = s.loops - 1;
    } else {
        pass = static_cast<int>(std::floor(t / s.duration));
        local = (t - static_cast<float>(pass) * s.duration) / s.duration;
    }
    if (s.loopType == LoopType::Yoyo && pass % 2 == 1) local = 1 - local;
    if (s.apply) s.apply(s, EaseValue(s.ease, local));
    if (s.onUpdate) s.onUpdate();
    return done;
}

void TweenRunner::Finish(uint64_t id) {
    TweenState* s = Find(id);
    if (!s) return;
    std::function<void()> done = std::move(s->onComplete);
    Erase(id);
    if (done) done();
}

void TweenRunner::Update(float scaledDt, float unscaledDt) {
    pass_.clear();
    for (const std::unique_ptr<Entry>& e : live_)
        pass_.push_back(e->id);
    for (uint64_t id : pass_) {
        TweenState* s = Find(id);  // an earlier callback may have killed it
        if (!s) continue;
        if (OwnerGone(*s)) {
            Erase(id);
            continue;
        }
        if (s->paused) continue;
        if (Advance(*s, s->realtime ? unscaledDt : scaledDt)) Finish(id);
    }
}

void TweenRunner::Kill(uint64_t id, bool complete) {
    TweenState* s = Find(id);
    if (!s) return;
    if (!complete || OwnerGone(*s)) {
        Erase(id);
        return;
    }
    if (!s->begun) {
        s->begun = true;
        if (s->begin) s->begin(*s);
    }
    // The end of the last pass: a yoyo with an even number of passes ends where it began.
    const bool backwards = s->loopType == LoopType::Yoyo && s->loops > 0 && s->loops % 2 == 0;
    if (s->apply) s->apply(*s, backwards ? 0.0f : 1.0f);
    Finish(id);
}

void TweenRunner::KillOwner(ObjectId owner, bool complete) {
    // A completed tween's callback may kill others: each call works on its own part of kill_.
    const size_t base = kill_.size();
    for (const std::unique_ptr<Entry>& e : live_)
        if (e->state.hasOwner && e->state.owner == owner) kill_.push_back(e->id);
    const size_t end = kill_.size();
    for (size_t i = base; i < end; ++i)
        Kill(kill_[i], complete);
    kill_.resize(base);
}

void TweenRunner::KillAll() {
    live_.clear();
}

}  // namespace pp
