// Whole-level reload: the real "MainScene" rebuilt the way NextLevel/RestartLevel do it, with the
// first frame that instantiates the level and places its walls. Also reports the resident memory
// before and after a thousand reloads (it must stay flat).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "content/MainScene.h"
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
    explicit Game(bool onFile = false) {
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
        engine->LoadSceneNow(pp::kMainSceneName);
        engine->Frame(1.0f / 60.0f);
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
    void Reload() {
        pp::SingleInstance<pp::GameManager>::Get()->LevelManager()->SetCurrentLevel(
            static_cast<int>(level++ % 50));
        engine->LoadScene(pp::kMainSceneName);
        engine->Frame(1.0f / 60.0f);  // the load happens at the end of this frame
        engine->Frame(1.0f / 60.0f);  // Starts: the level object and its walls
    }
    std::filesystem::path dataDir;
    std::unique_ptr<pp::Engine> engine;
    long level = 1;
};

void BM_LevelReload(benchmark::State& state) {
    pp::ScopedLogCapture quiet;
    Game game;
    for (auto _ : state)
        game.Reload();
    state.counters["objects"] = static_cast<double>(game.engine->liveObjectCount());
}
BENCHMARK(BM_LevelReload)->Unit(benchmark::kMillisecond);

// The same reload on the file store: every read and write of the level's managers reaches it.
void BM_LevelReloadFileStore(benchmark::State& state) {
    pp::ScopedLogCapture quiet;
    Game game(/*onFile=*/true);
    for (auto _ : state)
        game.Reload();
}
BENCHMARK(BM_LevelReloadFileStore)->Unit(benchmark::kMillisecond);

void BM_ThousandReloadsMemory(benchmark::State& state) {
    const int kReloads = static_cast<int>(state.range(0));
    pp::ScopedLogCapture quiet;
    for (auto _ : state) {
        Game game;
        for (int i = 0; i < 50; ++i)
            game.Reload();  // warm caches and allocator pools
        const long before = ResidentKiB();
        for (int i = 0; i < kReloads; ++i)
            game.Reload();
        const long after = ResidentKiB();
        state.counters["rss_before_MiB"] = before / 1024.0;
        state.counters["rss_after_MiB"] = after / 1024.0;
        state.counters["rss_growth_KiB"] = static_cast<double>(after - before);
    }
}
BENCHMARK(BM_ThousandReloadsMemory)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
