// Physics costs: the pass test's rays against walls of boxes, one step of a small world, a step
// with a falling ragdoll, heap allocations per step (counted with a replaced global operator new)
// and how full Bullet's pools get in a busy level.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RagdollSetup.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Engine.h"

#include "AllocationCounter.h"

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

// Times `step` (one physics step with whatever moves before it) in the benchmark loop and reports
// the heap allocations per step, ours and Bullet's.
template <class Step>
void TimeStepsCountingAllocations(benchmark::State& state, Step step) {
    const long before = g_allocations.load();
    const uint64_t bulletBefore = PhysicsWorld::bulletAllocations();
    long steps = 0;
    for (auto _ : state) {
        step();
        ++steps;
    }
    state.counters["allocs_per_step"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(steps);
    state.counters["bullet_allocs_per_step"] =
        static_cast<double>(PhysicsWorld::bulletAllocations() - bulletBefore) /
        static_cast<double>(steps);
}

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
    TimeStepsCountingAllocations(state, [&] {
        move();
        world.Step(dt);
    });
}
BENCHMARK(BM_AllocationsPerStep);

// A capsule-and-box humanoid as the rig builds it: bone, parent, kind, local position, collider
// (capsule: radius, height in x, y), collider centre. Right side only; the left mirrors it.
struct BoneRow {
    const char* name;
    int parent;
    BoneKind kind;
    Vec3 local;
    bool capsule;
    Vec3 size, center;
};
const BoneRow kCentre[] = {
    {"hips", -1, BoneKind::Hips, {0, 0.95f, 0}, false, {0.30f, 0.16f, 0.18f}, {}},
    {"spine", 0, BoneKind::Spine, {0, 0.10f, 0}, false, {0.28f, 0.14f, 0.16f}, {0, 0.08f, 0}},
    {"chest", 1, BoneKind::Chest, {0, 0.17f, 0}, false, {0.34f, 0.24f, 0.20f}, {0, 0.13f, 0}},
    {"neck", 2, BoneKind::Neck, {0, 0.26f, 0}, true, {0.05f, 0.10f, 0}, {0, 0.05f, 0}},
    {"head", 3, BoneKind::Head, {0, 0.10f, 0}, true, {0.10f, 0.24f, 0}, {0, 0.12f, 0}},
};
// Parents: -2 chest, -1 hips, otherwise the previous row of the side.
const BoneRow kSide[] = {
    {"shoulder",
     -2,
     BoneKind::Shoulder,
     {0.08f, 0.20f, 0},
     false,
     {0.15f, 0.06f, 0.06f},
     {0.075f, 0, 0}},
    {"upper_arm", 0, BoneKind::UpperArm, {0.15f, 0, 0}, true, {0.045f, 0.28f, 0}, {0, -0.14f, 0}},
    {"forearm", 1, BoneKind::Forearm, {0, -0.28f, 0}, true, {0.04f, 0.26f, 0}, {0, -0.13f, 0}},
    {"hand", 2, BoneKind::Hand, {0, -0.26f, 0}, false, {0.05f, 0.14f, 0.08f}, {0, -0.07f, 0}},
    {"thigh", -1, BoneKind::Thigh, {0.09f, -0.07f, 0}, true, {0.07f, 0.42f, 0}, {0, -0.21f, 0}},
    {"shin", 4, BoneKind::Shin, {0, -0.42f, 0}, true, {0.055f, 0.40f, 0}, {0, -0.20f, 0}},
    {"foot", 5, BoneKind::Foot, {0, -0.40f, 0}, false, {0.09f, 0.06f, 0.22f}, {0, -0.03f, 0.05f}},
};

GameObject* AddBone(Engine& e, const BoneRow& row, Transform* parent, float side) {
    GameObject* bone = e.CreateGameObject(row.name, parent);
    bone->transform().SetLocalPosition({row.local.x * side, row.local.y, row.local.z});
    Vec3 center{row.center.x * side, row.center.y, row.center.z};
    if (row.capsule) {
        auto* c = bone->AddComponent<CapsuleCollider>();
        c->radius = row.size.x;
        c->height = row.size.y;
        c->center = center;
    } else {
        auto* c = bone->AddComponent<BoxCollider>();
        c->size = row.size;
        c->center = center;
    }
    ApplyRecommendedBone(*bone, row.kind, 70);
    bone->GetComponent<Rigidbody>()->SetIsKinematic(true);
    return bone;
}

GameObject* BuildRagdoll(Engine& e, Vec3 at) {
    GameObject* root = e.CreateGameObject("Character");
    root->transform().SetPosition(at);
    std::vector<GameObject*> centre;
    for (const BoneRow& row : kCentre)
        centre.push_back(AddBone(
            e, row, row.parent < 0 ? &root->transform() : &centre[row.parent]->transform(), 1));
    for (float side : {-1.0f, 1.0f}) {
        std::vector<GameObject*> bones;
        for (const BoneRow& row : kSide) {
            Transform* parent = row.parent == -2   ? &centre[2]->transform()
                                : row.parent == -1 ? &centre[0]->transform()
                                                   : &bones[row.parent]->transform();
            bones.push_back(AddBone(e, row, parent, side));
        }
    }
    return root;
}

// Walls of about 150 boxes (15 x 11 cells, a 4 x 4 hole), 8 m apart down the track, and a floor.
void BuildWalls(Engine& e, int walls) {
    GameObject* floor = e.CreateGameObject("Floor");
    floor->transform().SetPosition({0, -0.5f, 20});
    floor->AddComponent<BoxCollider>()->size = {40, 1, 80};
    for (int w = 0; w < walls; ++w) {
        GameObject* wall = e.CreateGameObject("Wall");
        wall->SetLayer(kStencil);
        wall->transform().SetPosition({0, 0, 4.0f + 8.0f * w});
        for (int x = 0; x < 15; ++x)
            for (int y = 0; y < 11; ++y) {
                if (x >= 5 && x < 9 && y >= 3 && y < 7) continue;
                GameObject* cell = e.CreateGameObject("Cell", &wall->transform());
                cell->SetLayer(kStencil);
                cell->transform().SetLocalPosition({x * 0.2f - 1.5f, y * 0.2f + 0.1f, 0});
                cell->AddComponent<BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
            }
    }
}

// The pass test's marker rays from the body toward the front wall.
void BM_WallRays(benchmark::State& state) {
    Engine engine;
    PhysicsWorld::Attach(engine);
    BuildWalls(engine, 3);
    BuildRagdoll(engine, {0, 0, 0});
    engine.RunFrames(2);
    const int rays = static_cast<int>(state.range(0));
    const uint32_t mask = 1u << kStencil;
    int hits = 0;
    for (auto _ : state)
        for (int i = 0; i < rays; ++i) {
            RaycastHit hit;
            Vec3 origin{(i % 4) * 0.25f - 0.4f, 0.2f + (i / 4) * 0.25f, 0.3f};
            if (Physics::Raycast(origin, {0, 0, 1}, 10, mask, hit)) ++hits;
        }
    benchmark::DoNotOptimize(hits);
    state.counters["colliders"] = static_cast<double>(Physics::World().objectCount());
    state.SetItemsProcessed(state.iterations() * rays);
}
BENCHMARK(BM_WallRays)->Arg(16)->Arg(28);

// Steady state with walls and a ragdoll: kinematic bones moved by the "animator" each step
// (range 0), or a ragdoll lying where it fell (range 1).
void BM_RagdollAllocationsPerStep(benchmark::State& state) {
    Engine engine;
    PhysicsWorld& world = PhysicsWorld::Attach(engine);
    BuildWalls(engine, 3);
    GameObject* rig = BuildRagdoll(engine, {0, 0, 0});
    const bool fallen = state.range(0) == 1;
    const float dt = engine.time().fixedDeltaTime;
    std::vector<Transform*> arms;
    for (Rigidbody* rb : rig->GetComponentsInChildren<Rigidbody>())
        if (rb->gameObject()->name() == "upper_arm") arms.push_back(&rb->transform());
    int step = 0;
    auto animate = [&] {
        if (fallen) return;
        for (Transform* t : arms)
            t->SetLocalRotation(Quat::AxisAngle({1, 0, 0}, -60.0f * ((step % 60) / 60.0f)));
        ++step;
    };
    if (fallen) {
        world.Step(dt);
        SetRagdollKinematic(*rig, false);
        rig->GetComponentInChildren<Rigidbody>()->AddForce({0, 1, -3}, ForceMode::VelocityChange);
    }
    for (int i = 0; i < 300; ++i) {
        animate();
        world.Step(dt);
    }
    TimeStepsCountingAllocations(state, [&] {
        animate();
        world.Step(dt);
    });
    int asleep = 0;
    for (Rigidbody* rb : rig->GetComponentsInChildren<Rigidbody>())
        asleep += rb->IsSleeping() ? 1 : 0;
    state.counters["asleep"] = asleep;
}
BENCHMARK(BM_RagdollAllocationsPerStep)->Arg(0)->Arg(1);

// One step during the first second of a fall (the ragdoll is reset to its standing pose every
// 60 steps, outside the timing).
void BM_FallingRagdollStep(benchmark::State& state) {
    Engine engine;
    PhysicsWorld& world = PhysicsWorld::Attach(engine);
    BuildWalls(engine, 3);
    GameObject* rig = BuildRagdoll(engine, {0, 0, 0});
    world.Step(engine.time().fixedDeltaTime);
    std::vector<BonePose> standing = CaptureBonePoses(*rig);
    const float dt = engine.time().fixedDeltaTime;
    int step = 0;
    for (auto _ : state) {
        if (step++ % 60 == 0) {
            state.PauseTiming();
            SetRagdollKinematic(*rig, true);
            RestoreBonePoses(standing);
            world.Step(dt);
            SetRagdollKinematic(*rig, false);
            rig->GetComponentInChildren<Rigidbody>()->AddForce({0, 1, -3},
                                                               ForceMode::VelocityChange);
            state.ResumeTiming();
        }
        world.Step(dt);
    }
}
BENCHMARK(BM_FallingRagdollStep);

// One step once a fallen ragdoll has gone to sleep on the floor (no walls: compare with
// BM_EmptyWorldStep). Reports the sleeping bodies and the allocations per step.
void BM_SleepingRagdollStep(benchmark::State& state) {
    Engine engine;
    PhysicsWorld& world = PhysicsWorld::Attach(engine);
    GameObject* floor = engine.CreateGameObject("Floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {40, 1, 40};
    GameObject* rig = BuildRagdoll(engine, {0, 0, 0});
    const float dt = engine.time().fixedDeltaTime;
    world.Step(dt);
    SetRagdollKinematic(*rig, false);
    rig->GetComponentInChildren<Rigidbody>()->AddForce({0, 1, -3}, ForceMode::VelocityChange);
    std::vector<Rigidbody*> bones = rig->GetComponentsInChildren<Rigidbody>();
    auto asleep = [&] {
        int n = 0;
        for (Rigidbody* b : bones)
            n += b->IsSleeping() ? 1 : 0;
        return n;
    };
    for (int i = 0; i < 600 && asleep() < static_cast<int>(bones.size()); ++i)
        world.Step(dt);
    TimeStepsCountingAllocations(state, [&] { world.Step(dt); });
    state.counters["asleep"] = asleep();
    state.counters["bones"] = static_cast<double>(bones.size());
}
BENCHMARK(BM_SleepingRagdollStep);

void BM_EmptyWorldStep(benchmark::State& state) {
    Engine engine;
    PhysicsWorld& world = PhysicsWorld::Attach(engine);
    GameObject* floor = engine.CreateGameObject("Floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {40, 1, 40};
    const float dt = engine.time().fixedDeltaTime;
    for (auto _ : state)
        world.Step(dt);
}
BENCHMARK(BM_EmptyWorldStep);

// A busy level: three walls, 60 obstacle pieces, 20 shards and two ragdolls all falling at once.
// Reports the peak use of Bullet's manifold and algorithm pools over 4 s.
void BM_BusyLevelPoolPeak(benchmark::State& state) {
    for (auto _ : state) {
        Engine engine;
        PhysicsWorld& world = PhysicsWorld::Attach(engine);
        BuildWalls(engine, 3);
        for (int i = 0; i < 80; ++i) {
            GameObject* piece = engine.CreateGameObject("Piece");
            float size = i < 60 ? 0.4f : 0.12f;
            piece->transform().SetPosition(
                {(i % 10) * 0.45f - 2.0f, 0.3f + (i / 10) * 0.5f, 3.6f + (i % 3) * 0.3f});
            piece->AddComponent<BoxCollider>()->size = {size, size, size};
            piece->AddComponent<Rigidbody>();
        }
        std::vector<GameObject*> rigs = {BuildRagdoll(engine, {-0.6f, 0, 2.5f}),
                                         BuildRagdoll(engine, {0.6f, 0, 2.5f})};
        const float dt = engine.time().fixedDeltaTime;
        world.Step(dt);
        for (GameObject* rig : rigs) {
            SetRagdollKinematic(*rig, false);
            rig->GetComponentInChildren<Rigidbody>()->AddForce({0, 1, 3},
                                                               ForceMode::VelocityChange);
        }
        PhysicsPoolUsage peak;
        for (int i = 0; i < 240; ++i) {
            world.Step(dt);
            PhysicsPoolUsage u = world.poolUsage();
            peak.manifolds = std::max(peak.manifolds, u.manifolds);
            peak.algorithms = std::max(peak.algorithms, u.algorithms);
            peak.manifoldCapacity = u.manifoldCapacity;
            peak.algorithmCapacity = u.algorithmCapacity;
            peak.manifoldBytes = u.manifoldBytes;
            peak.algorithmBytes = u.algorithmBytes;
        }
        state.counters["peak_manifolds"] = peak.manifolds;
        state.counters["peak_algorithms"] = peak.algorithms;
        state.counters["manifold_pool"] = peak.manifoldCapacity;
        state.counters["algorithm_pool"] = peak.algorithmCapacity;
        state.counters["manifold_bytes"] = peak.manifoldBytes;
        state.counters["algorithm_bytes"] = peak.algorithmBytes;
    }
}
BENCHMARK(BM_BusyLevelPoolPeak)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pp
