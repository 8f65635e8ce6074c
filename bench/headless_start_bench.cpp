// The headless cold start: `posepass --headless --frames 1` run as a fresh process, beside
// `/bin/true` in the same run (a loaded machine moves both). Each iteration forks and execs the
// program and waits for it; the time is the wall clock from fork to reaping, `cpu_ms` the child's
// user and system time. The peak resident memory is read from the program itself as it exits
// (`VmHWM`, stopped there under ptrace), since a forked child's own maximum would start from the
// size of this benchmark. One warm-up run first creates the save, so every measured start reads
// an existing one, as a player's does.
//
//   headless_start_bench --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
//
// gives min and median of each; the start's cost is the program's time less /bin/true's.
// POSEPASS_START_PROGRAM=path measures another build of the program instead.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Child {
    bool ok = false;
    double wallSeconds = 0;
    double cpuSeconds = 0;
    long peakKiB = 0;  // only when traced
};

// The data folder every measured start uses, made once for the process.
const std::string& DataDir() {
    static const std::string dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "posepass-start-XXXXXX");
        const char* made = mkdtemp(pattern.data());
        return made ? std::string(made) : std::string();
    }();
    return dir;
}

// The program built beside this bench, or another build of it named by POSEPASS_START_PROGRAM
// (to set a change against the build before it in one run).
std::string Program() {
    const char* other = std::getenv("POSEPASS_START_PROGRAM");
    return other && *other ? other : POSEPASS_PROGRAM;
}

std::vector<std::string> ProgramArgs(bool game) {
    if (!game) return {"/bin/true"};
    return {Program(), "--headless", "--frames", "1", "--data-dir", DataDir()};
}

long PeakKiBOf(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
        status.ignore(4096, '\n');
    }
    return 0;
}

Child Run(const std::vector<std::string>& args, bool trace) {
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    Child result;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) return result;
    if (pid == 0) {
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0) {
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
        }
        if (trace) ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (trace) {
        // Stopped at the exec, then asked to stop again as it exits: its memory is still there.
        if (waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) return result;
        ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACEEXIT);
        ptrace(PTRACE_CONT, pid, nullptr, nullptr);
        while (wait4(pid, &status, 0, &usage) == pid && WIFSTOPPED(status)) {
            if ((status >> 8) == (SIGTRAP | (PTRACE_EVENT_EXIT << 8)))
                result.peakKiB = PeakKiBOf(pid);
            // Signals the program gets on its way pass through to it.
            const int pass = (status >> 8) == SIGTRAP ? 0 : WSTOPSIG(status);
            ptrace(PTRACE_CONT, pid, nullptr, reinterpret_cast<void*>(static_cast<long>(pass)));
        }
    } else if (wait4(pid, &status, 0, &usage) != pid) {
        return result;
    }
    result.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.cpuSeconds = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
                        (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

void Start(benchmark::State& state, bool game) {
    const std::vector<std::string> args = ProgramArgs(game);
    if (game && DataDir().empty()) {
        state.SkipWithError("no temporary data folder");
        return;
    }
    static bool warmed = false;
    if (game && !warmed) {
        if (!Run(args, false).ok) {
            state.SkipWithError("the program failed (run it by hand to see why)");
            return;
        }
        warmed = true;
    }
    double cpu = 0;
    for (auto _ : state) {
        const Child c = Run(args, false);
        if (!c.ok) {
            state.SkipWithError("a run failed");
            return;
        }
        state.SetIterationTime(c.wallSeconds);
        cpu += c.cpuSeconds;
    }
    state.counters["cpu_ms"] =
        benchmark::Counter(cpu * 1e3 / static_cast<double>(state.iterations()));
}

void BM_TrueStart(benchmark::State& state) {
    Start(state, false);
}
void BM_HeadlessStart(benchmark::State& state) {
    Start(state, true);
}

// Peak resident memory of one start, in MiB (the largest of the iterations).
void PeakMemory(benchmark::State& state, bool game) {
    const std::vector<std::string> args = ProgramArgs(game);
    long peak = 0;
    for (auto _ : state) {
        const Child c = Run(args, true);
        if (!c.ok || c.peakKiB == 0) {
            state.SkipWithError("could not read the program's peak memory");
            return;
        }
        peak = std::max(peak, c.peakKiB);
    }
    state.counters["peak_MiB"] = benchmark::Counter(peak / 1024.0);
}

void BM_TruePeakMemory(benchmark::State& state) {
    PeakMemory(state, false);
}
void BM_HeadlessPeakMemory(benchmark::State& state) {
    PeakMemory(state, true);
}

void AddMin(benchmark::internal::Benchmark* b) {
    b->ComputeStatistics(
        "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

}  // namespace

BENCHMARK(BM_TrueStart)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Apply(AddMin);
BENCHMARK(BM_HeadlessStart)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Apply(AddMin);
BENCHMARK(BM_TruePeakMemory)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_HeadlessPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(3)->Apply(AddMin);
