#pragma once
// A template built once per engine by content code and kept while it lives there: a later scene
// of the same engine gets the same prototype, a new engine builds its own.

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"

namespace pp {

template <class Build>
GameObject* CachedPrototype(Handle<GameObject>& cache, Engine& engine, Build build) {
    if (GameObject* cached = cache.Get(); cached && &cached->engine() == &engine) return cached;
    GameObject* built = build(engine);
    cache = built;
    return built;
}

}  // namespace pp
