// The interface's per-frame costs: building the draw list of the start screen in the real main
// scene (texts cached), rendering a HUD-sized text line, building a screen's panels, and
// updating a crowd of running tweens.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/MainScene.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "platform/sdk/LocalSdkBackend.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/TtfText.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiFonts.h"
#include "services/PublisherSdk.h"

namespace {

// Texts are drawn with the font library, as in the window.
const bool kTextsDrawn = (pp::InstallTtfText(), true);

// Brings up the real main scene once per benchmark, outside the timed loop. The constructor puts
// preferences, SDK backend and program services in place before the engine loads the scene.
struct Game {
    Game() {
        pp::Prefs::Install(pp::PrefsStore::OpenInMemory());
        dataDir = std::filesystem::temp_directory_path() / "posepass-ui-bench";
        std::filesystem::create_directories(dataDir);
        pp::PublisherSdk::Install<pp::LocalSdkBackend>(
            pp::LocalSdkBackend::OptionsForDataDir(dataDir));
        pp::ResetProgramServices();
        engine = std::make_unique<pp::Engine>();
        pp::PrepareEngine(*engine);
        pp::RegisterMainScene(*engine);
        engine->LoadSceneNow(pp::kMainSceneName);
        // Thirty frames pass before anything is timed, so the work of the scene's first frames
        // stays out of the figures.
        engine->RunFrames(30);
    }
    ~Game() {
        // The engine goes first, while the services and backend its scene was built on are still
        // installed.
        engine.reset();
        pp::ResetProgramServices();
        pp::PublisherSdk::SetBackend(nullptr);
        pp::Input::Reset();
        // With an error code the removal reports failure instead of throwing, which in a
        // destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    std::filesystem::path dataDir;
    std::unique_ptr<pp::Engine> engine;
};

void BM_StartScreenDrawList(benchmark::State& state) {
    // Declared before the game, so it is destroyed after it and covers both setup and teardown.
    pp::ScopedLogCapture quiet;
    Game game;
    pp::UiDrawList list;
    for (auto _ : state) {
        pp::BuildUiDrawList(*game.engine, 540, 960, list);
        benchmark::DoNotOptimize(list.quads.data());
    }
    state.counters["quads"] = static_cast<double>(list.quads.size());
}
BENCHMARK(BM_StartScreenDrawList);

void BM_RenderHudLine(benchmark::State& state) {
    pp::TextStyle style;
    style.bold = true;
    style.outlinePx = static_cast<int>(state.range(0));
    int n = 0;
    for (auto _ : state) {
        // The number runs from 0 to 99 and starts over, so two iterations in a row never render
        // the same string.
        auto image = pp::RenderText("Level " + std::to_string(n++ % 100), style, 48, 0);
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BM_RenderHudLine)->Arg(0)->Arg(3);

void BM_TweenUpdate(benchmark::State& state) {
    pp::Engine engine;
    pp::GameObject* go = engine.CreateGameObject("Tweened");
    float sink = 0;
    // Endless back-and-forth loops keep the number of running tweens constant; a single pass of 1
    // second would be over after about 60 frames.
    for (int i = 0; i < state.range(0); ++i)
        pp::Tweens::Float(
            0, 1, 1, [&sink](float v) { sink += v; }, go)
            .SetLoops(-1, pp::LoopType::Yoyo);
    for (auto _ : state)
        engine.Frame(1.0f / 60.0f);
    benchmark::DoNotOptimize(sink);
    // Counts single tween updates: 1000 iterations with 200 tweens give 200000 items, so the rates
    // of both sizes can be compared.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenUpdate)->Arg(10)->Arg(200);

}  // namespace
