// Real levels played by the finger bot on the game's own scene, as the headless autoplay plays
// them: the catalogue's mesh walls, the gates, fevers, wins and losses. Every frame of every
// level is timed and its heap allocations counted (a replaced global operator new), and sorted
// by what happened in it: a steady frame (the row coming, the pass test every step), a passage
// (a wall or gate judged passed), a wall smashed in fever, the level's end (won or lost),
// another event of the run (a gem touched, a passed wall hidden, a text popping, a fever
// ending) or the level's reload. Run it on one core:
//   taskset -c 2 build/release/bench/level_play_bench
#include <benchmark/benchmark.h>

#include <dlfcn.h>
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "autoplay/AutoplayRun.h"
#include "content/MainScene.h"
#include "core/SingleInstance.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "gameplay/BonusPlayerMask.h"
#include "gameplay/StencilHandler.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "platform/sdk/LocalSdkBackend.h"
#include "platform/tween/TweenRunner.h"
#include "scoring/FeverManager.h"
#include "services/PublisherSdk.h"

#include "AllocationCounter.h"

namespace pp {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

enum class FrameKind { Steady, Passage, FeverStart, Smash, LevelEnd, Event, Reload };
constexpr int kFrameKinds = 7;
constexpr const char* kKindNames[kFrameKinds] = {"steady",    "passage", "fever_start", "smash",
                                                 "level_end", "event",   "reload"};

struct FrameRecord {
    double us;
    long allocations;
    FrameKind kind;
    size_t physicsObjects;  // in the world after the frame
    size_t awakeBodies;     // dynamic bodies awake after the frame
};

// With LEVEL_PLAY_TRACE set, where the allocations of the frames over their budget come from:
// the call stacks of each kind's allocations, most frequent first, as module+offset addresses
// for addr2line. The stacks are taken into a buffer kept for it, so tracing allocates nothing.
struct AllocationTrace {
    static constexpr int kDepth = 14;
    struct Stack {
        void* frames[kDepth];
        int depth;
    };
    static inline std::vector<Stack>* taken = nullptr;
    static inline bool inside = false;
    static void Take() {
        if (inside || taken->size() == taken->capacity()) return;
        inside = true;
        Stack s;
        s.depth = backtrace(s.frames, kDepth);
        taken->push_back(s);
        inside = false;
    }
    std::vector<Stack> buffer;
    std::map<std::vector<void*>, long> counts[kFrameKinds];
    AllocationTrace() {
        void* warm[2];
        backtrace(warm, 2);  // the unwinder loads itself on first use
        buffer.reserve(200000);
        taken = &buffer;
        g_onAllocation = &Take;
    }
    ~AllocationTrace() { g_onAllocation = nullptr; }
    void BeginFrame() { buffer.clear(); }
    void EndFrame(FrameKind kind, long allocations) {
        const bool over = kind == FrameKind::Steady ? allocations > 0 : allocations > 2;
        if (!over || kind == FrameKind::Reload) return;
        g_onAllocation = nullptr;
        for (const Stack& s : buffer)
            ++counts[static_cast<int>(kind)][std::vector<void*>(s.frames + 2, s.frames + s.depth)];
        g_onAllocation = &Take;
    }
    void Print() const {
        for (int k = 0; k < kFrameKinds; ++k) {
            std::vector<std::pair<long, std::vector<void*>>> sorted;
            for (const auto& [stack, n] : counts[k])
                sorted.push_back({n, stack});
            std::sort(sorted.begin(), sorted.end(),
                      [](auto& a, auto& b) { return a.first > b.first; });
            for (size_t i = 0; i < sorted.size() && i < 25; ++i) {
                std::fprintf(stderr, "%s %ld:", kKindNames[k], sorted[i].first);
                for (void* f : sorted[i].second) {
                    Dl_info info;
                    if (dladdr(f, &info) && info.dli_sname)
                        std::fprintf(stderr, " @%s", info.dli_sname);
                    else if (info.dli_fname)
                        std::fprintf(
                            stderr, " %s+%#lx", info.dli_fname,
                            static_cast<unsigned long>(static_cast<char*>(f) -
                                                       static_cast<char*>(info.dli_fbase) - 1));
                }
                std::fprintf(stderr, "\n");
            }
        }
    }
};

// Discards what the session prints.
struct NullBuffer : std::streambuf {
    int overflow(int c) override { return c; }
};

// What a frame may change that makes it more than a steady frame.
struct RunState {
    ObjectId handler{};  // a reload builds a new one, maybe where the old one was
    int passed = 0, smashes = 0, fevers = 0;
    size_t walls = 0, gates = 0;
    bool won = false, started = false;
    size_t routines = 0, objects = 0, tweens = 0;
    uint64_t tweensStarted = 0;  // a gem touched, a text popping

    static RunState Of(Engine& engine) {
        RunState s;
        if (const StencilHandler* h = SingleInstance<StencilHandler>::Get()) {
            s.handler = h->id();
            s.passed = h->totalStencilsPassed;
            s.smashes = h->obstaclesPassedWithFever;
            s.walls = h->Stencils().size();
            s.gates = h->BonusStencils().size();
            s.won = h->hasWon;
        }
        if (GameManager* gm = SingleInstance<GameManager>::Get()) {
            s.started = gm->LevelManager() && gm->LevelManager()->IsLevelStarted();
            if (gm->FeverManager()) s.fevers = gm->FeverManager()->feversStarted();
        }
        s.routines = engine.runningRoutineCount();
        s.objects = engine.liveObjectCount();
        if (TweenRunner* tweens = TweenRunner::Existing()) {
            s.tweens = tweens->activeCount();
            s.tweensStarted = tweens->startedCount();
        }
        return s;
    }
};

FrameKind Classify(const RunState& a, const RunState& b) {
    // The new scene's first frame lays the level's row out: part of the reload too.
    if (!(a.handler == b.handler) || (a.walls == 0 && b.walls > 0)) return FrameKind::Reload;
    if (a.started != b.started || a.won != b.won) return FrameKind::LevelEnd;
    if (a.smashes != b.smashes) return FrameKind::Smash;
    if (a.fevers != b.fevers) return FrameKind::FeverStart;
    if (a.passed != b.passed || a.walls != b.walls || a.gates != b.gates) return FrameKind::Passage;
    if (a.routines != b.routines || a.objects != b.objects || a.tweens != b.tweens ||
        a.tweensStarted != b.tweensStarted)
        return FrameKind::Event;
    return FrameKind::Steady;
}

// The game as the program runs it headless: the save on a file it owns, the playable build's
// SDK backend, the silent outputs.
struct PlayedLevels {
    explicit PlayedLevels(int levels, float skill) {
        // Its own folder, so two runs side by side do not share a save.
        dataDir = std::filesystem::temp_directory_path() /
                  ("posepass-level-play-bench-" + std::to_string(getpid()));
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        PrefsFileOptions owned;
        owned.exclusive = true;
        Prefs::Install(OpenPrefsFile(dataDir / "prefs.db", owned).store);
        PublisherSdk::Install<LocalSdkBackend>(LocalSdkBackend::OptionsForDataDir(dataDir));
        // The gates take their poses from the clock: fixed, every run plays the same frames.
        BonusPlayerMask::millisecondClock = [] { return 7; };
        ResetProgramServices();
        engine = std::make_unique<Engine>();
        PrepareEngine(*engine);
        RegisterMainScene(*engine);

        AutoplayOptions options;
        options.levels = levels;
        options.skill = skill;
        NullBuffer sink;
        std::ostream quiet(&sink);
        // With LEVEL_PLAY_LINES=file, the autoplay's lines of every level go there: the bot's
        // outcomes, to compare before and after a change.
        std::ofstream lines;
        if (const char* path = std::getenv("LEVEL_PLAY_LINES")) lines.open(path, std::ios::app);
        AutoplaySession session(options, lines.is_open() ? lines : quiet, quiet);
        engine->LoadSceneNow(kMainSceneName);
        frames.reserve(400000);
        std::unique_ptr<AllocationTrace> trace;
        if (std::getenv("LEVEL_PLAY_TRACE")) trace = std::make_unique<AllocationTrace>();
        using Clock = std::chrono::steady_clock;
        do {
            // The bot's finger is the player's, not the game's: it stays outside the count.
            session.BeforeFrame(kFrame);
            const RunState before = RunState::Of(*engine);
            if (trace) trace->BeginFrame();
            const long a = g_allocations.load(std::memory_order_relaxed);
            const auto t0 = Clock::now();
            engine->Frame(kFrame);
            const auto t1 = Clock::now();
            const long n = g_allocations.load(std::memory_order_relaxed) - a;
            const double us = std::chrono::duration<double, std::micro>(t1 - t0).count();
            PhysicsWorld* world = PhysicsWorld::Current();
            frames.push_back({us, n, Classify(before, RunState::Of(*engine)),
                              world ? world->objectCount() : 0,
                              world ? world->awakeBodyCount() : 0});
            if (trace) trace->EndFrame(frames.back().kind, n);
        } while (session.AfterFrame(kFrame));
        if (trace) trace->Print();
        // With LEVEL_PLAY_FRAMES=file, one line a frame: its time, kind, allocations and the
        // physics world's objects, to see what the slow frames have in common.
        if (const char* path = std::getenv("LEVEL_PLAY_FRAMES"))
            if (FILE* f = std::fopen(path, "w")) {
                for (const FrameRecord& r : frames)
                    std::fprintf(f, "%.1f %s %ld %zu %zu\n", r.us,
                                 kKindNames[static_cast<int>(r.kind)], r.allocations,
                                 r.physicsObjects, r.awakeBodies);
                std::fclose(f);
            }
        totals = session.totals();
    }
    ~PlayedLevels() {
        engine.reset();
        ResetProgramServices();
        BonusPlayerMask::millisecondClock = nullptr;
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

// Thirty levels at the bot's full skill (wins, fevers, gates) or at a lower one (losses and
// retries too); figures over every frame but the reloads, which level_reload_bench measures.
void BM_BotPlayedLevels(benchmark::State& state) {
    ScopedLogCapture quiet;
    const float skill = static_cast<float>(state.range(0)) / 100.0f;
    std::vector<FrameRecord> frames;
    AutoplayTotals totals;
    for (auto _ : state) {
        // LEVEL_PLAY_LEVELS=n plays n levels instead (80 to compare the bot's outcomes).
        const char* levels = std::getenv("LEVEL_PLAY_LEVELS");
        PlayedLevels played(levels ? std::atoi(levels) : static_cast<int>(state.range(1)), skill);
        frames = played.frames;
        totals = played.totals;
    }
    std::vector<double> times;
    long count[kFrameKinds] = {}, most[kFrameKinds] = {}, total[kFrameKinds] = {};
    long overTwo[kFrameKinds] = {};
    for (const FrameRecord& f : frames) {
        const int k = static_cast<int>(f.kind);
        ++count[k];
        overTwo[k] += f.allocations > 2 ? 1 : 0;
        total[k] += f.allocations;
        most[k] = std::max(most[k], f.allocations);
        if (f.kind != FrameKind::Reload) times.push_back(f.us);
    }
    state.counters["levels_won"] = totals.won;
    state.counters["levels_lost"] = totals.lost;
    state.counters["frames"] = static_cast<double>(times.size());
    state.counters["frame_p50_us"] = Percentile(times, 0.50);
    state.counters["frame_p99_us"] = Percentile(times, 0.99);
    state.counters["frame_max_us"] = Percentile(times, 1.0);
    std::vector<double> steadyTimes;
    for (const FrameRecord& f : frames)
        if (f.kind == FrameKind::Steady) steadyTimes.push_back(f.us);
    state.counters["steady_frame_p99_us"] = Percentile(steadyTimes, 0.99);
    for (int k = 0; k < kFrameKinds; ++k) {
        const std::string name = kKindNames[k];
        std::vector<double> kindTimes;
        for (const FrameRecord& f : frames)
            if (static_cast<int>(f.kind) == k) kindTimes.push_back(f.us);
        state.counters[name + "_p99_us"] = Percentile(kindTimes, 0.99);
        state.counters[name + "_frames"] = static_cast<double>(count[k]);
        state.counters[name + "_allocs_max"] = static_cast<double>(most[k]);
        state.counters[name + "_allocs_total"] = static_cast<double>(total[k]);
        state.counters[name + "_frames_over_2_allocs"] = static_cast<double>(overTwo[k]);
    }
}
BENCHMARK(BM_BotPlayedLevels)
    ->Args({100, 30})
    ->Args({60, 30})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pp
