// Frames of real levels played by the finger bot, with the catalogue's walls and the obstacles in
// front of them: logic + physics of each frame (mean and 99th percentile over every frame, the
// passages, smashes and level ends included), and the obstacles smashed on the way.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <sstream>
#include <vector>

#include "autoplay/AutoplayRun.h"
#include "content/MainScene.h"
#include "gameplay/BonusPlayerMask.h"
#include "obstacles/ObstacleSmashes.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "platform/sdk/ScriptedSdkBackend.h"
#include "services/PublisherSdk.h"

namespace pp {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// From level index `first` on, the bot at full skill plays level after level.
struct BotRun {
    explicit BotRun(int first) {
        Prefs::Install(PrefsStore::OpenInMemory());
        Prefs::SetInt("KEY_CURRENT_LEVEL", first);
        PublisherSdk::Install<ScriptedSdkBackend>();
        BonusPlayerMask::millisecondClock = [] { return 7; };
        ResetProgramServices();
        engine = std::make_unique<Engine>();
        PrepareEngine(*engine);
        RegisterMainScene(*engine);
        AutoplayOptions options;
        options.levels = 1 << 20;
        session = std::make_unique<AutoplaySession>(options, lines, lines);
        engine->LoadSceneNow(kMainSceneName);
        smashToken = OnObstacleSmashed.Add([this] { ++smashed; });
    }
    ~BotRun() {
        OnObstacleSmashed.Remove(smashToken);
        session.reset();
        engine.reset();
        ResetProgramServices();
        PublisherSdk::SetBackend(nullptr);
        BonusPlayerMask::millisecondClock = nullptr;
        Input::Reset();
    }
    // One frame; the seconds the engine took for it.
    double Frame() {
        session->BeforeFrame(kFrame);
        const auto t0 = std::chrono::steady_clock::now();
        engine->Frame(kFrame);
        const auto t1 = std::chrono::steady_clock::now();
        session->AfterFrame(kFrame);
        lines.str({});
        return std::chrono::duration<double>(t1 - t0).count();
    }
    std::ostringstream lines;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<AutoplaySession> session;
    uint64_t smashToken = 0;
    int smashed = 0;
};

void BM_BotPlayedLevelFrames(benchmark::State& state) {
    ScopedLogCapture quiet;
    BotRun run(static_cast<int>(state.range(0)));
    std::vector<double> frames;
    for (auto _ : state)
        frames.push_back(run.Frame());
    std::sort(frames.begin(), frames.end());
    double sum = 0;
    for (double f : frames)
        sum += f;
    const auto at = [&](double q) {
        return frames.empty() ? 0 : frames[static_cast<size_t>(q * (frames.size() - 1))] * 1e6;
    };
    state.counters["mean_us"] = frames.empty() ? 0 : sum / frames.size() * 1e6;
    state.counters["p50_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["levels"] = run.session->totals().played;
    state.counters["smashed"] = run.smashed;
}
// Level indices 0 (crashables only: furniture and people show from index 2) and 2 on.
BENCHMARK(BM_BotPlayedLevelFrames)
    ->Arg(0)
    ->Arg(2)
    ->Iterations(20000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pp
