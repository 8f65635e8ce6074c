// The start in one process, from a fresh engine to the main scene up and one frame of it run:
// straight into the main scene, or through the loading scene (the device rated, the SDK's report
// awaited, the scene loaded behind the screen), side by side in one run. The loading scene's
// own frames: the screen built, and one of its frames with the bar filling.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "content/LoadingScene.h"
#include "content/MainScene.h"
#include "persistence/QualityManager.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "platform/sdk/LocalSdkBackend.h"
#include "services/ABTestManager.h"
#include "services/PublisherSdk.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct Services {
    Services() {
        pp::Prefs::Install(pp::PrefsStore::OpenInMemory());
        dataDir = std::filesystem::temp_directory_path() / "posepass-startup-bench";
        std::filesystem::create_directories(dataDir);
        pp::PublisherSdk::Install<pp::LocalSdkBackend>(
            pp::LocalSdkBackend::OptionsForDataDir(dataDir));
        pp::ABTestManager::Reset();
        pp::ResetProgramServices();
    }
    ~Services() {
        pp::ResetProgramServices();
        pp::ABTestManager::Reset();
        pp::QualityManager::Reset();
        pp::PublisherSdk::SetBackend(nullptr);
        pp::Input::Reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    std::filesystem::path dataDir;
};

std::unique_ptr<pp::Engine> NewEngine() {
    auto engine = std::make_unique<pp::Engine>();
    pp::PrepareEngine(*engine);
    pp::RegisterMainScene(*engine);
    pp::RegisterLoadingScene(*engine, pp::LoadingSceneOptions{.applyQuality = false});
    return engine;
}

void BM_StartInTheMainScene(benchmark::State& state) {
    pp::ScopedLogCapture quiet;
    for (auto _ : state) {
        Services services;
        std::unique_ptr<pp::Engine> engine = NewEngine();
        engine->LoadSceneNow(pp::kMainSceneName);
        engine->Frame(kDt);
        benchmark::DoNotOptimize(engine.get());
    }
}
BENCHMARK(BM_StartInTheMainScene)->Unit(benchmark::kMillisecond);

void BM_StartThroughTheLoadingScene(benchmark::State& state) {
    pp::ScopedLogCapture quiet;
    for (auto _ : state) {
        Services services;
        std::unique_ptr<pp::Engine> engine = NewEngine();
        state.counters["loadingFrames"] = pp::RunLoadingScene(*engine, kDt);
        engine->Frame(kDt);
        benchmark::DoNotOptimize(engine.get());
    }
}
BENCHMARK(BM_StartThroughTheLoadingScene)->Unit(benchmark::kMillisecond);

// What the loading screen costs before the main scene exists: its build and a first frame.
void BM_LoadingSceneBuildAndFirstFrame(benchmark::State& state) {
    pp::ScopedLogCapture quiet;
    for (auto _ : state) {
        state.PauseTiming();
        Services services;
        std::unique_ptr<pp::Engine> engine = NewEngine();
        state.ResumeTiming();
        engine->LoadSceneNow(pp::kLoadingSceneName);
        engine->Frame(kDt);
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadingSceneBuildAndFirstFrame)->Unit(benchmark::kMicrosecond);

void BM_RateTheDevice(benchmark::State& state) {
    pp::ScopedLogCapture quiet;
    for (auto _ : state)
        benchmark::DoNotOptimize(pp::QualityManager::GetQualityLevel());
    pp::QualityManager::Reset();
}
BENCHMARK(BM_RateTheDevice)->Unit(benchmark::kMicrosecond);

}  // namespace
