#include "platform/tween/TweenRunner.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <utility>

#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"

namespace pp {
namespace {
TweenRunner* g_runner = nullptr;
Engine* g_engine = nullptr;
uint64_t g_nextId = 0;  // shared by every engine, so an old handle never finds a new tween

auto ById(std::vector<std::shared_ptr<Tween>>& live, uint64_t id) {
    return std::lower_bound(
        live.begin(), live.end(), id,
        [](const std::shared_ptr<Tween>& t, uint64_t v) { return t->id() < v; });
}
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

void TweenRunner::Register(std::shared_ptr<Tween> tween) {
    tween->id_ = ++g_nextId;
    tween->task_ = tween->id_;
    ++started_;
    live_.push_back(std::move(tween));
}

Tween* TweenRunner::Find(uint64_t id) {
    auto it = ById(live_, id);
    return it != live_.end() && (*it)->id() == id ? it->get() : nullptr;
}

void TweenRunner::Remove(Tween& tween) {
    auto it = ById(live_, tween.id());
    if (it == live_.end() || it->get() != &tween) return;
    std::shared_ptr<Tween> gone = std::move(*it);
    live_.erase(it);
    Retire(std::move(gone));
}

void TweenRunner::Retire(std::shared_ptr<Tween> tween) {
    if (passDepth_ > 0) {
        retired_.push_back(std::move(tween));
        return;
    }
    // Only the runner holds an eased tween (handles are ids), so it can serve the next one.
    if (auto* eased = dynamic_cast<EasedTween*>(tween.get()); eased && tween.use_count() == 1) {
        eased->state = TweenState{};  // lets go of what its functions held
        eased->curve_ = nullptr;
        spare_.push_back(std::static_pointer_cast<EasedTween>(std::move(tween)));
    }
}

TweenHandle TweenRunner::Add(TweenState state, std::function<void()> onComplete) {
    std::shared_ptr<EasedTween> tween;
    if (spare_.empty()) {
        tween = std::make_shared<EasedTween>();
    } else {
        tween = std::move(spare_.back());
        spare_.pop_back();
    }
    tween->state = std::move(state);
    tween->onComplete_ = std::move(onComplete);
    tween->run_ = true;
    Register(tween);
    return TweenHandle(tween->id());
}

EasedTween* TweenRunner::FindEased(uint64_t id) {
    return dynamic_cast<EasedTween*>(Find(id));
}

void TweenRunner::Update(float scaledDt, float unscaledDt) {
    pass_.clear();
    for (const std::shared_ptr<Tween>& t : live_)
        pass_.push_back(t->id());
    ++passDepth_;
    for (uint64_t id : pass_) {
        Tween* t = Find(id);  // an earlier callback may have killed it
        if (!t || t->task_ == 0) continue;
        try {
            t->Resume(scaledDt, unscaledDt);
        } catch (const std::exception& e) {
            // The routine ends; the tween stays listed until someone kills it.
            Log::Error("A tween's callback failed and its tween stopped: {}", e.what());
            t->task_ = 0;
        }
    }
    --passDepth_;
    if (passDepth_ == 0) {
        std::vector<std::shared_ptr<Tween>> retired;
        retired.swap(retired_);
        for (std::shared_ptr<Tween>& t : retired)
            Retire(std::move(t));
        retired.clear();
        if (retired_.empty()) retired_.swap(retired);  // keeps the list's room
    }
}

void TweenRunner::KillOwner(ObjectId owner, bool complete) {
    // A completed tween's callback may kill others: each call works on its own part of kill_.
    const size_t base = kill_.size();
    for (const std::shared_ptr<Tween>& t : live_)
        if (auto* eased = dynamic_cast<EasedTween*>(t.get());
            eased && eased->state.hasOwner && eased->state.owner == owner)
            kill_.push_back(t->id());
    const size_t end = kill_.size();
    for (size_t i = base; i < end; ++i)
        if (Tween* t = Find(kill_[i])) t->Kill(complete);
    kill_.resize(base);
}

void TweenRunner::KillAll() {
    while (!live_.empty()) {
        std::shared_ptr<Tween> first = live_.front();  // alive through its own Kill
        first->Kill(false);
        if (!live_.empty() && live_.front() == first) live_.erase(live_.begin());
    }
}

// ---------------------------------------------------------------------------------------------
// The eased helpers' routine

bool EasedTween::OwnerGone() const {
    return state.hasOwner && !Object::Find(state.owner);
}

bool EasedTween::Advance(float dt) {
    TweenState& s = state;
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
    const float eased = curve_ ? curve_(local) : EaseValue(s.ease, local);
    if (s.apply) s.apply(s, eased);
    if (!run_) return false;  // the value's own setter killed it
    if (s.onUpdate) s.onUpdate();
    return done;
}

void EasedTween::Resume(float scaledDt, float unscaledDt) {
    if (OwnerGone()) {
        Tween::Kill(false);
        return;
    }
    if (state.paused) return;
    if (Advance(state.realtime ? unscaledDt : scaledDt) && run_) Tween::Kill(true);
}

void EasedTween::Kill(bool playOnComplete) {
    if (!run_) return;
    if (!playOnComplete || OwnerGone()) {
        Tween::Kill(false);
        return;
    }
    TweenState& s = state;
    if (!s.begun) {
        s.begun = true;
        if (s.begin) s.begin(s);
    }
    // The end of the last pass: a yoyo with an even number of passes ends where it began.
    const bool backwards = s.loopType == LoopType::Yoyo && s.loops > 0 && s.loops % 2 == 0;
    const float end = backwards ? 0.0f : 1.0f;
    if (s.apply) s.apply(s, curve_ ? curve_(end) : end);
    if (run_) Tween::Kill(true);
}

}  // namespace pp
