// Walls cut ahead on the worker thread: the same to the bit as the main thread's cut, taken into
// the catalogue without a cut of the main thread's own, and a worker that always lets go.
#include "content/WallCutWorker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <future>
#include <thread>

#include "content/PlayerBuilder.h"
#include "content/StencilCatalogue.h"
#include "core/PlayerMode.h"
#include "gameplay/Stencil.h"
#include "gameplay/WallPieces.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "support/GameSceneFixture.h"

namespace pp {
namespace {

template <class T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

void ExpectSameMesh(const Mesh& a, const Mesh& b, const std::string& what) {
    EXPECT_EQ(a.name, b.name) << what;
    EXPECT_TRUE(SameBytes(a.vertices, b.vertices)) << what;
    EXPECT_TRUE(SameBytes(a.normals, b.normals)) << what;
    EXPECT_TRUE(SameBytes(a.colors, b.colors)) << what;
    EXPECT_TRUE(SameBytes(a.indices, b.indices)) << what;
}

void ExpectSameWalls(const std::vector<WallTemplateShape>& a,
                     const std::vector<WallTemplateShape>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        const std::string what = WallTemplateName(a[i].mode, a[i].variant);
        EXPECT_EQ(a[i].mode, b[i].mode);
        EXPECT_EQ(a[i].variant, b[i].variant);
        EXPECT_EQ(a[i].slideValue, b[i].slideValue);
        ASSERT_EQ(a[i].shape.hole.size(), b[i].shape.hole.size()) << what;
        for (size_t h = 0; h < a[i].shape.hole.size(); ++h)
            EXPECT_TRUE(SameBytes(a[i].shape.hole[h], b[i].shape.hole[h])) << what;
        ASSERT_EQ(a[i].shape.solid.size(), b[i].shape.solid.size()) << what;
        for (size_t r = 0; r < a[i].shape.solid.size(); ++r) {
            EXPECT_TRUE(SameBytes(a[i].shape.solid[r].outer, b[i].shape.solid[r].outer)) << what;
            ASSERT_EQ(a[i].shape.solid[r].holes.size(), b[i].shape.solid[r].holes.size());
            for (size_t h = 0; h < a[i].shape.solid[r].holes.size(); ++h)
                EXPECT_TRUE(SameBytes(a[i].shape.solid[r].holes[h], b[i].shape.solid[r].holes[h]))
                    << what;
        }
        ExpectSameMesh(*a[i].meshes.render, *b[i].meshes.render, what + " render");
        ExpectSameMesh(*a[i].meshes.collider, *b[i].meshes.collider, what + " collider");
    }
}

// Waits, in real time, until `done` (a thread's work), at most ten seconds.
template <class Done>
bool WaitFor(Done&& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The poses of a move's five walls, taken as the game takes them.
std::vector<WallPoses> PosesOf(Engine& engine, PlayerMode mode) {
    GameObject* holder = engine.CreatePrototype("Rig");
    WallHoleGenerator generator(FindSilhouetteRig(BuildPlayer(engine, &holder->transform())),
                                PoseWithAnimators);
    std::vector<WallPoses> walls;
    for (float v : kWallSlideValues)
        walls.push_back(generator.Capture(mode, v));
    engine.DestroyPrototype(holder);
    return walls;
}

TEST(WallCutWorker, CutsTheSameWallsToTheBitAsTheMainThread) {
    Engine engine;
    for (PlayerMode mode : {PlayerMode::Double_hand_stand, PlayerMode::Cartwheel}) {
        WallCutWorker worker(CutMoveWalls);
        worker.Queue(mode, PosesOf(engine, mode));
        ASSERT_TRUE(WaitFor([&] { return worker.cutCount() == 1; }));
        WallCutter here;
        const auto cut = worker.Take(mode, here);
        ASSERT_TRUE(cut.has_value());
        EXPECT_EQ(worker.takenBackCount(), 0u);
        ExpectSameWalls(*cut, GenerateMoveShapes(engine, PoseWithAnimators, mode));
    }
}

// A stand-in cut that records where it ran and can be held until released.
struct RecordingCut {
    std::thread::id mainThread = std::this_thread::get_id();
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> started{0};
    std::atomic<int> onMainThread{0};
    std::vector<WallTemplateShape> operator()(WallCutter&, PlayerMode mode,
                                              const std::vector<WallPoses>&) {
        ++started;
        if (std::this_thread::get_id() == mainThread)
            ++onMainThread;
        else
            released.wait_for(std::chrono::seconds(10));  // a failed test does not hang
        WallTemplateShape t;
        t.mode = mode;
        return {t};
    }
};

TEST(WallCutWorker, AJobNotStartedIsCutByWhoeverTakesIt) {
    RecordingCut record;
    WallCutter here;
    {
        WallCutWorker worker([&](WallCutter& c, PlayerMode m, const std::vector<WallPoses>& w) {
            return record(c, m, w);
        });
        worker.Queue(PlayerMode::Squat, {});
        worker.Queue(PlayerMode::Wave, {});
        ASSERT_TRUE(WaitFor([&] { return record.started.load() == 1; }));  // Squat in hand
        EXPECT_TRUE(worker.Holds(PlayerMode::Wave));
        EXPECT_FALSE(worker.Holds(PlayerMode::Kick));
        const auto wave = worker.Take(PlayerMode::Wave, here);
        ASSERT_TRUE(wave.has_value());
        EXPECT_EQ(wave->front().mode, PlayerMode::Wave);
        EXPECT_EQ(record.onMainThread.load(), 1) << "taken back and cut here";
        EXPECT_FALSE(worker.Holds(PlayerMode::Wave));
        EXPECT_EQ(worker.Take(PlayerMode::Kick, here), std::nullopt) << "never queued";
        record.release.set_value();
        const auto squat = worker.Take(PlayerMode::Squat, here);  // waits for the worker
        ASSERT_TRUE(squat.has_value());
        EXPECT_EQ(squat->front().mode, PlayerMode::Squat);
        EXPECT_EQ(worker.cutCount(), 1u);
        EXPECT_EQ(record.onMainThread.load(), 1);
    }
}

TEST(WallCutWorker, GoingAwayFinishesTheJobInHandAndDropsTheRest) {
    RecordingCut record;
    std::thread releaser;
    {
        WallCutWorker worker([&](WallCutter& c, PlayerMode m, const std::vector<WallPoses>& w) {
            return record(c, m, w);
        });
        for (PlayerMode m : {PlayerMode::Squat, PlayerMode::Wave, PlayerMode::Kick})
            worker.Queue(m, {});
        ASSERT_TRUE(WaitFor([&] { return record.started.load() == 1; }));
        // Let the job in hand go on once the destructor has begun to wait for it.
        releaser = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            record.release.set_value();
        });
    }
    releaser.join();
    EXPECT_EQ(record.started.load(), 1);
}

// The smash pieces of `mode`'s templates among `walls` are cut already, and the same to the bit
// as those the walls of `own` (cut here) break into on their first smash.
void ExpectPiecesCutAhead(Engine& engine, const std::vector<Stencil*>& walls, PlayerMode mode,
                          const std::vector<WallTemplateShape>& own) {
    const std::vector<Stencil*> cutHere = BuildStencilPrototypes(engine, own);
    for (int k = 0; k < kWallsPerMode; ++k) {
        const Stencil* wall =
            walls[static_cast<size_t>(mode) * kWallsPerMode + static_cast<size_t>(k)];
        const std::string what = wall->gameObject()->name();
        const auto& ahead = wall->GetComponent<WallPieces>()->source;
        const auto& here = cutHere[static_cast<size_t>(k)]->GetComponent<WallPieces>()->source;
        ASSERT_NE(ahead, nullptr);
        ASSERT_NE(here, nullptr);
        EXPECT_TRUE(WaitFor([&] { return ahead->cut(); })) << what << ": smashing it cuts nothing";
        EXPECT_FALSE(here->cut()) << what;
        const std::vector<WallPiece>& a = ahead->Pieces();
        const std::vector<WallPiece>& b = here->Pieces();
        ASSERT_EQ(a.size(), b.size()) << what;
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].from, b[i].from) << what;
            EXPECT_TRUE(SameBytes(std::vector<Vec3>{a[i].center, a[i].size},
                                  std::vector<Vec3>{b[i].center, b[i].size}))
                << what << " piece " << i;
            ExpectSameMesh(*a[i].mesh, *b[i].mesh, what + " piece");
        }
    }
}

// The game's own path: moves unlocked are cut on the worker while the start screen waits, and a
// level of one of them takes its walls without a cut of its own.
TEST(WallsCutAhead, AMoveUnlockedIsCutWhileTheStartScreenWaits) {
    ForgetCutWalls();
    GameScene scene;
    PlayerModeUtils::ModeLock(PlayerMode::Kick, true);
    PlayerModeUtils::ModeLock(PlayerMode::YMCA, true);
    const WallCutCounts before = CutWallCounts();
    scene.Load();
    scene.RunFrames(1);  // the level's walls: its move cut here, the others asked for ahead
    const WallCutCounts loaded = CutWallCounts();
    EXPECT_EQ(loaded.cutHere - before.cutHere, 1);
    // A move posed a frame, cut on the worker in the meantime.
    ASSERT_TRUE(WaitFor([&] {
        scene.RunFrames(1);
        return CutWallCounts().onWorker - loaded.onWorker == 2;
    }));
    for (PlayerMode mode : {PlayerMode::Kick, PlayerMode::YMCA})
        PrepareMove(scene.engine(), mode);
    const WallCutCounts after = CutWallCounts();
    EXPECT_EQ(after.cutHere, loaded.cutHere) << "nothing more cut on the main thread";
    EXPECT_EQ(after.taken - loaded.taken, 2);
    EXPECT_EQ(after.onWorker - loaded.onWorker, 2u);
    // What the templates got is what the main thread cuts.
    const std::vector<Stencil*> walls = BuildStencilCatalogue(scene.engine());
    const std::vector<WallTemplateShape> own =
        GenerateMoveShapes(scene.engine(), PoseWithAnimators, PlayerMode::YMCA);
    for (int k = 0; k < kWallsPerMode; ++k) {
        const Stencil* wall =
            walls[static_cast<size_t>(PlayerMode::YMCA) * kWallsPerMode + static_cast<size_t>(k)];
        ExpectSameMesh(*wall->GetComponent<MeshCollider>()->sharedMesh,
                       *own[static_cast<size_t>(k)].meshes.collider, wall->gameObject()->name());
    }
    // Their smash pieces came with them, the same as a wall cut here breaks into on its first
    // smash.
    ExpectPiecesCutAhead(scene.engine(), walls, PlayerMode::YMCA, own);
}

// The move a level needs at once is cut on the main thread; its walls' smash pieces are cut
// aside meanwhile, so its first smash does not cut them either.
TEST(WallsCutAhead, TheSmashPiecesOfAMoveCutHereAreCutAside) {
    ForgetCutWalls();
    Engine engine;
    PrepareMove(engine, PlayerMode::Cartwheel);
    const std::vector<Stencil*> walls = BuildStencilCatalogue(engine);
    const Stencil* first = walls[static_cast<size_t>(PlayerMode::Cartwheel) * kWallsPerMode];
    const auto& source = first->GetComponent<WallPieces>()->source;
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(WaitFor([&] { return source->cut(); }));
    ExpectPiecesCutAhead(engine, walls, PlayerMode::Cartwheel,
                         GenerateMoveShapes(engine, PoseWithAnimators, PlayerMode::Cartwheel));
    ForgetCutWalls();
}

}  // namespace
}  // namespace pp
