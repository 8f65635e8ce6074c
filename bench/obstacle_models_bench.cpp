// The obstacle and gem models: what building every prototype costs an engine (once per run, at
// the first scene load), how big each model is, and what placing one of each costs a level load
// (a clone per obstacle).

#include <benchmark/benchmark.h>

#include <vector>

#include "content/ObstacleModels.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace pp {
namespace {

struct Size {
    double objects = 0, vertices = 0, triangles = 0, bodies = 0, colliders = 0;
};

void Measure(GameObject& go, Size& size) {
    ++size.objects;
    if (auto* r = go.GetComponent<MeshRenderer>(); r && r->mesh()) {
        size.vertices += static_cast<double>(r->mesh()->vertices.size());
        size.triangles += static_cast<double>(r->mesh()->indices.size() / 3);
    }
    if (go.GetComponent<Rigidbody>()) ++size.bodies;
    size.colliders += static_cast<double>(go.GetComponents<Collider>().size());
    for (Transform* child : go.transform().children())
        Measure(*child->gameObject(), size);
}

std::vector<GameObject*> BuildAll(Engine& engine) {
    std::vector<GameObject*> built;
    for (int k = 0; k < kObstacleKindCount; ++k)
        built.push_back(BuildObstaclePrototype(engine, static_cast<ObstacleKind>(k)));
    built.push_back(BuildGemPrototype(engine));
    return built;
}

// Every prototype from nothing (the people's idle file is read once per run, before the loop).
void BM_BuildAllModels(benchmark::State& state) {
    Engine engine;
    for (GameObject* go : BuildAll(engine))
        engine.DestroyPrototype(go);
    Size size;
    for (auto _ : state) {
        std::vector<GameObject*> built = BuildAll(engine);
        benchmark::DoNotOptimize(built.data());
        state.PauseTiming();
        size = {};
        for (GameObject* go : built) {
            Measure(*go, size);
            engine.DestroyPrototype(go);
        }
        state.ResumeTiming();
    }
    state.counters["models"] = kObstacleKindCount + 1;
    state.counters["objects"] = size.objects;
    state.counters["vertices"] = size.vertices;
    state.counters["triangles"] = size.triangles;
}
BENCHMARK(BM_BuildAllModels)->Unit(benchmark::kMillisecond);

// One model's size, a row per kind (the gem last).
void BM_ModelSize(benchmark::State& state) {
    Engine engine;
    const auto k = static_cast<int>(state.range(0));
    const bool gem = k == kObstacleKindCount;
    GameObject* prototype = gem ? BuildGemPrototype(engine)
                                : BuildObstaclePrototype(engine, static_cast<ObstacleKind>(k));
    state.SetLabel(gem ? "Gem" : ObstacleInfoOf(static_cast<ObstacleKind>(k)).name);
    for (auto _ : state) {
        GameObject* clone = engine.Instantiate(*prototype);
        benchmark::DoNotOptimize(clone);
        state.PauseTiming();
        engine.Destroy(clone);
        engine.Frame(0);
        state.ResumeTiming();
    }
    Size size;
    Measure(*prototype, size);
    state.counters["objects"] = size.objects;
    state.counters["vertices"] = size.vertices;
    state.counters["triangles"] = size.triangles;
    state.counters["bodies"] = size.bodies;
    state.counters["colliders"] = size.colliders;
}
BENCHMARK(BM_ModelSize)->DenseRange(0, kObstacleKindCount)->Unit(benchmark::kMicrosecond);

// One of every obstacle placed, as a level load places its walls' obstacles.
void BM_PlaceOneOfEach(benchmark::State& state) {
    Engine engine;
    const std::vector<GameObject*> prototypes = BuildAll(engine);
    for (auto _ : state) {
        std::vector<GameObject*> clones;
        for (GameObject* p : prototypes)
            clones.push_back(engine.Instantiate(*p));
        benchmark::DoNotOptimize(clones.data());
        state.PauseTiming();
        for (GameObject* c : clones)
            engine.Destroy(c);
        engine.Frame(0);
        state.ResumeTiming();
    }
    state.counters["clones"] = static_cast<double>(prototypes.size());
}
BENCHMARK(BM_PlaceOneOfEach)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pp
