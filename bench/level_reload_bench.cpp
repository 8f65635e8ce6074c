// Whole-level reload: the real "MainScene" rebuilt the way NextLevel/RestartLevel do it, with the
// first frame that instantiates the level and places its walls. Every move's walls are cut
// before anything is measured, so no variant pays for cutting them. Also reports the resident
// memory before and after a thousand reloads (it must stay flat), and the frames of a level
// whose move is used for the first time in the run: cut in its first frame, or cut ahead on the
// worker thread while the level before waited on its start screen.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "content/MainScene.h"
#include "content/StencilCatalogue.h"
#include "core/PlayerMode.h"
#include "core/SaveKeys.h"
#include "core/SingleInstance.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "platform/sdk/LocalSdkBackend.h"
#include "services/PublisherSdk.h"

namespace {

long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
        status.ignore(4096, '\n');
    }
    return 0;
}

// As the program opens it: owning the folder, so reads are served from memory.
std::unique_ptr<pp::PrefsStore> OpenSave(const std::filesystem::path& dataDir) {
    pp::PrefsFileOptions options;
    options.exclusive = true;
    return pp::OpenPrefsFile(dataDir / "prefs.db", options).store;
}

struct Game {
    // With `onFile`, the save is a real file in the data folder, opened as the program opens it.
    // With `warm`, every move's walls are cut once the scene is up. `beforeLoad` runs with the
    // save installed, before the scene is first loaded.
    explicit Game(bool onFile = false, bool warm = true, std::function<void()> beforeLoad = {}) {
        // The playable build's backend: the scripted one records every call by design.
        dataDir = std::filesystem::temp_directory_path() / "posepass-reload-bench";
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        pp::Prefs::Install(onFile ? OpenSave(dataDir) : pp::PrefsStore::OpenInMemory());
        pp::PublisherSdk::Install<pp::LocalSdkBackend>(
            pp::LocalSdkBackend::OptionsForDataDir(dataDir));
        pp::ResetProgramServices();
        engine = std::make_unique<pp::Engine>();
        pp::PrepareEngine(*engine);
        pp::RegisterMainScene(*engine);
        if (beforeLoad) beforeLoad();
        engine->LoadSceneNow(pp::kMainSceneName);
        engine->Frame(1.0f / 60.0f);
        if (warm) pp::PrepareAllWalls(*engine);
    }
    ~Game() {
        engine.reset();
        pp::Prefs::Install(pp::PrefsStore::OpenInMemory());
        pp::ResetProgramServices();
        pp::PublisherSdk::SetBackend(nullptr);
        pp::Input::Reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    // What a level change costs: teardown, build, and the frame whose Starts place the walls.
    // The scene reads its level from the save: with `cycle`, levels 1 to 49 in turn as after
    // wins (3 to 11 walls drawn from the catalogue, then the gates); without, the first level
    // again and again (three preset walls, then the gates).
    void Reload(bool cycle) {
        pp::Saved::Set(pp::SaveKeys::CurrentLevel, cycle ? static_cast<int>(1 + level++ % 49) : 0);
        engine->LoadScene(pp::kMainSceneName);
        engine->Frame(1.0f / 60.0f);  // the load happens at the end of this frame
        engine->Frame(1.0f / 60.0f);  // Starts: the level object and its walls
    }
    std::filesystem::path dataDir;
    std::unique_ptr<pp::Engine> engine;
    long level = 0;
};

// Argument 0: the first level reloaded (a restart); 1: levels 1 to 49 in turn.
void BM_LevelReload(benchmark::State& state) {
    pp::ScopedLogCapture quiet;
    Game game;
    for (auto _ : state)
        game.Reload(state.range(0) != 0);
    state.counters["objects"] = static_cast<double>(game.engine->liveObjectCount());
}
BENCHMARK(BM_LevelReload)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same reload on the file store: every read and write of the level's managers reaches it.
void BM_LevelReloadFileStore(benchmark::State& state) {
    pp::ScopedLogCapture quiet;
    Game game(/*onFile=*/true);
    for (auto _ : state)
        game.Reload(state.range(0) != 0);
}
BENCHMARK(BM_LevelReloadFileStore)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ThousandReloadsMemory(benchmark::State& state) {
    const int kReloads = static_cast<int>(state.range(0));
    pp::ScopedLogCapture quiet;
    for (auto _ : state) {
        Game game;
        for (int i = 0; i < 50; ++i)
            game.Reload(true);  // warm caches and allocator pools
        const long before = ResidentKiB();
        for (int i = 0; i < kReloads; ++i)
            game.Reload(true);
        const long after = ResidentKiB();
        state.counters["rss_before_MiB"] = before / 1024.0;
        state.counters["rss_after_MiB"] = after / 1024.0;
        state.counters["rss_growth_KiB"] = static_cast<double>(after - before);
    }
}
// The longest frame of a level whose move nobody has played yet in the program run: the frame
// that loads it and the one whose Starts place its walls, in a game that has played before. With
// the argument 0 the move is cut in that frame (as the first level of a run does); with 1 the
// move was unlocked during the level before, whose start screen had it cut ahead on the worker.
void BM_FirstUseOfAMove(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const bool ahead = state.range(0) != 0;
    pp::ScopedLogCapture quiet;
    pp::ForgetCutWalls();
    Game game(false, false);
    // The next level (a regular one, past the first level's preset walls) plays `mode`, as after
    // unlocking it.
    auto reload = [&](pp::PlayerMode mode) {
        pp::Saved::Set(pp::SaveKeys::HasUnlockedNewPose, 1);
        pp::Saved::Set(pp::SaveKeys::LatestPoseUsed, static_cast<int>(mode));
        pp::Saved::Set(pp::SaveKeys::CurrentLevel, 20);
        game.engine->LoadScene(pp::kMainSceneName);
    };
    double worst = 0;
    int uses = 0;
    const pp::WallCutCounts before = pp::CutWallCounts();
    for (auto _ : state) {
        const auto mode = static_cast<pp::PlayerMode>(1 + uses++ % (pp::kPlayerModeCount - 1));
        if (ahead) {
            // A level of a move played before, during which `mode` is unlocked: its start
            // screen waits (in real time) while the worker cuts it.
            pp::PlayerModeUtils::ModeLock(mode, true);
            reload(pp::PlayerMode::Simple_flip);
            const size_t cut = pp::CutWallCounts().onWorker;
            const auto until = Clock::now() + std::chrono::seconds(10);
            while (pp::CutWallCounts().onWorker == cut && Clock::now() < until)
                game.engine->Frame(1.0f / 60.0f);
        }
        reload(mode);
        double longest = 0;
        for (int f = 0; f < 2; ++f) {  // the load at the end of the first, Starts in the second
            const auto t0 = Clock::now();
            game.engine->Frame(1.0f / 60.0f);
            longest = std::max(longest, std::chrono::duration<double>(Clock::now() - t0).count());
        }
        state.SetIterationTime(longest);
        worst = std::max(worst, longest);
    }
    const pp::WallCutCounts after = pp::CutWallCounts();
    state.counters["worst_frame_ms"] = worst * 1000;
    state.counters["moves_cut_on_main"] = after.cutHere - before.cutHere;
    state.counters["moves_cut_on_worker"] = static_cast<double>(after.onWorker - before.onWorker);
}
BENCHMARK(BM_FirstUseOfAMove)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(25)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_ThousandReloadsMemory)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
