// Physics costs: the pass test's 16 rays against a wall of boxes, one step of a small world, and
// heap allocations per step (counted with a replaced global operator new).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Engine.h"

namespace {
std::atomic<long> g_allocations{0};
}

// The compiler's pairing check cannot see through a replaced operator new.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace pp {
namespace {

constexpr int kStencil = 10;

// A wall 5 units ahead: a 20 x 10 grid of boxes with a 4 x 4 hole in the middle, on the
// stencil layer, under one root like a wall template.
GameObject* BuildWall(Engine& e) {
    GameObject* wall = e.CreateGameObject("Wall");
    wall->SetLayer(kStencil);
    wall->transform().SetPosition({0, 0, 5});
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 10; ++y) {
            if (x >= 8 && x < 12 && y >= 3 && y < 7) continue;
            GameObject* cell = e.CreateGameObject("Cell", &wall->transform());
            cell->SetLayer(kStencil);
            cell->transform().SetLocalPosition({x * 0.2f - 2.0f, y * 0.2f, 0});
            cell->AddComponent<BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
        }
    return wall;
}

// A few bodies on the ground, like smashed pieces and the ragdoll's kinematic bones.
void BuildSmallWorld(Engine& e) {
    GameObject* ground = e.CreateGameObject("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {40, 1, 40};
    for (int i = 0; i < 8; ++i) {
        GameObject* piece = e.CreateGameObject("Piece");
        piece->transform().SetPosition({i * 1.5f - 6, 2, 8});
        piece->AddComponent<BoxCollider>();
        piece->AddComponent<Rigidbody>();
    }
    for (int i = 0; i < 12; ++i) {
        GameObject* bone = e.CreateGameObject("Bone");
        bone->transform().SetPosition({0, 0.2f + i * 0.15f, 0});
        bone->AddComponent<SphereCollider>()->radius = 0.1f;
        bone->AddComponent<Rigidbody>()->SetIsKinematic(true);
    }
}

void BM_PassTestRays(benchmark::State& state) {
    Engine engine;
    PhysicsWorld::Attach(engine);
    BuildWall(engine);
    engine.RunFrames(2);
    const uint32_t mask = 1u << kStencil;
    int hits = 0;
    for (auto _ : state) {
        for (int i = 0; i < 16; ++i) {
            RaycastHit hit;
            Vec3 origin{(i % 4) * 0.3f - 0.45f, 0.3f + (i / 4) * 0.3f, 0};
            if (Physics::Raycast(origin, {0, 0, 1}, 10, mask, hit)) ++hits;
        }
    }
    benchmark::DoNotOptimize(hits);
    state.counters["colliders"] = static_cast<double>(Physics::World().objectCount());
}
BENCHMARK(BM_PassTestRays);

void BM_SmallWorldStep(benchmark::State& state) {
    Engine engine;
    PhysicsWorld& world = PhysicsWorld::Attach(engine);
    BuildSmallWorld(engine);
    const float dt = engine.time().fixedDeltaTime;
    for (int i = 0; i < 120; ++i)
        world.Step(dt);  // settle: pairs and manifolds exist
    for (auto _ : state)
        world.Step(dt);
}
BENCHMARK(BM_SmallWorldStep);

// Steady state: the kinematic bones move every step, the pieces rest or fall, the wall is static.
void BM_AllocationsPerStep(benchmark::State& state) {
    Engine engine;
    PhysicsWorld& world = PhysicsWorld::Attach(engine);
    BuildSmallWorld(engine);
    BuildWall(engine);
    std::vector<Rigidbody*> bones;
    for (Rigidbody* rb : engine.FindObjectsOfType<Rigidbody>())
        if (rb->isKinematic()) bones.push_back(rb);
    const float dt = engine.time().fixedDeltaTime;
    int step = 0;
    auto move = [&] {
        for (Rigidbody* b : bones)
            b->transform().SetPosition({0.01f * (step % 50), b->transform().position().y, 0});
        ++step;
    };
    for (int i = 0; i < 200; ++i) {
        move();
        world.Step(dt);
    }
    long before = g_allocations.load();
    uint64_t bulletBefore = PhysicsWorld::bulletAllocations();
    long steps = 0;
    for (auto _ : state) {
        move();
        world.Step(dt);
        ++steps;
    }
    state.counters["allocs_per_step"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(steps);
    state.counters["bullet_allocs_per_step"] =
        static_cast<double>(PhysicsWorld::bulletAllocations() - bulletBefore) /
        static_cast<double>(steps);
}
BENCHMARK(BM_AllocationsPerStep);

}  // namespace
}  // namespace pp
