#include "platform/scene/EngineImpl.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Log.h"

namespace pp {

// ---------------------------------------------------------------------------------------------
// Frame

template <class F>
void Engine::Pass(F&& call) {
    Impl& m = *impl_;
    ++m.passDepth;
    const size_t n = components_.size();  // components added during the pass wait for the next
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->enableNotified_ && !c->destroyed_) call(c);
    }
    --m.passDepth;
}

void Engine::RunPendingStarts() {
    Impl& m = *impl_;
    for (size_t i = 0; i < m.startQueue.size(); ++i) {  // Starts may queue more
        auto* c = static_cast<Component*>(Object::Find(m.startQueue[i]));
        if (!c) continue;
        c->startQueued_ = false;
        if (c->started_ || !c->enableNotified_ || c->destroyed_) continue;
        c->started_ = true;
        c->Start();
    }
    m.startQueue.clear();
}

void Engine::RunHooks(FrameStage stage, float dt) {
    Impl& m = *impl_;
    ++m.hookDepth;
    const size_t n = m.hooks.size();
    for (size_t i = 0; i < n; ++i) {
        Impl::Hook* h = m.hooks[i].get();
        if (!h->removed && h->stage == stage) h->fn(dt);
    }
    if (--m.hookDepth == 0)
        std::erase_if(m.hooks, [](const std::unique_ptr<Impl::Hook>& h) { return h->removed; });
}

void Engine::Frame(float unscaledDt) {
    Impl& m = *impl_;
    if (m.inFrame) {
        Log::Error("Engine::Frame called from inside a frame");
        return;
    }
    m.inFrame = true;

    float raw = unscaledDt > 0 ? unscaledDt : 0;  // also rejects NaN
    time_.unscaledDeltaTime = raw;
    time_.unscaledTime += raw;
    time_.realtimeSinceStartup += raw;
    float dt = std::min(raw, time_.maximumDeltaTime) * time_.timeScale;
    time_.deltaTime = dt;
    time_.time += dt;
    ++time_.frameCount;

    RunHooks(FrameStage::Input, dt);

    // Fixed steps; at most maximumDeltaTime worth per frame so a slow frame cannot snowball.
    const float fixed = time_.fixedDeltaTime > 0 ? time_.fixedDeltaTime : 0.02f;
    const int maxSteps =
        std::max(1, static_cast<int>(std::floor(time_.maximumDeltaTime / fixed + 1e-4)));
    m.accumulator += dt;
    for (int steps = 0; m.accumulator >= fixed - kTimeEpsilon; ++steps) {
        if (steps == maxSteps) {
            m.accumulator = std::fmod(m.accumulator, static_cast<double>(fixed));
            break;
        }
        m.accumulator -= fixed;
        time_.inFixedStep = true;
        time_.deltaTime = fixed;
        RunPendingStarts();
        Pass([](Component* c) { c->FixedUpdate(); });
        RunHooks(FrameStage::PhysicsStep, fixed);
        time_.inFixedStep = false;
        time_.deltaTime = dt;
    }
    if (m.accumulator < 0) m.accumulator = 0;

    RunPendingStarts();
    Pass([](Component* c) { c->Update(); });
    ResumeRoutines(false);
    RunHooks(FrameStage::Tweens, dt);
    Pass([](Component* c) { c->LateUpdate(); });
    RunHooks(FrameStage::Render, dt);
    ResumeRoutines(true);
    RunHooks(FrameStage::EndOfFrame, dt);

    // Delayed destroys that came due join this frame's deferred ones.
    std::erase_if(m.delayed, [&](const Impl::Delayed& d) {
        if (time_.time + kTimeEpsilon < d.due) return false;
        m.destroyQueue.push_back(d.id);
        return true;
    });
    FlushDestroys();
    RunPendingLoad();
    m.inFrame = false;
}

void Engine::RunFrames(int frames, float fps) {
    const float dt = fps > 0 ? 1.0f / fps : 0.0f;
    for (int i = 0; i < frames; ++i)
        Frame(dt);
}

HookToken Engine::AddHook(FrameStage stage, StageHook hook) {
    Impl& m = *impl_;
    HookToken t = ++m.nextHook;
    m.hooks.push_back(std::make_unique<Impl::Hook>(Impl::Hook{t, stage, std::move(hook)}));
    return t;
}

void Engine::RemoveHook(HookToken token) {
    Impl& m = *impl_;
    for (auto& h : m.hooks)
        if (h->token == token) h->removed = true;
    if (m.hookDepth == 0)
        std::erase_if(m.hooks, [](const std::unique_ptr<Impl::Hook>& h) { return h->removed; });
}

}  // namespace pp
