/*
 * Runs one frame: advances the clocks, takes the fixed steps that the accumulated time allows,
 * then goes through updates, routines and hooks, and ends with the deferred destroys and a pending
 * scene load. Pass walks the component list of one stage and RunHooks the registered hooks. Both
 * allow for changes made by the functions they call: entries are only nulled or marked during a
 * walk, and the outermost walk erases them when it ends.
 */
#include "platform/scene/EngineImpl.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Log.h"

namespace pp {

// ---------------------------------------------------------------------------------------------
// Frame

// Visits the stage's list only: most components use none of the stages, and one whose base
// version runs leaves the list for good.
template <class F>
void Engine::Pass(int stage, F&& call) {
    Impl& m = *impl_;
    std::vector<Component*>& list = m.stages[stage];
    const unsigned bit = 1u << stage;
    ++m.passDepth;
    const size_t n = list.size();  // components added during the pass wait for the next
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c || !c->started_ || !c->enableNotified_ || c->destroyed_) continue;
        call(c);
        if (list[i] == c && (c->unusedStages_ & bit)) {  // still there (not freed by the call)
            list[i] = nullptr;
            ++m.freedInStage[stage];
        }
    }
    if (--m.passDepth == 0) CompactStage(stage);
}

void Engine::CompactStage(int stage) {
    Impl& m = *impl_;
    if (m.passDepth > 0 || m.freedInStage[stage] == 0) return;
    std::vector<Component*>& list = m.stages[stage];
    std::erase(list, nullptr);
    for (size_t i = 0; i < list.size(); ++i)
        list[i]->stageSlots_[stage] = i;
    m.freedInStage[stage] = 0;
}

void Engine::RunPendingStarts() {
    Impl& m = *impl_;
    for (size_t i = 0; i < m.startQueue.size(); ++i) {  // Starts may queue more
        auto* c = static_cast<Component*>(Object::Find(m.startQueue[i]));
        if (!c) continue;
        c->startQueued_ = false;
        // If it was switched off after being queued, startQueued_ is already clear, so its next
        // OnEnable queues it again.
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
        // Hooks are held by pointer, so h stays valid when its function adds hooks and the list
        // grows.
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
    // The cap comes before the scale: a raw 0.5 with a maximum of 0.1 and a timeScale of 2 gives
    // 0.2, while the unscaled clocks take the full 0.5.
    float dt = std::min(raw, time_.maximumDeltaTime) * time_.timeScale;
    time_.deltaTime = dt;
    time_.time += dt;
    ++time_.frameCount;

    RunHooks(FrameStage::Input, dt);

    // Fixed steps; at most maximumDeltaTime worth per frame so a slow frame cannot snowball.
    const float fixed = time_.fixedDeltaTime > 0 ? time_.fixedDeltaTime : 0.02f;
    // A maximum of 0.1 with steps of 0.02 gives 5; the 1e-4 keeps a quotient rounded to just under
    // 5 from being cut to 4.
    const int maxSteps =
        std::max(1, static_cast<int>(std::floor(time_.maximumDeltaTime / fixed + 1e-4)));
    m.accumulator += dt;
    for (int steps = 0; m.accumulator >= fixed - kTimeEpsilon; ++steps) {
        if (steps == maxSteps) {
            // Whole steps beyond the limit are dropped and the remainder is kept: 0.05 left with
            // steps of 0.02 becomes about 0.01.
            m.accumulator = std::fmod(m.accumulator, static_cast<double>(fixed));
            break;
        }
        m.accumulator -= fixed;
        time_.inFixedStep = true;
        time_.deltaTime = fixed;
        RunPendingStarts();
        Pass(kFixedUpdatePass, [](Component* c) { c->FixedUpdate(); });
        RunHooks(FrameStage::PhysicsStep, fixed);
        time_.inFixedStep = false;
        time_.deltaTime = dt;
    }
    // A step may be taken up to kTimeEpsilon early, which can leave this just below zero.
    if (m.accumulator < 0) m.accumulator = 0;

    RunPendingStarts();
    Pass(kUpdatePass, [](Component* c) { c->Update(); });
    ResumeRoutines(false);
    RunHooks(FrameStage::Tweens, dt);
    Pass(kLateUpdatePass, [](Component* c) { c->LateUpdate(); });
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
    // Runs with inFrame still set, so a scene builder that calls Frame is refused.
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
    // Only marked at first: a hook may remove itself while its function runs, and erasing it then
    // would destroy that function.
    for (auto& h : m.hooks)
        if (h->token == token) h->removed = true;
    if (m.hookDepth == 0)
        std::erase_if(m.hooks, [](const std::unique_ptr<Impl::Hook>& h) { return h->removed; });
}

}  // namespace pp
