// posepass --report end to end: the real program plays its runs in processes of its own, and
// the page and the CSV files say what the runs' own level lines say.

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "ProgramOptions.h"
#include "autoplay/BalanceReport.h"
#include "platform/prefs/PrefsTestSupport.h"
#include "support/JsonLines.h"
#include "support/ProgramRun.h"
#include "support/RunningProgram.h"
#include "support/Watchdog.h"

namespace pp {
namespace {

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string, not
// an error, which the scan of /proc further down relies on.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each level index's figures worked out from the lines themselves, as a CSV row.
std::map<int, std::string> RowsFromLines(const std::vector<nlohmann::json>& lines) {
    // Running totals for one level index over all seeds. Both sets hold seeds, so a retry raises
    // attempts but not the number of runs.
    struct Sums {
        std::set<int> runs, tried;
        int attempts = 0, won = 0, lost = 0, timeouts = 0, first = 0, walls = 0, failed = 0,
            gems = 0, added = 0, chests = 0;
    };
    std::map<int, Sums> sums;
    std::map<int, int> chestsBefore;  // by seed
    for (const nlohmann::json& line : lines) {
        const int seed = line["seed"], index = line["index"];
        Sums& s = sums[index];
        // The line gives the chest level reached so far in its run, so the chests gained are the
        // difference from the previous line of the same seed. Levels 0, 1, 1, 2 add 0, 1, 0 and 1.
        // This needs each seed's lines in playing order.
        const int chests = line["chest"]["level"];
        s.chests += chests - chestsBefore[seed];
        chestsBefore[seed] = chests;
        // Bonus levels count for chests only. The skip has to come after the chest sums, or a
        // chest gained in a bonus level would be credited to the next line's index.
        if (line["bonusLevel"]) continue;
        s.runs.insert(seed);
        ++s.attempts;
        s.won += line["result"] == "won";
        s.lost += line["result"] == "lost";
        s.timeouts += line["result"] == "timeout";
        // The insert succeeds only for a seed's first attempt at this index, so a win after a
        // retry is not a first-try win.
        if (s.tried.insert(seed).second && line["result"] == "won") ++s.first;
        s.walls += line["walls"].get<int>();
        s.failed += line["failed"].get<int>();
        s.gems += line["gems"].get<int>();
        s.added += line["gemsAdded"].get<int>();
    }
    std::map<int, std::string> rows;
    for (const auto& [index, s] : sums) {
        // A double, so that the ratios below are not cut to whole numbers: 2 wins in 3 attempts
        // must not become 0.
        const double attempts = s.attempts;
        // The column order is the CSV file's, and the page check below picks cells by position: 6
        // is the win rate, 7 the first-try win rate, and 10, 12 and 14 the averages per attempt.
        // Moving a column means changing those numbers as well.
        rows[index] =
            fmt::format("{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{}", index, s.runs.size(),
                        s.attempts, s.won, s.lost, s.timeouts, Decimal(s.won / attempts),
                        Decimal(double(s.first) / double(s.runs.size())), s.walls, s.failed,
                        Decimal(s.failed / attempts), s.gems, Decimal(s.gems / attempts), s.added,
                        Decimal(s.added / attempts), s.chests);
    }
    return rows;
}

TEST(ProgramReport, ThePageAndTheCsvSayWhatTheRunsLinesSay) {
    test::TempFolder out;
    const auto page = out / "balance.html";
    // Three seeds on two jobs, so the runs cannot all play at the same time, yet the lines must
    // still come out grouped by seed.
    const test::ProgramResult run = test::RunGameProgram(
        POSEPASS_PROGRAM,
        {"--headless", "--autoplay", "--levels", "6", "--skill", "0.7", "--seeds", "3", "--seed",
         "5", "--jobs", "2", "--report", page.string()},
        240);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto summary = test::JsonLines(run.out);
    ASSERT_EQ(summary.size(), 1u) << run.out;
    const std::string base = (out / "balance").string();
    // Doubled braces are literal ones to fmt, and {0} is the report's path without its ending,
    // which the other files' names are built from.
    EXPECT_EQ(summary[0],
              nlohmann::json::parse(fmt::format(
                  R"({{"report":"{0}.html","written":true,"complete":true,"runs":3,"failed":[],
                       "csv":["{0}-levels.csv","{0}-chests.csv","{0}-mix.csv"],
                       "lines":"{0}-lines.jsonl"}})",
                  base)));

    // The lines are the runs' own: a run of the same seed played alone says the same.
    const std::vector<nlohmann::json> lines = test::JsonLines(Read(base + "-lines.jsonl"));
    ASSERT_EQ(lines.size(), 18u);
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i]["seed"], 5 + static_cast<int>(i / 6)) << i;
    test::TempFolder alone;
    const test::ProgramResult single =
        test::RunGameProgram(POSEPASS_PROGRAM,
                             {"--headless", "--autoplay", "--levels", "6", "--skill", "0.7",
                              "--seed", "6", "--data-dir", alone.path().string()},
                             240);
    ASSERT_EQ(single.exitCode, 0) << single.err;
    std::vector<nlohmann::json> own = test::JsonLines(single.out);
    own.pop_back();  // the totals
    ASSERT_EQ(own.size(), 6u);
    for (size_t i = 0; i < own.size(); ++i) {
        // Seed 6 is the second run, so its lines start at 6. Only the report's lines carry the
        // seed, so it is removed before comparing.
        nlohmann::json line = lines[6 + i];
        line.erase("seed");
        EXPECT_EQ(line, own[i]) << i;
    }

    // Every level index's row, worked out from the lines.
    const std::map<int, std::string> rows = RowsFromLines(lines);
    std::istringstream csv(Read(base + "-levels.csv"));
    std::string header, row;
    std::getline(csv, header);
    // Only the start of the header is checked; the order of the later columns is covered by
    // comparing whole rows.
    EXPECT_EQ(header.rfind("level,runs,attempts,won,", 0), 0u);
    size_t count = 0;
    for (; std::getline(csv, row); ++count) {
        // stoi stops at the first comma, so it reads just the level index from the row.
        const int index = std::stoi(row);
        ASSERT_TRUE(rows.count(index)) << row;
        EXPECT_EQ(row, rows.at(index));
    }
    // The loop above checks only the rows that are there; the count shows when the file has too
    // few.
    EXPECT_EQ(count, rows.size());

    // The page's marks carry the same figures.
    const std::string html = Read(page);
    for (const auto& [index, text] : rows) {
        std::vector<std::string> cells;
        std::istringstream in(text);
        for (std::string cell; std::getline(in, cell, ',');)
            cells.push_back(cell);
        // The search text joins the series, the index and the value as neighbouring attributes, so
        // the page must write them in this order and with the same digits as the CSV.
        const std::string at = fmt::format(R"(data-x="{}" data-y=")", index);
        for (const auto& [series, column] : std::map<std::string, size_t>{{"win-rate", 6},
                                                                          {"first-try-win-rate", 7},
                                                                          {"walls-failed", 10},
                                                                          {"gems-picked-up", 12},
                                                                          {"gems-added", 14}})
            EXPECT_NE(html.find("data-series=\"" + series + "\" " + at + cells[column] + "\""),
                      std::string::npos)
                << series << " at " << index;
    }
    EXPECT_NE(html.find("3 runs of 6 levels each (a retry counts as a level), the bot at skill "
                        "0.7, seeds 5 to 7"),
              std::string::npos);
    EXPECT_EQ(html.find("incomplete"), std::string::npos);
}

TEST(ProgramReport, AFailedRunExitsWithOneAndNamesIt) {
    test::TempFolder out;
    const auto page = out / "r.html";
    // One second of play: every level times out, so every run fails.
    const test::ProgramResult run =
        test::RunGameProgram(POSEPASS_PROGRAM,
                             {"--headless", "--autoplay", "--levels", "1", "--seeds", "2",
                              "--level-timeout", "1", "--report", page.string()},
                             240);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    // The reason joins the run's exit code with the error it printed, and the same text must
    // appear in both the error output and the summary.
    const std::string why =
        "exit code 1: [error] Autoplay: level index 0 timed out: still "
        "running after 1 s of play";
    // No --seed was given, so the two runs use seeds 1 and 2.
    for (int seed : {1, 2})
        EXPECT_NE(
            run.err.find("posepass: the run with seed " + std::to_string(seed) + " failed: " + why),
            std::string::npos)
            << run.err;
    const auto summary = test::JsonLines(run.out);
    ASSERT_EQ(summary.size(), 1u) << run.out;
    EXPECT_EQ(summary[0]["complete"], false);
    // Written but not complete: failed runs still get a page that says so, but no CSV files.
    EXPECT_EQ(summary[0]["written"], true);
    EXPECT_EQ(summary[0]["failed"],
              nlohmann::json::parse(
                  fmt::format(R"([{{"seed":1,"why":"{0}"}},{{"seed":2,"why":"{0}"}}])", why)));
    EXPECT_FALSE(summary[0].contains("csv"));
    EXPECT_NE(Read(page).find("2 of 2 runs failed"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(out / "r-levels.csv"));
}

// Asked to stop while its runs play: they are stopped too, nothing is written, no scratch
// folder is left, and the exit code is the shell's for the signal.
TEST(ProgramReport, AStopEndsTheRunsAndWritesNoReport) {
    // The program gets scratch as its TMPDIR, which lets the test watch the runs' files appear
    // there and see afterwards whether the folder was emptied.
    test::TempFolder out, scratch;
    const auto page = out / "r.html";
    test::RunningProgram run(POSEPASS_PROGRAM,
                             {"--headless", "--autoplay", "--levels", "1000", "--seeds", "2",
                              "--jobs", "2", "--report", page.string()},
                             {{"TMPDIR", scratch.path().string()}});
    ASSERT_TRUE(run.started());
    // Both runs have begun once their output files are there.
    auto outputs = [&] {
        int found = 0;
        // The program changes this tree while it is being walked. With an error code, a folder
        // that vanishes ends the walk instead of throwing, and the next poll counts again.
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(scratch.path(), ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            found += it->path().filename() == "out.jsonl";
        return found;
    };
    // The polling loop below has no time limit of its own.
    test::Watchdog watchdog(100);
    while (outputs() < 2)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Sent only once both runs have output files, so the stop has running children to end. The
    // expected 143 is 128 plus 15, the number of SIGTERM.
    run.Signal(SIGTERM);
    EXPECT_EQ(run.Wait(), 143) << run.errors();
    EXPECT_NE(run.errors().find(
                  "posepass: the report's runs were stopped by SIGTERM; no report was written"),
              std::string::npos)
        << run.errors();
    EXPECT_EQ(run.lines().size(), 0u);
    EXPECT_FALSE(std::filesystem::exists(page));
    EXPECT_EQ(scratch.Names(), std::vector<std::string>{});
}

// The processes whose command line names `text`.
int ProcessesNaming(const std::string& text) {
    int found = 0;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator("/proc", ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        // Entries of /proc that are not processes, or that ended since they were listed, read as
        // empty and so do not match. A process that has ended but not been collected by its parent
        // has an empty command line too.
        std::string command = Read(it->path() / "cmdline");
        // The kernel separates the arguments with zero bytes; as spaces they read as one line of
        // text.
        std::replace(command.begin(), command.end(), '\0', ' ');
        found += command.find(text) != std::string::npos;
    }
    return found;
}

// Killed outright, the program cannot stop its runs: they stop by themselves, not play on.
TEST(ProgramReport, RunsEndWithAProgramKilledOutright) {
    test::TempFolder out, scratch;
    test::RunningProgram run(POSEPASS_PROGRAM,
                             {"--headless", "--autoplay", "--levels", "1000", "--seeds", "2",
                              "--jobs", "2", "--report", (out / "r.html").string()},
                             {{"TMPDIR", scratch.path().string()}});
    ASSERT_TRUE(run.started());
    test::Watchdog watchdog(100);
    // Each run's data folder is on its command line.
    const std::string runs = scratch.path().string() + "/posepass-report-";
    while (ProcessesNaming(runs) < 2)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // SIGKILL cannot be caught, so the program gets no chance to pass the stop on. Waiting for
    // both runs first keeps the later count of zero from passing before they began.
    run.Signal(SIGKILL);
    EXPECT_EQ(run.Wait(), -1);
    // Ends only when no run is left, so a run that played on would hold the test here until the
    // watchdog's time is up.
    while (ProcessesNaming(runs) > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(std::filesystem::exists(out / "r.html"));
}

TEST(ProgramReport, BadOptionsExitWithTwoNamingTheFault) {
    test::TempFolder out;
    const std::string page = (out / "r.html").string();
    struct Bad {
        std::vector<std::string> args;
        const char* says;
    };
    // Each case breaks one rule and gives a part of the message it must cause. For the seed limit,
    // the last seed is the first plus the count minus one: 2147483640 + 9 - 1 = 2147483648, one
    // too many.
    const Bad cases[] = {
        {{"--autoplay", "--report", (out / "r.txt").string()},
         "--report: needs a file name ending in .html"},
        {{"--autoplay", "--report", (out / "missing" / "r.html").string()},
         "posepass: --report: no folder "},
        {{"--autoplay", "--report", page, "--seeds", "0"},
         "--seeds: needs a whole number from 1 to 10000 (got \"0\")"},
        {{"--autoplay", "--report", page, "--jobs", "0"},
         "--jobs: needs a whole number from 1 to 256 (got \"0\")"},
        {{"--report", page}, "--report needs --autoplay"},
        {{"--autoplay", "--seeds", "3"}, "--seeds needs --report"},
        {{"--autoplay", "--jobs", "3"}, "--jobs needs --report"},
        {{"--autoplay", "--report", page, "--data-dir", out.path().string()},
         "--report plays each run from a fresh save of its own: no --data-dir"},
        {{"--autoplay", "--report", page, "--frames", "30"},
         "--report plays levels (--levels), not a number of frames"},
        {{"--autoplay", "--report", page, "--seed", "2147483640", "--seeds", "9"},
         "--seed and --seeds: the last run's seed would pass 2147483647"},
        {{"--autoplay", "--report", page, "--screenshot", "a.png"},
         "--report plays headless: it cannot open a window"},
    };
    for (const Bad& c : cases) {
        std::vector<std::string> args = {"--headless"};
        // The screenshot case is about opening a window, so it runs without the --headless the
        // others get.
        if (std::find(c.args.begin(), c.args.end(), "--screenshot") != c.args.end()) args.clear();
        args.insert(args.end(), c.args.begin(), c.args.end());
        const test::ProgramResult run = test::RunGameProgram(POSEPASS_PROGRAM, args, 60);
        EXPECT_EQ(run.exitCode, 2) << c.says << "\n" << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
    // Checked once at the end, since most cases share this page name and none of them may have
    // written it.
    EXPECT_FALSE(std::filesystem::exists(page));
}

TEST(ProgramReport, TheOptionsAreKept) {
    std::string error;
    // Calls the parser directly, without starting the program, so the file names need not exist.
    const auto options = ParseProgramOptions(
        {"--autoplay", "--report", "a/b.html", "--seeds", "10", "--jobs", "4"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->report, "a/b.html");
    EXPECT_EQ(options->seeds, 10);
    EXPECT_EQ(options->jobs, 4);
    const auto defaults = ParseProgramOptions({"--autoplay", "--report", "b.html"}, error);
    ASSERT_TRUE(defaults) << error;
    EXPECT_EQ(defaults->seeds, 1);
    // Left empty when not given, so code that reads the options can tell "not asked for" from a
    // number.
    EXPECT_FALSE(defaults->jobs.has_value());
    // The last seed may be the largest one.
    const auto largest = ParseProgramOptions(
        {"--autoplay", "--report", "b.html", "--seed", "2147483640", "--seeds", "8"}, error);
    ASSERT_TRUE(largest) << error;
    // Eight runs end at 2147483640 + 8 - 1 = 2147483647, the largest seed allowed, one run fewer
    // than the refused case above.
    EXPECT_EQ(largest->seed, 2147483640);
    EXPECT_EQ(largest->seeds, 8);
}

}  // namespace
}  // namespace pp
