// The core loop of a level on the real scene: the pass test of one physics step against the raw
// Bullet ray casts it performs (side by side, and their ratio) at the game's own mesh walls,
// logic + physics of one frame of a running level (walls with holes moving, the pass test every
// step, a ragdoll falling), and heap allocations per physics step in that level (counted with a
// replaced global operator new). Only the walls' part of a level is measured: at the gates the
// pass test casts no ray.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>

#include "../tests/gameplay/HoleWalls.h"
#include "content/MainScene.h"
#include "content/WallHoleGenerator.h"
#include "core/SingleInstance.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "gameplay/BonusPlayerMask.h"
#include "gameplay/Player.h"
#include "gameplay/Stencil.h"
#include "gameplay/StencilHandler.h"
#include "obstacles/GemsManager.h"
#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "platform/sdk/ScriptedSdkBackend.h"
#include "platform/tween/Tweens.h"
#include "services/PublisherSdk.h"

#include "AllocationCounter.h"

namespace pp {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The game scene, a floor for the ragdoll, and the run started. A long level (index 20: the most
// walls) so frames stay in steady play. By default its walls' holes fit the player whatever the
// slide, so the run goes on with nobody steering.
struct RunningLevel {
    explicit RunningLevel(MainSceneConfigure configure = testing::HoleWallLevel{&testing::kWideHole,
                                                                                12, 20}) {
        Prefs::Install(PrefsStore::OpenInMemory());
        PublisherSdk::Install<ScriptedSdkBackend>();
        BonusPlayerMask::millisecondClock = [] { return 7; };
        ResetProgramServices();
        engine = std::make_unique<Engine>();
        PrepareEngine(*engine);
        RegisterMainScene(*engine, std::move(configure));
        Load();
    }
    ~RunningLevel() {
        engine.reset();
        ResetProgramServices();
        PublisherSdk::SetBackend(nullptr);
        BonusPlayerMask::millisecondClock = nullptr;
        Input::Reset();
    }
    void Load() {
        Prefs::SetInt("KEY_CURRENT_LEVEL", 20);
        engine->LoadSceneNow(kMainSceneName);
        engine->Frame(kFrame);
        GameObject* floor = engine->CreateGameObject("Floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->size = {8, 1, 8};
        player = SingleInstance<Player>::Get();
        handler = SingleInstance<StencilHandler>::Get();
        Input::PointerDown({540, 900});
        engine->Frame(kFrame);
        Input::PointerUp({540, 900});
        engine->Frame(kFrame);
    }
    int Wallet() const { return SingleInstance<GameManager>::Get()->GemsManager()->TotalGems(); }
    // The rig's own ragdoll falls; the walls keep coming meanwhile.
    void Ragdoll() { player->SetRagdoll(true); }
    bool Running() const {
        return handler && !handler->hasWon &&
               SingleInstance<GameManager>::Get()->LevelManager()->IsLevelStarted() &&
               !handler->Stencils().empty();
    }
    std::unique_ptr<Engine> engine;
    Player* player = nullptr;
    StencilHandler* handler = nullptr;
};

// Raw Bullet: the same rays, the same layer mask, a plain closest-hit callback.
int RawRays(btCollisionWorld& world, const std::vector<Transform*>& origins, uint32_t mask) {
    int hits = 0;
    for (Transform* t : origins) {
        const Vec3 o = t->position();
        const btVector3 from(o.x, o.y, o.z), to(o.x, o.y, o.z + 10);
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        cb.m_collisionFilterGroup = -1;
        cb.m_collisionFilterMask = static_cast<int>(mask);
        world.rayTest(from, to, cb);
        hits += cb.hasHit() ? 1 : 0;
    }
    return hits;
}

// The level's own front wall (a catalogue mesh wall) 0.6 units ahead and the character posed at
// its slide value, so the rays go through its hole as in a passing; obstacles in front of three
// markers. The walls' part of the level: the front is a wall, not a gate.
struct PassTestScene : RunningLevel {
    PassTestScene() : RunningLevel(MainSceneConfigure{}) {
        GameObject* wall = handler->FrontStencil();
        wall->transform().SetPosition({0, 0, 0.6f});
        const Stencil& own = *wall->GetComponent<Stencil>();
        PoseWithAnimators(FindSilhouetteRig(player->gameObject()), own.poses.front(),
                          own.slideValue);
        const auto& markers = player->c1Andc2RayGenPoints;
        for (size_t i = 0; i < 3 && i < markers.size(); ++i) {
            GameObject* block = engine->CreateGameObject("Obstacle");
            block->SetLayer(10);
            const Vec3 p = markers[i]->position();
            block->transform().SetPosition({p.x, p.y, 0.4f});
            block->AddComponent<BoxCollider>()->size = {0.05f, 0.05f, 0.05f};
        }
        PhysicsWorld::Current()->Step(kFrame);
    }
};

void BM_PassTest(benchmark::State& state) {
    ScopedLogCapture quiet;
    PassTestScene scene;
    int contacts = 0;
    for (auto _ : state)
        contacts += scene.player->CheckCollision().hitWall ? 1 : 0;
    benchmark::DoNotOptimize(contacts);
    state.counters["rays"] = static_cast<double>(scene.player->c1Andc2RayGenPoints.size());
}
BENCHMARK(BM_PassTest);

void BM_RawBulletRays(benchmark::State& state) {
    ScopedLogCapture quiet;
    PassTestScene scene;
    btCollisionWorld& world = PhysicsWorld::Current()->bullet();
    const uint32_t mask = scene.player->HitRaysLayerMask();
    int hits = 0;
    for (auto _ : state)
        hits += RawRays(world, scene.player->c1Andc2RayGenPoints, mask);
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_RawBulletRays);

// The platform's ray cast alone (layer filter, hit record), without the pass test's bookkeeping.
void BM_PlatformRays(benchmark::State& state) {
    ScopedLogCapture quiet;
    PassTestScene scene;
    const uint32_t mask = scene.player->HitRaysLayerMask();
    int hits = 0;
    for (auto _ : state)
        for (Transform* t : scene.player->c1Andc2RayGenPoints) {
            RaycastHit hit;
            hits += Physics::Raycast(t->position(), {0, 0, 1}, 10, mask, hit) ? 1 : 0;
        }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_PlatformRays);

// Both in one loop, alternating, so the ratio is measured under the same conditions.
void BM_PassTestOverRawRays(benchmark::State& state) {
    ScopedLogCapture quiet;
    PassTestScene scene;
    btCollisionWorld& world = PhysicsWorld::Current()->bullet();
    const uint32_t mask = scene.player->HitRaysLayerMask();
    using Clock = std::chrono::steady_clock;
    Clock::duration pass{}, raw{};
    int sink = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < 64; ++i)
            sink += scene.player->CheckCollision().hitWall ? 1 : 0;
        auto t1 = Clock::now();
        for (int i = 0; i < 64; ++i)
            sink += RawRays(world, scene.player->c1Andc2RayGenPoints, mask);
        auto t2 = Clock::now();
        pass += t1 - t0;
        raw += t2 - t1;
    }
    benchmark::DoNotOptimize(sink);
    state.counters["ratio"] =
        static_cast<double>(pass.count()) / static_cast<double>(raw.count() ? raw.count() : 1);
}
BENCHMARK(BM_PassTestOverRawRays);

// The game's own walls: the front wall of a real level (its mesh collider from the catalogue)
// where the game judges it, just past the judging line, and the character posed at the wall's
// own slide value (every ray through the hole) or well away from it (most rays on the wall).
struct CatalogueWallScene : RunningLevel {
    explicit CatalogueWallScene(bool fitting) : RunningLevel(MainSceneConfigure{}) {
        GameObject* wall = handler->FrontStencil();
        const float ahead = handler->GetFailOffset() + 0.05f;
        wall->transform().SetPosition({0, 0, ahead});
        const float v = wall->GetComponent<Stencil>()->slideValue;
        for (Animator* a : {player->C1Animator(), player->C2Animator()}) {
            if (!a) continue;
            a->SetFloat(player->flipTime, fitting ? v : (v < 0.5f ? 1.0f : 0.0f));
            a->Evaluate();
        }
        PhysicsWorld::Current()->Step(kFrame);
        contacts = player->CheckCollision().hitWall;
    }
    bool contacts = false;
};

void BM_PassTestOverRawRaysOnCatalogueWalls(benchmark::State& state) {
    ScopedLogCapture quiet;
    CatalogueWallScene scene(state.range(0) != 0);
    btCollisionWorld& world = PhysicsWorld::Current()->bullet();
    const uint32_t mask = scene.player->HitRaysLayerMask();
    using Clock = std::chrono::steady_clock;
    Clock::duration pass{}, raw{};
    int sink = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < 64; ++i)
            sink += scene.player->CheckCollision().hitWall ? 1 : 0;
        auto t1 = Clock::now();
        for (int i = 0; i < 64; ++i)
            sink += RawRays(world, scene.player->c1Andc2RayGenPoints, mask);
        auto t2 = Clock::now();
        pass += t1 - t0;
        raw += t2 - t1;
    }
    benchmark::DoNotOptimize(sink);
    state.counters["ratio"] =
        static_cast<double>(pass.count()) / static_cast<double>(raw.count() ? raw.count() : 1);
    state.counters["wall_met"] = scene.contacts ? 1 : 0;
    state.counters["rays"] = static_cast<double>(scene.player->c1Andc2RayGenPoints.size());
}
BENCHMARK(BM_PassTestOverRawRaysOnCatalogueWalls)->Arg(1)->Arg(0);

void BM_RunningLevelFrame(benchmark::State& state) {
    ScopedLogCapture quiet;
    RunningLevel level;
    level.Ragdoll();
    for (auto _ : state) {
        if (!level.Running()) {
            state.PauseTiming();
            level.Load();
            level.Ragdoll();
            state.ResumeTiming();
        }
        level.engine->Frame(kFrame);
    }
    state.counters["bodies"] = static_cast<double>(level.player->RagdollRigidbodies().size());
}
BENCHMARK(BM_RunningLevelFrame);

// Frames without a judgement or a timer in them: the steady state of the run (walls coming, rays
// every step, with the argument 1 the ragdoll tumbling). The other frames are counted apart.
void BM_AllocationsPerStep(benchmark::State& state) {
    ScopedLogCapture quiet;
    const bool ragdoll = state.range(0) != 0;
    RunningLevel level;
    if (ragdoll) level.Ragdoll();
    for (int i = 0; i < 60; ++i)
        level.engine->Frame(kFrame);
    long steady = 0, steadyFrames = 0, judged = 0, judgedFrames = 0;
    for (auto _ : state) {
        if (!level.Running()) {
            state.PauseTiming();
            level.Load();
            if (ragdoll) level.Ragdoll();
            for (int i = 0; i < 60; ++i)
                level.engine->Frame(kFrame);
            state.ResumeTiming();
        }
        // A judgement, or a timer coming due (a passed wall hidden, the fever ending, a smashed
        // wall destroyed), is an event of the run rather than its steady state; so is a gem
        // picked up (its flight starts) or landing on the counter (the wallet grows).
        const size_t before = level.handler->Stencils().size();
        const size_t routines = level.engine->runningRoutineCount();
        const size_t objects = level.engine->liveObjectCount();
        const size_t tweens = Tweens::ActiveCount();
        const int wallet = level.Wallet();
        const long a = g_allocations.load();
        level.engine->Frame(kFrame);
        const long n = g_allocations.load() - a;
        if (level.handler->Stencils().size() == before &&
            level.engine->runningRoutineCount() == routines &&
            level.engine->liveObjectCount() == objects && Tweens::ActiveCount() == tweens &&
            level.Wallet() == wallet) {
            steady += n;
            ++steadyFrames;
        } else {
            judged += n;
            ++judgedFrames;
        }
    }
    state.counters["allocs_per_step"] =
        steadyFrames ? static_cast<double>(steady) / static_cast<double>(steadyFrames) : 0;
    state.counters["allocs_per_event_frame"] =
        judgedFrames ? static_cast<double>(judged) / static_cast<double>(judgedFrames) : 0;
}
BENCHMARK(BM_AllocationsPerStep)->Arg(0)->Arg(1);

}  // namespace
}  // namespace pp
