/*
 * Replaces the running scene by tearing down its objects and running the registered builder of the
 * next one. LoadScene and LoadSceneAsync only record a request, the newest replacing any earlier
 * one along with its callback, and RunPendingLoad carries it out; LoadSceneNow does the same work
 * at once and is refused inside a frame or a build.
 */
#include "platform/scene/EngineImpl.h"

#include "platform/render/RenderSettings.h"
#include "platform/scene/Log.h"

namespace pp {

// ---------------------------------------------------------------------------------------------
// Scenes

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
    impl_->scenes[std::move(name)] = std::move(builder);
}

bool Engine::HasScene(std::string_view name) const {
    return impl_->scenes.find(name) != impl_->scenes.end();
}

bool Engine::isLoadingScene() const {
    return impl_->pending.has_value() || impl_->building;
}

void Engine::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("Scene \"{}\" is not registered", name);
        return;
    }
    impl_->pending = Impl::PendingLoad{name, false, false, {}};
}

void Engine::LoadSceneAsync(const std::string& name, std::function<void()> done) {
    if (!HasScene(name)) {
        Log::Error("Scene \"{}\" is not registered", name);
        return;
    }
    impl_->pending = Impl::PendingLoad{name, true, false, std::move(done)};
}

void Engine::LoadSceneNow(const std::string& name) {
    if (impl_->inFrame) {
        Log::Error("LoadSceneNow(\"{}\") called inside a frame; use LoadScene", name);
        return;
    }
    if (impl_->building) {
        Log::Error("LoadSceneNow(\"{}\") called while a scene is being built", name);
        return;
    }
    if (!HasScene(name)) {
        Log::Error("Scene \"{}\" is not registered", name);
        return;
    }
    FlushDestroys();
    UnloadScene();
    BuildScene(name);
}

void Engine::UnloadScene() {
    Impl& m = *impl_;
    // Destroy callbacks may create objects, so roots are gathered again until a round finds none
    // or the limit is reached.
    for (int round = 0; round < kMaxDestroyRounds; ++round) {
        std::vector<ObjectId> victims;
        for (auto& o : m.objects)
            if (o && !o->prototype_ && !o->destroyed_ && !o->transform_.parent_ &&
                !o->dontDestroyOnLoad_)
                victims.push_back(o->id());
        if (victims.empty()) break;
        // Ids are looked up afresh because destroying one victim may already have destroyed
        // another.
        for (ObjectId id : victims)
            if (auto* go = static_cast<GameObject*>(Object::Find(id))) DestroyNow(go);
        FlushDestroys();
    }
    Compact();
}

void Engine::BuildScene(const std::string& name) {
    Impl& m = *impl_;
    auto it = m.scenes.find(name);
    if (it == m.scenes.end()) {
        Log::Error("Scene \"{}\" is not registered", name);
        return;
    }
    SceneBuilder builder = it->second;  // the builder may register scenes
    activeScene_ = name;
    RenderSettings::Reset();
    m.building = true;
    BeginBatch();
    builder(*this);
    // Components added by the builder wake here, while isLoadingScene() is still true.
    EndBatch();
    m.building = false;
}

void Engine::RunPendingLoad() {
    Impl& m = *impl_;
    if (!m.pending) return;
    // An async load takes two calls: the first unloads and leaves the request pending, the second
    // builds.
    if (m.pending->async && !m.pending->tornDown) {
        m.pending->tornDown = true;
        UnloadScene();
        return;
    }
    Impl::PendingLoad load = std::move(*m.pending);
    // Cleared before any callback runs, so a load requested by a destroy callback, the builder or
    // done is kept for the next call.
    m.pending.reset();
    if (!load.async) UnloadScene();
    BuildScene(load.name);
    if (load.done) load.done();
}

}  // namespace pp
