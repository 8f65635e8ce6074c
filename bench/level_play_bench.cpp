// Real levels played by the finger bot on the game's own scene, as the headless autoplay plays
// them: the catalogue's mesh walls, the gates, fevers, wins and losses. Every frame of every
// level is timed and its heap allocations counted (a replaced global operator new), and sorted
// by what happened in it: a steady frame (the row coming, the pass test every step), a
// judgement (a wall or gate judged), another event of the run (a passed wall hidden, a fever
// ending, a smashed wall destroyed) or the level's reload. Run it on one core:
//   taskset -c 2 build/release/bench/level_play_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <ostream>
#include <streambuf>
#include <vector>

#include "autoplay/AutoplayRun.h"
#include "content/MainScene.h"
#include "core/SingleInstance.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "gameplay/StencilHandler.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "platform/sdk/LocalSdkBackend.h"
#include "services/PublisherSdk.h"

#include "AllocationCounter.h"

namespace pp {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

enum class FrameKind { Steady, Judgement, Event, Reload };

struct FrameRecord {
    double us;
    long allocations;
    FrameKind kind;
};

// Discards what the session prints.
struct NullBuffer : std::streambuf {
    int overflow(int c) override { return c; }
};

// What a frame may change that makes it more than a steady frame.
struct RunState {
    ObjectId handler{};  // a reload builds a new one, maybe where the old one was
    int passed = 0;
    size_t walls = 0, gates = 0;
    bool won = false, started = false;
    size_t routines = 0, objects = 0;

    static RunState Of(Engine& engine) {
        RunState s;
        if (const StencilHandler* h = SingleInstance<StencilHandler>::Get()) {
            s.handler = h->id();
            s.passed = h->totalStencilsPassed;
            s.walls = h->Stencils().size();
            s.gates = h->BonusStencils().size();
            s.won = h->hasWon;
        }
        if (GameManager* gm = SingleInstance<GameManager>::Get())
            s.started = gm->LevelManager() && gm->LevelManager()->IsLevelStarted();
        s.routines = engine.runningRoutineCount();
        s.objects = engine.liveObjectCount();
        return s;
    }
};

FrameKind Classify(const RunState& a, const RunState& b) {
    // The new scene's first frame lays the level's row out: part of the reload too.
    if (!(a.handler == b.handler) || (a.walls == 0 && b.walls > 0)) return FrameKind::Reload;
    if (a.passed != b.passed || a.walls != b.walls || a.gates != b.gates || a.won != b.won ||
        a.started != b.started)
        return FrameKind::Judgement;
    if (a.routines != b.routines || a.objects != b.objects) return FrameKind::Event;
    return FrameKind::Steady;
}

// The game as the program runs it headless: the save on a file it owns, the playable build's
// SDK backend, the silent outputs.
struct PlayedLevels {
    explicit PlayedLevels(int levels, float skill) {
        dataDir = std::filesystem::temp_directory_path() / "posepass-level-play-bench";
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        PrefsFileOptions owned;
        owned.exclusive = true;
        Prefs::Install(OpenPrefsFile(dataDir / "prefs.db", owned).store);
        PublisherSdk::Install<LocalSdkBackend>(LocalSdkBackend::OptionsForDataDir(dataDir));
        ResetProgramServices();
        engine = std::make_unique<Engine>();
        PrepareEngine(*engine);
        RegisterMainScene(*engine);

        AutoplayOptions options;
        options.levels = levels;
        options.skill = skill;
        NullBuffer sink;
        std::ostream out(&sink);
        AutoplaySession session(options, out, out);
        engine->LoadSceneNow(kMainSceneName);
        using Clock = std::chrono::steady_clock;
        do {
            // The bot's finger is the player's, not the game's: it stays outside the count.
            session.BeforeFrame(kFrame);
            const RunState before = RunState::Of(*engine);
            const long a = g_allocations.load(std::memory_order_relaxed);
            const auto t0 = Clock::now();
            engine->Frame(kFrame);
            const auto t1 = Clock::now();
            const long n = g_allocations.load(std::memory_order_relaxed) - a;
            const double us = std::chrono::duration<double, std::micro>(t1 - t0).count();
            frames.push_back({us, n, Classify(before, RunState::Of(*engine))});
        } while (session.AfterFrame(kFrame));
        totals = session.totals();
    }
    ~PlayedLevels() {
        engine.reset();
        ResetProgramServices();
        PublisherSdk::SetBackend(nullptr);
        Prefs::Install(PrefsStore::OpenInMemory());
        Input::Reset();
        std::filesystem::remove_all(dataDir);
    }
    std::filesystem::path dataDir;
    std::unique_ptr<Engine> engine;
    std::vector<FrameRecord> frames;
    AutoplayTotals totals;
};

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
    return v[i];
}

// Ten levels at the bot's full skill (wins, fevers, gates) or at a lower one (losses and
// retries too); figures over every frame but the reloads, which level_reload_bench measures.
void BM_BotPlayedLevels(benchmark::State& state) {
    ScopedLogCapture quiet;
    const float skill = static_cast<float>(state.range(0)) / 100.0f;
    std::vector<FrameRecord> frames;
    AutoplayTotals totals;
    for (auto _ : state) {
        PlayedLevels played(10, skill);
        frames = played.frames;
        totals = played.totals;
    }
    std::vector<double> times;
    long steadyFrames = 0, steadyAllocs = 0, steadyMax = 0;
    long judgedFrames = 0, judgedMax = 0, eventFrames = 0, eventMax = 0, reloads = 0;
    for (const FrameRecord& f : frames) {
        switch (f.kind) {
            case FrameKind::Steady:
                ++steadyFrames;
                steadyAllocs += f.allocations;
                steadyMax = std::max(steadyMax, f.allocations);
                break;
            case FrameKind::Judgement:
                ++judgedFrames;
                judgedMax = std::max(judgedMax, f.allocations);
                break;
            case FrameKind::Event:
                ++eventFrames;
                eventMax = std::max(eventMax, f.allocations);
                break;
            case FrameKind::Reload:
                ++reloads;
                continue;
        }
        times.push_back(f.us);
    }
    state.counters["levels_won"] = totals.won;
    state.counters["levels_lost"] = totals.lost;
    state.counters["frames"] = static_cast<double>(times.size());
    state.counters["frame_p50_us"] = Percentile(times, 0.50);
    state.counters["frame_p99_us"] = Percentile(times, 0.99);
    state.counters["frame_max_us"] = Percentile(times, 1.0);
    state.counters["steady_frames"] = static_cast<double>(steadyFrames);
    state.counters["steady_allocs_total"] = static_cast<double>(steadyAllocs);
    state.counters["steady_allocs_max"] = static_cast<double>(steadyMax);
    state.counters["judgement_frames"] = static_cast<double>(judgedFrames);
    state.counters["judgement_allocs_max"] = static_cast<double>(judgedMax);
    state.counters["event_frames"] = static_cast<double>(eventFrames);
    state.counters["event_allocs_max"] = static_cast<double>(eventMax);
    state.counters["reload_frames"] = static_cast<double>(reloads);
}
BENCHMARK(BM_BotPlayedLevels)->Arg(100)->Arg(60)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pp
