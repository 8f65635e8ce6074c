// The cost of one preference write or read on a real file (target: a write under 100 us, and
// no write stalled by a checkpoint: see max_us).
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/prefs/PrefsStore.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Scene loads checkpoint the store about this often in play.
constexpr int kWritesPerCheckpoint = 1000;

class BenchFolder {
  public:
    BenchFolder()
        : path_(fs::temp_directory_path() / fmt::format("posepass-prefs-bench-{}", getpid())) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~BenchFolder() { fs::remove_all(path_); }
    fs::path File() const { return path_ / "prefs.db"; }

  private:
    fs::path path_;
};

// Times each write so the slow ones show: an automatic checkpoint would stall about one write
// in a thousand for over 10 ms (on a loaded machine the scheduler adds a few of its own).
template <class Write>
void TimeWrites(benchmark::State& state, pp::PrefsStore& store, Write write) {
    double maxUs = 0;
    int n = 0;
    int overOneMs = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        write(n);
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        maxUs = std::max(maxUs, us);
        overOneMs += us > 1000 ? 1 : 0;
        if (++n % kWritesPerCheckpoint == 0) {
            state.PauseTiming();
            store.Checkpoint();
            state.ResumeTiming();
        }
    }
    state.counters["max_us"] = maxUs;
    state.counters["over_1ms"] = overOneMs;
}

void BM_SetIntFile(benchmark::State& state) {
    BenchFolder folder;
    auto store = pp::PrefsStore::OpenFile(folder.File());
    TimeWrites(state, *store, [&](int n) { store->SetInt("KEY_TOTAL_GEMS", n); });
}
BENCHMARK(BM_SetIntFile)->Unit(benchmark::kMicrosecond);

void BM_SetIntFileManyKeys(benchmark::State& state) {
    BenchFolder folder;
    auto store = pp::PrefsStore::OpenFile(folder.File());
    TimeWrites(state, *store,
               [&](int n) { store->SetInt(fmt::format("PlayerMode-{}", n % 200), n); });
}
BENCHMARK(BM_SetIntFileManyKeys)->Unit(benchmark::kMicrosecond);

void BM_SetStringFile(benchmark::State& state) {
    BenchFolder folder;
    auto store = pp::PrefsStore::OpenFile(folder.File());
    const std::string names[] = {"Player", "Ana Lúcia", "ゆうき"};
    TimeWrites(state, *store, [&](int n) { store->SetString("PLAYER_NAME", names[n % 3]); });
}
BENCHMARK(BM_SetStringFile)->Unit(benchmark::kMicrosecond);

void BM_GetIntFile(benchmark::State& state) {
    BenchFolder folder;
    auto store = pp::PrefsStore::OpenFile(folder.File());
    for (int i = 0; i < 200; ++i)
        store->SetInt(fmt::format("PlayerMode-{}", i), i);
    store->Checkpoint();
    int sum = 0;
    for (auto _ : state)
        sum += store->GetInt("PlayerMode-117");
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_GetIntFile)->Unit(benchmark::kMicrosecond);

// The store as the program opens it: the folder is this process's, reads come from memory.
std::unique_ptr<pp::PrefsStore> OpenOwned(const fs::path& file) {
    pp::PrefsFileOptions options;
    options.exclusive = true;
    return pp::OpenPrefsFile(file, options).store;
}

void BM_SetIntFileOwned(benchmark::State& state) {
    BenchFolder folder;
    auto store = OpenOwned(folder.File());
    TimeWrites(state, *store, [&](int n) { store->SetInt("KEY_TOTAL_GEMS", n); });
}
BENCHMARK(BM_SetIntFileOwned)->Unit(benchmark::kMicrosecond);

void BM_GetIntFileOwned(benchmark::State& state) {
    BenchFolder folder;
    auto store = OpenOwned(folder.File());
    for (int i = 0; i < 200; ++i)
        store->SetInt(fmt::format("PlayerMode-{}", i), i);
    store->Checkpoint();
    int sum = 0;
    for (auto _ : state)
        sum += store->GetInt("PlayerMode-117");
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_GetIntFileOwned)->Unit(benchmark::kMicrosecond);

void BM_GetStringFile(benchmark::State& state) {
    BenchFolder folder;
    auto store = pp::PrefsStore::OpenFile(folder.File());
    store->SetString("PLAYER_NAME", "Ana Lúcia");
    for (auto _ : state)
        benchmark::DoNotOptimize(store->GetString("PLAYER_NAME", "Player"));
}
BENCHMARK(BM_GetStringFile)->Unit(benchmark::kMicrosecond);

// What a scene load pays to fold a level's worth of writes back into the file.
void BM_CheckpointAfter100Writes(benchmark::State& state) {
    BenchFolder folder;
    auto store = pp::PrefsStore::OpenFile(folder.File());
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 100; ++i)
            store->SetInt(fmt::format("k{}", i % 30), ++n);
        state.ResumeTiming();
        store->Checkpoint();
    }
}
BENCHMARK(BM_CheckpointAfter100Writes)->Unit(benchmark::kMicrosecond);

void BM_OpenFile(benchmark::State& state) {
    BenchFolder folder;
    {
        auto store = pp::PrefsStore::OpenFile(folder.File());
        for (int i = 0; i < 100; ++i)
            store->SetInt(fmt::format("k{}", i), i);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(pp::PrefsStore::OpenFile(folder.File()));
}
BENCHMARK(BM_OpenFile)->Unit(benchmark::kMicrosecond);

void BM_SetIntMemory(benchmark::State& state) {
    auto store = pp::PrefsStore::OpenInMemory();
    int n = 0;
    for (auto _ : state)
        store->SetInt("KEY_TOTAL_GEMS", ++n);
}
BENCHMARK(BM_SetIntMemory);

}  // namespace
