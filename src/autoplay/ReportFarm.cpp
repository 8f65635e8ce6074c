/*
 * Keeps up to `jobs` child processes going until each seed has had its run or a stop is asked for,
 * then turns their output into the report. RunReportFarm polls the children and hands the output
 * of each one that succeeded to LevelLines, which returns parsed lines for the tally or the reason
 * the run counts as failed. Results are gathered as runs end and sorted by seed afterwards. The
 * data files are written before the page, so an error among them leaves the page unwritten.
 */
#include "autoplay/ReportFarm.h"

#include <fmt/format.h>
#include <signal.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <thread>

#include "autoplay/ReportPage.h"
#include "platform/files/WholeFile.h"
#include "platform/process/ChildProcess.h"
#include "platform/sdk/SdkPolicy.h"

namespace pp {
namespace {

using nlohmann::json;

// How often the runs are looked at: they take seconds each, so this costs nothing.
constexpr auto kPollEvery = std::chrono::milliseconds(20);

// A Run enters `running` only once `child` is set, which is why the loops over `running` use it
// unchecked.
struct Run {
    int seed = 0;
    std::filesystem::path folder;
    std::optional<ChildProcess> child;
};

// A file that cannot be opened reads as empty text; LevelLines then reports the missing totals
// line.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The last line that says something, for a failure's reason.
std::string LastLine(const std::string& text) {
    // Blank lines at the end are passed over. Text with nothing but blanks gives an empty string,
    // and the caller then leaves out the colon.
    std::istringstream in(text);
    std::string last;
    for (std::string line; std::getline(in, line);)
        if (line.find_first_not_of(" \t\r") != std::string::npos) last = line;
    return last;
}

// The level lines of a run's output, or why they are not a whole run. `texts` gets each as
// written, with the run's seed put first.
std::optional<std::vector<json>> LevelLines(const std::string& out, int levels, int seed,
                                            std::string& texts, std::string& why) {
    std::vector<json> lines;
    std::istringstream in(out);
    int number = 0;
    bool totals = false;
    for (std::string text; std::getline(in, text);) {
        // Counted before blank lines are skipped, so a fault names the line's real place in the
        // output.
        ++number;
        if (text.empty()) continue;
        // With exceptions off, text that is not JSON gives a discarded value instead of throwing.
        // That is no object, so it goes on to IsLevelLine like any other line.
        json line = json::parse(text, nullptr, false);
        if (line.is_object() && line.contains("totals")) {
            totals = true;
            continue;
        }
        std::string fault;
        if (!IsLevelLine(line, levels, fault)) {
            why = fmt::format("output line {} is not a level line: {}", number, fault);
            return std::nullopt;
        }
        lines.push_back(std::move(line));
        // The opening brace is cut off and written again with the seed behind it: for seed 3,
        // {"level":0} becomes {"seed":3,"level":0}. Lines taken before a fault stay in `texts`.
        texts += fmt::format("{{\"seed\":{},{}\n", seed, text.substr(text.find('{') + 1));
    }
    if (!totals) {
        why = "its output ends without the totals line";
        return std::nullopt;
    }
    if (static_cast<int>(lines.size()) != levels) {
        why = fmt::format("it wrote {} level lines of {}", lines.size(), levels);
        return std::nullopt;
    }
    return lines;
}

std::vector<std::string> RunArguments(const ReportFarmOptions& options, const Run& run) {
    std::vector<std::string> args = {"--headless", "--autoplay",
                                     "--levels",   std::to_string(options.levels),
                                     "--skill",    Decimal(options.skill),
                                     "--seed",     std::to_string(run.seed),
                                     "--data-dir", (run.folder / "data").string()};
    args.insert(args.end(), options.runArguments.begin(), options.runArguments.end());
    return args;
}

// A scratch folder of this program's own under the system's temporary folder.
std::optional<std::filesystem::path> MakeScratch(std::string& error) {
    // mkdtemp replaces the six X in the string's own buffer, so `name` must be writable and holds
    // the real path afterwards.
    std::string name = (std::filesystem::temp_directory_path() / "posepass-report-XXXXXX").string();
    if (::mkdtemp(name.data()) == nullptr) {
        error = fmt::format("cannot make a scratch folder for the runs: {}", std::strerror(errno));
        return std::nullopt;
    }
    return std::filesystem::path(name);
}

bool WriteText(const std::filesystem::path& file, const std::string& text, std::string& error) {
    std::string why;
    if (WriteWholeFile(file, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, why))
        return true;
    error = fmt::format("cannot write {}: {}", file.string(), why);
    return false;
}

}  // namespace

ReportDataFiles ReportFilesBeside(const std::filesystem::path& page) {
    const std::string base = (page.parent_path() / page.stem()).string();
    return {base + "-levels.csv", base + "-chests.csv", base + "-mix.csv", base + "-lines.jsonl"};
}

ReportFarmResult RunReportFarm(const ReportFarmOptions& options, std::ostream& log) {
    ReportFarmResult result;
    const std::optional<std::filesystem::path> scratch = MakeScratch(result.error);
    if (!scratch) return result;
    std::vector<ReportRun> finished;
    std::map<int, std::string> lineTexts;  // by seed, so the file lists the runs in order
    std::vector<FailedRun> failed;
    std::vector<Run> running;
    int next = 0;
    auto fail = [&](const Run& run, std::string why) {
        log << fmt::format("posepass: the run with seed {} failed: {}\n", run.seed, why);
        failed.push_back({run.seed, std::move(why)});
    };
    while (next < options.seeds || !running.empty()) {
        if (options.stopRequested && options.stopRequested()) {
            // All are signalled before the first is waited for, so they shut down side by side and
            // not one after another.
            for (Run& run : running)
                run.child->Signal(SIGTERM);
            for (Run& run : running)
                run.child->Wait();
            running.clear();
            result.stopped = true;
            break;
        }
        // With seeds 1 to 5 and 2 jobs, 1 and 2 start at once and 3 takes the place of whichever
        // ends first. A failed start adds nothing to `running`, so the loop goes straight on to
        // the next seed.
        while (next < options.seeds && static_cast<int>(running.size()) < options.jobs) {
            Run run;
            run.seed = options.firstSeed + next++;
            run.folder = *scratch / fmt::format("seed-{}", run.seed);
            std::error_code ec;
            std::filesystem::create_directories(run.folder, ec);
            std::string error;
            if (!ec)
                run.child =
                    ChildProcess::Start(options.program, RunArguments(options, run),
                                        run.folder / "out.jsonl", run.folder / "err.txt", error);
            if (run.child)
                running.push_back(std::move(run));
            else
                fail(run, ec ? "cannot make its folder: " + ec.message() : error);
        }
        bool anyEnded = false;
        for (auto it = running.begin(); it != running.end();) {
            const std::optional<ChildEnd> end = it->child->Poll();
            if (!end) {
                ++it;
                continue;
            }
            anyEnded = true;
            const std::string out = ReadText(it->folder / "out.jsonl");
            std::string why;
            if (!end->Succeeded()) {
                const std::string last = LastLine(ReadText(it->folder / "err.txt"));
                fail(*it, DescribeChildEnd(*end) + (last.empty() ? "" : ": " + last));
            } else if (auto lines =
                           LevelLines(out, options.levels, it->seed, lineTexts[it->seed], why)) {
                finished.push_back({it->seed, std::move(*lines)});
            } else {
                fail(*it, why);
            }
            // The output has been read, so the folder can go now and the scratch space does not
            // grow with the number of seeds. An error is ignored here: the whole scratch folder is
            // removed after the loop.
            std::error_code ec;
            std::filesystem::remove_all(it->folder, ec);
            it = running.erase(it);
        }
        // Sleeps only after a round in which no run ended, so a freed place is filled without
        // delay.
        if (!anyEnded) std::this_thread::sleep_for(kPollEvery);
    }
    std::error_code ec;
    std::filesystem::remove_all(*scratch, ec);
    if (result.stopped) return result;

    // Runs end in any order; sorting makes the report follow the seeds and not the timing.
    std::sort(finished.begin(), finished.end(),
              [](const ReportRun& a, const ReportRun& b) { return a.seed < b.seed; });
    std::sort(failed.begin(), failed.end(),
              [](const FailedRun& a, const FailedRun& b) { return a.seed < b.seed; });
    result.figures = TallyRuns(finished, options.levels, options.skill);
    result.figures.failed = failed;
    const ReportDataFiles beside = ReportFilesBeside(options.page);
    // Bare file names, so the page's links are relative and still work when the page and its files
    // move together.
    const ReportFiles names{beside.levelsCsv.filename().string(),
                            beside.chestsCsv.filename().string(), beside.mixCsv.filename().string(),
                            beside.lines.filename().string()};
    if (result.figures.Complete()) {
        std::string lines;
        for (const auto& [seed, texts] : lineTexts)
            lines += texts;
        // The first write that fails ends the chain with its reason in `error`; files written
        // before it stay.
        if (!WriteText(beside.levelsCsv, LevelsCsv(result.figures), result.error) ||
            !WriteText(beside.chestsCsv, ChestsCsv(result.figures), result.error) ||
            !WriteText(beside.mixCsv, MixCsv(result.figures), result.error) ||
            !WriteText(beside.lines, lines, result.error))
            return result;
    } else {
        for (const std::filesystem::path& file : beside.All())
            if (std::filesystem::is_regular_file(file, ec)) std::filesystem::remove(file, ec);
    }
    if (!WriteText(options.page, ReportPage(result.figures, names), result.error)) return result;
    result.written = true;
    return result;
}

}  // namespace pp
