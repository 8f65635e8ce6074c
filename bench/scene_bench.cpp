// Scene engine costs: whole-level reload, prefab instantiation, and the bare frame loop.
#include <benchmark/benchmark.h>

#include "platform/scene/Scene.h"

namespace pp {
namespace {

// Stand-ins for typical level parts: some state and a reference resolved in Awake.
class Part : public Cloneable<Part> {
  public:
    float speed = 1;
    Transform* anchor = nullptr;

  protected:
    void Awake() override { anchor = transform().parent(); }
};

class Empty : public Cloneable<Empty> {
  protected:
    void Update() override {}
};

// ~300 objects, ~600 components: 30 groups of a root and 9 children, two components each.
void BuildLevel(Engine& e) {
    for (int g = 0; g < 30; ++g) {
        GameObject* root = e.CreateGameObject("Group");
        root->AddComponent<Part>();
        root->AddComponent<Empty>();
        for (int i = 0; i < 9; ++i) {
            GameObject* child = e.CreateGameObject("Piece", &root->transform());
            child->transform().SetLocalPosition({static_cast<float>(i), 0, static_cast<float>(g)});
            child->AddComponent<Part>();
            child->AddComponent<Empty>();
        }
    }
}

void BM_SceneReload(benchmark::State& state) {
    Engine engine;
    engine.RegisterScene("Level", BuildLevel);
    engine.LoadSceneNow("Level");
    engine.Frame(1.0f / 60);
    for (auto _ : state) {
        engine.LoadSceneNow("Level");
        benchmark::DoNotOptimize(engine.liveObjectCount());
    }
    state.counters["objects"] = static_cast<double>(engine.liveObjectCount());
}
BENCHMARK(BM_SceneReload)->Unit(benchmark::kMillisecond);

// Same reload through the frame loop, Starts included.
void BM_SceneReloadInFrame(benchmark::State& state) {
    Engine engine;
    engine.RegisterScene("Level", BuildLevel);
    engine.LoadSceneNow("Level");
    for (auto _ : state) {
        engine.LoadScene("Level");
        engine.Frame(1.0f / 60);  // teardown + build at the end
        engine.Frame(1.0f / 60);  // Starts and the first updates
    }
}
BENCHMARK(BM_SceneReloadInFrame)->Unit(benchmark::kMillisecond);

void BM_InstantiatePrefab20(benchmark::State& state) {
    Engine engine;
    GameObject* prefab = engine.CreatePrototype("Prefab");
    prefab->AddComponent<Part>();
    for (int i = 0; i < 19; ++i) {
        GameObject* c = engine.CreateGameObject("Part", &prefab->transform());
        c->AddComponent<Part>();
    }
    engine.RegisterScene("Empty", [](Engine&) {});
    int made = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine.Instantiate(*prefab));
        if (++made == 100) {  // keep the scene small; cleanup is not what is measured
            state.PauseTiming();
            engine.LoadSceneNow("Empty");
            made = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_InstantiatePrefab20)->Unit(benchmark::kMicrosecond);

void BM_Frame600Components(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 300; ++i) {
        GameObject* go = engine.CreateGameObject("Obj");
        go->AddComponent<Empty>();
        go->AddComponent<Empty>();
    }
    engine.Frame(1.0f / 60);
    for (auto _ : state)
        engine.Frame(1.0f / 60);
}
BENCHMARK(BM_Frame600Components)->Unit(benchmark::kMicrosecond);

// The usual level: 600 components of which only a handful run every frame.
void BM_Frame600ComponentsFewUpdate(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 300; ++i) {
        GameObject* go = engine.CreateGameObject("Obj");
        go->AddComponent<Part>();
        if (i % 50 == 0)
            go->AddComponent<Empty>();
        else
            go->AddComponent<Part>();
    }
    engine.Frame(1.0f / 60);
    for (auto _ : state)
        engine.Frame(1.0f / 60);
}
BENCHMARK(BM_Frame600ComponentsFewUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pp
