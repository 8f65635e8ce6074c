// The wall catalogue: generating every move's walls from the character, and what the hole walls
// cost the pass test and the physics step. Two ways of giving a wall its solid part are set side
// by side: one triangle mesh collider on the root, or the solid cells merged into boxes on the
// root. A row of 11 walls 12 m apart moves toward the player; the front one is on the rays'
// layer; 22 rays (two characters' markers) are cast each step.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <thread>

#include "content/PlayerBuilder.h"
#include "content/SilhouetteGrid.h"
#include "content/StencilCatalogue.h"
#include "gameplay/GameLayers.h"
#include "gameplay/Stencil.h"
#include "gameplay/WallPieces.h"
#include "platform/geometry/Triangulate.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Log.h"

#include "AllocationCounter.h"

namespace pp {
namespace {

void BM_GenerateCatalogue(benchmark::State& state) {
    Engine engine;
    for (auto _ : state) {
        auto shapes = GenerateWallShapes(engine, PoseWithAnimators);
        benchmark::DoNotOptimize(shapes.data());
    }
    state.counters["walls"] = kPlayerModeCount * kWallsPerMode;
    // Size of what was made, per wall.
    auto shapes = GenerateWallShapes(engine, PoseWithAnimators);
    double outline = 0, colliderTris = 0, renderTris = 0;
    for (const WallTemplateShape& t : shapes) {
        for (const Outline& h : t.shape.hole)
            outline += static_cast<double>(h.size());
        colliderTris += static_cast<double>(t.meshes.collider->indices.size() / 3);
        renderTris += static_cast<double>(t.meshes.render->indices.size() / 3);
    }
    const double n = static_cast<double>(shapes.size());
    state.counters["hole_points"] = outline / n;
    state.counters["collider_tris"] = colliderTris / n;
    state.counters["render_tris"] = renderTris / n;
}
BENCHMARK(BM_GenerateCatalogue)->Unit(benchmark::kMillisecond);

// One move's walls: what the first level of a move pays when its walls are first asked for.
void BM_GenerateOneMove(benchmark::State& state) {
    Engine engine;
    for (auto _ : state) {
        auto shapes = GenerateMoveShapes(engine, PoseWithAnimators, PlayerMode::Jumping_Jacks);
        benchmark::DoNotOptimize(shapes.data());
    }
    state.counters["walls"] = kWallsPerMode;
}
BENCHMARK(BM_GenerateOneMove)->Unit(benchmark::kMillisecond);

// What the main thread pays in a frame of cutting ahead: a character built for a move, the poses
// of its five walls taken (35 in all), the character gone. The cut itself runs on the worker.
void BM_PoseOneMoveAhead(benchmark::State& state) {
    Engine engine;
    for (auto _ : state) {
        GameObject* holder = engine.CreatePrototype("WallSilhouetteRig");
        WallHoleGenerator generator(FindSilhouetteRig(BuildPlayer(engine, &holder->transform())),
                                    PoseWithAnimators);
        std::vector<WallPoses> walls;
        for (float v : kWallSlideValues)
            walls.push_back(generator.Capture(PlayerMode::Jumping_Jacks, v));
        benchmark::DoNotOptimize(walls.data());
        engine.DestroyPrototype(holder);
    }
}
BENCHMARK(BM_PoseOneMoveAhead)->Unit(benchmark::kMillisecond);

// The catalogue's templates without their holes, as every engine builds them at start.
void BM_BuildCatalogueTemplates(benchmark::State& state) {
    for (auto _ : state) {
        Engine fresh;
        benchmark::DoNotOptimize(BuildStencilCatalogue(fresh).data());
    }
}
BENCHMARK(BM_BuildCatalogueTemplates)->Unit(benchmark::kMillisecond);

// Prototypes from the generated shapes, as a second engine of the run builds them.
void BM_BuildPrototypesFromShapes(benchmark::State& state) {
    std::vector<WallTemplateShape> shapes;
    {
        Engine engine;
        shapes = GenerateWallShapes(engine, PoseWithAnimators);
    }
    for (auto _ : state) {
        Engine fresh;
        benchmark::DoNotOptimize(BuildStencilPrototypes(fresh, shapes).data());
    }
}
BENCHMARK(BM_BuildPrototypesFromShapes)->Unit(benchmark::kMillisecond);

// The solid part of a wall as boxes: runs of solid cells per row (2 cm), merged upward while
// the run below has the same extent.
void AddBoxColliders(GameObject* root, const WallShape& shape) {
    const WallSize size;
    SilhouetteGrid grid({-size.width / 2, 0}, {size.width / 2, size.height}, 0.02f);
    for (const Region& r : shape.solid) {
        std::vector<Vec2> pts;
        const auto tris = TriangulateRegion(r, pts);
        for (size_t i = 0; i + 2 < tris.size(); i += 3)
            grid.FillTriangle(pts[tris[i]], pts[tris[i + 1]], pts[tris[i + 2]]);
    }
    struct Run {
        int x0, x1, y0;
    };
    std::vector<Run> open;
    auto emit = [&](const Run& r, int y1) {
        const Vec2 lo = grid.CellCenter(r.x0, r.y0), hi = grid.CellCenter(r.x1, y1);
        const float c = grid.cell();
        auto* box = root->AddComponent<BoxCollider>();
        box->size = {hi.x - lo.x + c, hi.y - lo.y + c, size.thickness};
        box->center = {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, size.thickness / 2};
    };
    for (int y = 0; y <= grid.height(); ++y) {
        std::vector<Run> row;
        if (y < grid.height())
            for (int x = 0; x < grid.width(); ++x) {
                if (!grid.Filled(x, y)) continue;
                int e = x;
                while (e + 1 < grid.width() && grid.Filled(e + 1, y))
                    ++e;
                row.push_back({x, e, y});
                x = e;
            }
        std::vector<Run> next;
        for (const Run& r : row) {
            bool merged = false;
            for (Run& o : open)
                if (o.x0 == r.x0 && o.x1 == r.x1) {
                    next.push_back(o);
                    o.x0 = -1;
                    merged = true;
                    break;
                }
            if (!merged) next.push_back(r);
        }
        for (const Run& o : open)
            if (o.x0 >= 0) emit(o, y - 1);
        open = std::move(next);
    }
}

enum class Solid { Mesh, Boxes };

struct Row {
    Engine engine;
    GameObject* handler = nullptr;
    std::vector<Vec3> origins;
    int colliders = 0;

    explicit Row(Solid solid) {
        RegisterGameLayers();
        PhysicsWorld::Attach(engine);
        const auto shapes = GenerateWallShapes(engine, PoseWithAnimators);
        handler = engine.CreateGameObject("StencilHandler");
        handler->transform().SetPosition({0, 0, 0.45f});
        for (int i = 0; i < 11; ++i) {
            const WallTemplateShape& t = shapes[static_cast<size_t>(i) * 7 % shapes.size()];
            GameObject* wall = engine.CreateGameObject("Wall", &handler->transform());
            wall->transform().SetLocalPosition({0, 0, i * 12.0f});
            wall->SetLayer(i == 0 ? kStencilLayer : kWallsLayer);
            if (solid == Solid::Boxes)
                AddBoxColliders(wall, t.shape);
            else
                wall->AddComponent<MeshCollider>()->sharedMesh = t.meshes.collider;
            colliders += static_cast<int>(wall->components().size());
        }
        // Two characters' worth of markers spread over a standing body and beside it.
        for (int k = 0; k < 22; ++k)
            origins.push_back({-0.5f + (k % 6) * 0.25f, 0.1f + (k / 6) * 0.45f, 0});
        Physics::World().Step(1 / 60.0f);
    }
};

void CastRays(benchmark::State& state, Row& row) {
    const uint32_t mask = Layers::GetMask({"Stencil"});
    const long before = g_allocations.load();
    const uint64_t bulletBefore = PhysicsWorld::bulletAllocations();
    for (auto _ : state) {
        int hits = 0;
        for (Vec3 o : row.origins) {
            RaycastHit hit;
            hits += Physics::Raycast(o, Vec3::Forward(), 10, mask, hit);
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["colliders"] = row.colliders;
    const double steps = static_cast<double>(state.iterations());
    state.counters["allocs_per_step"] = static_cast<double>(g_allocations.load() - before) / steps;
    state.counters["bullet_allocs_per_step"] =
        static_cast<double>(PhysicsWorld::bulletAllocations() - bulletBefore) / steps;
}

void BM_RaysAgainstMeshWalls(benchmark::State& state) {
    Row row(Solid::Mesh);
    CastRays(state, row);
}
BENCHMARK(BM_RaysAgainstMeshWalls);

void BM_RaysAgainstBoxWalls(benchmark::State& state) {
    Row row(Solid::Boxes);
    CastRays(state, row);
}
BENCHMARK(BM_RaysAgainstBoxWalls);

// The row moving one step and the physics step that carries its colliders along.
void StepMovingRow(benchmark::State& state, Row& row) {
    float z = 0.45f;
    const long before = g_allocations.load();
    const uint64_t bulletBefore = PhysicsWorld::bulletAllocations();
    for (auto _ : state) {
        z -= 0.08f;
        if (z < -10) z = 0.45f;
        row.handler->transform().SetPosition({0, 0, z});
        Physics::World().Step(1 / 60.0f);
    }
    state.counters["colliders"] = row.colliders;
    const double steps = static_cast<double>(state.iterations());
    state.counters["allocs_per_step"] = static_cast<double>(g_allocations.load() - before) / steps;
    state.counters["bullet_allocs_per_step"] =
        static_cast<double>(PhysicsWorld::bulletAllocations() - bulletBefore) / steps;
}

void BM_StepMovingMeshWalls(benchmark::State& state) {
    Row row(Solid::Mesh);
    StepMovingRow(state, row);
}
BENCHMARK(BM_StepMovingMeshWalls);

void BM_StepMovingBoxWalls(benchmark::State& state) {
    Row row(Solid::Boxes);
    StepMovingRow(state, row);
}
BENCHMARK(BM_StepMovingBoxWalls);

// A level's row of 11 walls instantiated from catalogue prototypes and entering the world, as
// a scene reload does.
void BM_InstantiateRowOfWalls(benchmark::State& state) {
    // The obstacles of walls outside a level say so once per clone: kept out of the figures.
    ScopedLogCapture quiet;
    Engine engine;
    RegisterGameLayers();
    PhysicsWorld::Attach(engine);
    const std::vector<Stencil*> walls = BuildStencilCatalogue(engine);
    PrepareAllWalls(engine);
    for (auto _ : state) {
        GameObject* parent = engine.CreateGameObject("Row");
        for (int i = 0; i < 11; ++i) {
            GameObject* w =
                engine.Instantiate(*walls[static_cast<size_t>(i) * 7 % walls.size()]->gameObject(),
                                   &parent->transform());
            w->transform().SetLocalPosition({0, 0, i * 12.0f});
        }
        Physics::World().Step(1 / 60.0f);
        state.PauseTiming();
        engine.Destroy(parent);
        engine.Frame(1 / 60.0f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiateRowOfWalls)->Unit(benchmark::kMicrosecond);

// A wall smashed by fever in play: the bodies of its pieces are made in that frame. With the
// argument 0, each smash is the first of its wall's shape (the catalogue's 130 in turn), of
// walls cut on the main thread whose pieces were cut aside while a start screen waited; with
// 1, the shape was smashed before; with 2, the first smash again, of walls cut ahead on the
// worker thread with their pieces, as the moves after the first of a run are.
void BM_SmashAWall(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const bool again = state.range(0) == 1;
    const bool cutAhead = state.range(0) == 2;
    ScopedLogCapture quiet;
    ForgetCutWalls();
    Engine engine;
    RegisterGameLayers();
    PhysicsWorld::Attach(engine);
    const std::vector<Stencil*> walls = BuildStencilCatalogue(engine);
    if (cutAhead) {
        std::vector<PlayerMode> modes;
        for (int m = 0; m < kPlayerModeCount; ++m)
            modes.push_back(static_cast<PlayerMode>(m));
        const size_t before = CutWallCounts().onWorker;
        PrepareMovesAhead(engine, modes);
        const auto until = Clock::now() + std::chrono::seconds(60);
        while (CutWallCounts().onWorker - before < modes.size() && Clock::now() < until)
            engine.Frame(1 / 60.0f);
    }
    PrepareAllWalls(engine);
    for (const Stencil* w : walls)
        while (!w->GetComponent<WallPieces>()->source->cut())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    size_t next = 0;
    double worst = 0;
    long allocations = 0, mostAllocations = 0;
    bool cutOnce = false;
    for (auto _ : state) {
        const size_t k = again ? 0 : next++ % walls.size();
        GameObject* wall = engine.Instantiate(*walls[k]->gameObject());
        Physics::World().Step(1 / 60.0f);
        if (again && !cutOnce) {
            cutOnce = true;
            // Once before the measured smashes, on a copy of its own.
            GameObject* first = engine.Instantiate(*walls[k]->gameObject());
            first->GetComponent<WallPieces>()->Break();
            engine.Destroy(first);
        }
        const long a = g_allocations.load();
        const auto t0 = Clock::now();
        const int pieces = wall->GetComponent<WallPieces>()->Break();
        Physics::World().Step(1 / 60.0f);
        const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        const long made = g_allocations.load() - a;
        allocations += made;
        mostAllocations = std::max(mostAllocations, made);
        benchmark::DoNotOptimize(pieces);
        state.SetIterationTime(seconds);
        worst = std::max(worst, seconds);
        engine.Destroy(wall);
        engine.Frame(1 / 60.0f);
    }
    state.counters["worst_ms"] = worst * 1000;
    state.counters["allocs_per_smash"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["allocs_max"] = static_cast<double>(mostAllocations);
}
BENCHMARK(BM_SmashAWall)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(130)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pp
