// The balancing report's runs, played by stand-in programs (shell scripts that answer for each
// seed as the test says): what each run is given, what a failed run leaves on the page, that
// nothing of the runs' scratch folders stays behind, and a stop.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "autoplay/ReportFarm.h"
#include "platform/prefs/PrefsTestSupport.h"
#include "support/JsonLines.h"

namespace pp {
namespace {

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison in the test.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces what the file held. The stream is a temporary that closes at the end of the statement,
// so the text is on disk before a script is run or read.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// Two plays of the same level and the closing totals line. That makes a complete run for the two
// levels Options() asks for, since a lost play counts as one of them.
constexpr const char* kLevelLines =
    R"({"index":0,"move":"Kick","walls":3,"failed":1,"result":"lost","gems":4,"gemsAdded":4})"
    "\n"
    R"({"index":0,"move":"Kick","walls":3,"failed":0,"result":"won","gems":6,"gemsAdded":60})"
    "\n"
    R"({"totals":{"played":2}})"
    "\n";

// A stand-in for the game: reads its --seed and --data-dir, keeps its arguments in
// args-<seed>, stops with 9 when its data folder is there already (no fresh save), then runs
// seed-<seed>.sh.
struct StandIn {
    // Must stay the first member: the two paths below are built from it, and members are
    // initialised in the order they are declared.
    test::TempFolder folder;
    std::filesystem::path program = folder / "game.sh";
    std::filesystem::path scratch = folder / "scratch";
    StandIn() {
        // The arguments are saved before the loop shifts them away, and written out before the
        // data folder is checked. The seed's script is sourced rather than started, so an exit,
        // exec or kill in it acts on the very process the farm started.
        Write(program,
              "#!/bin/sh\n"
              "all=\"$*\"\n"
              "while [ $# -gt 0 ]; do case \"$1\" in --seed) seed=$2; shift;; --data-dir) "
              "data=$2; shift;; esac; shift; done\n"
              "echo \"$all\" > '" +
                  (folder / "args-").string() +
                  "'$seed\n"
                  "[ -e \"$data\" ] && exit 9\n"
                  ". '" +
                  (folder / "seed-").string() + "'$seed.sh\n");
        ::chmod(program.c_str(), 0700);
        std::filesystem::create_directories(scratch);
    }
    void Seed(int seed, const std::string& script) {
        Write(folder / ("seed-" + std::to_string(seed) + ".sh"), script);
    }
    // The lines go into a file that the script prints with cat, so the quotes in the JSON need no
    // escaping for the shell.
    void Lines(int seed, const std::string& lines) {
        Write(folder / ("lines-" + std::to_string(seed)), lines);
        Seed(seed, "cat '" + (folder / ("lines-" + std::to_string(seed))).string() + "'\n");
    }
    ReportFarmOptions Options(int seeds, int jobs) const {
        ReportFarmOptions options;
        options.program = program.string();
        // Extra arguments for each run; the first test checks that they come after the farm's own.
        options.runArguments = {"--level-timeout", "9"};
        options.levels = 2;
        options.skill = 0.5f;
        options.firstSeed = 1;
        options.seeds = seeds;
        options.jobs = jobs;
        options.page = folder / "out" / "r.html";
        // Makes the folder for the page but not the page, so a test can tell whether one was
        // written.
        std::filesystem::create_directories(options.page.parent_path());
        return options;
    }
    // The runs' scratch folders go under TMPDIR: the test's own, to see that none is left.
    ReportFarmResult Run(const ReportFarmOptions& options, std::ostream& log) const {
        const char* before = std::getenv("TMPDIR");
        // Copied before setenv, which may invalidate the text getenv pointed to. Afterwards the
        // pointer only tells whether the variable was set at all.
        const std::string kept = before ? before : "";
        ::setenv("TMPDIR", scratch.c_str(), 1);
        ReportFarmResult result = RunReportFarm(options, log);
        // An unset variable is removed again instead of being left empty, so later tests find the
        // environment as it was.
        if (before)
            ::setenv("TMPDIR", kept.c_str(), 1);
        else
            ::unsetenv("TMPDIR");
        return result;
    }
    bool ScratchEmpty() const { return std::filesystem::is_empty(scratch); }
};

TEST(ReportFarm, EveryRunPlaysItsSeedFromAFreshSaveAndTheFilesHoldTheirFigures) {
    StandIn game;
    // Each run picks up 4 + 6 gems and adds 4 + 60. Three runs make 30 and 192 over six plays, the
    // 5 and 32 per play in the levels file.
    game.Lines(1, kLevelLines);
    game.Lines(2, kLevelLines);
    game.Lines(3, kLevelLines);
    std::ostringstream log;
    // More seeds than jobs, while the seeds and the lines file below are still expected in seed
    // order.
    const ReportFarmOptions options = game.Options(3, 2);
    const ReportFarmResult result = game.Run(options, log);
    ASSERT_TRUE(result.written) << result.error << log.str();
    EXPECT_FALSE(result.stopped);
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(log.str(), "");
    EXPECT_TRUE(result.figures.Complete());
    EXPECT_EQ(result.figures.seeds, (std::vector<int>{1, 2, 3}));
    for (int seed = 1; seed <= 3; ++seed) {
        const std::string args = Read(game.folder / ("args-" + std::to_string(seed)));
        // Only the start and the end of the arguments are compared, because the scratch folder's
        // name goes on after the dash with a part the test does not know.
        const std::string expectedStart = "--headless --autoplay --levels 2 --skill 0.5 --seed " +
                                          std::to_string(seed) + " --data-dir " +
                                          game.scratch.string() + "/posepass-report-";
        EXPECT_EQ(args.rfind(expectedStart, 0), 0u) << args;
        const std::string expectedEnd =
            "/seed-" + std::to_string(seed) + "/data --level-timeout 9\n";
        EXPECT_EQ(args.substr(args.size() - expectedEnd.size()), expectedEnd) << args;
    }
    EXPECT_TRUE(game.ScratchEmpty());

    const ReportDataFiles files = ReportFilesBeside(options.page);
    EXPECT_EQ(files.levelsCsv, game.folder / "out" / "r-levels.csv");
    EXPECT_EQ(files.chestsCsv, game.folder / "out" / "r-chests.csv");
    EXPECT_EQ(files.mixCsv, game.folder / "out" / "r-mix.csv");
    EXPECT_EQ(files.lines, game.folder / "out" / "r-lines.jsonl");
    // Three runs of a loss then a win at level 0.
    EXPECT_EQ(Read(files.levelsCsv),
              "level,runs,attempts,won,lost,timeouts,win_rate,first_try_win_rate,walls,"
              "walls_failed,walls_failed_per_attempt,gems_picked_up,gems_picked_up_per_attempt,"
              "gems_added,gems_added_per_attempt,chests_opened\n"
              "0,3,6,3,3,0,0.5,0,18,3,0.5,30,5,192,32,0\n");
    // No line has a chest, so the file has its header and no rows.
    EXPECT_EQ(Read(files.chestsCsv),
              "chest,runs,mean_level,first_level,last_level,mean_levels_played_since_previous\n");
    // Kick counts three times, not six: the move is taken from a run's first play of an index and
    // not from its retry.
    EXPECT_EQ(Read(files.mixCsv), "first_level,last_level,kind,name,count\n0,0,move,Kick,3\n");
    // Each line keeps its text and gains the seed as its first key. The totals lines are left out.
    std::string lines;
    for (int seed = 1; seed <= 3; ++seed)
        lines +=
            "{\"seed\":" + std::to_string(seed) +
            R"(,"index":0,"move":"Kick","walls":3,"failed":1,"result":"lost","gems":4,"gemsAdded":4})"
            "\n{\"seed\":" +
            std::to_string(seed) +
            R"(,"index":0,"move":"Kick","walls":3,"failed":0,"result":"won","gems":6,"gemsAdded":60})"
            "\n";
    EXPECT_EQ(Read(files.lines), lines);
    const std::string page = Read(options.page);
    EXPECT_NE(page.find(R"(data-series="win-rate" data-x="0" data-y="0.5")"), std::string::npos);
    EXPECT_NE(page.find("3 runs of 2 levels each"), std::string::npos);
}

TEST(ReportFarm, AFailedRunIsNamedWithWhyAndTheReportIsMarkedIncomplete) {
    StandIn game;
    game.Lines(1, kLevelLines);
    // Of the two lines written to the error output, the last one becomes the reason.
    game.Seed(2, "echo 'posepass: first line' >&2\necho 'level index 0 timed out' >&2\nexit 7\n");
    // This run is also one level line short, but the missing totals line is the reason reported.
    game.Lines(3, R"({"index":0,"result":"won"})"
                  "\n");
    game.Lines(4, "not json\n");
    // The script is sourced, so $$ is the process the farm waits for, and it ends by the signal
    // with no exit code.
    game.Seed(5, "kill -9 $$\n");
    game.Lines(6, R"({"index":0,"result":"won"})"
                  "\n"
                  R"({"totals":{}})"
                  "\n");
    // With two levels the indices end at 1, so this line is refused before the missing totals line
    // matters.
    game.Lines(7, R"({"index":2,"result":"won"})"
                  "\n");
    const ReportFarmOptions options = game.Options(7, 3);
    // Files from an earlier report at these names would be taken for this one's.
    const ReportDataFiles files = ReportFilesBeside(options.page);
    for (const std::filesystem::path& file : files.All())
        Write(file, "old\n");
    std::ostringstream log;
    const ReportFarmResult result = game.Run(options, log);
    // Failed runs do not stop the page from being written; they mark it incomplete and keep the
    // data files away.
    EXPECT_TRUE(result.written) << result.error;
    EXPECT_EQ(result.error, "");
    EXPECT_FALSE(result.figures.Complete());
    EXPECT_EQ(result.figures.seeds, (std::vector<int>{1}));
    const std::map<int, std::string> expected = {
        {2, "exit code 7: level index 0 timed out"},
        {3, "its output ends without the totals line"},
        {4, "output line 1 is not a level line: not a JSON object"},
        {5, "signal 9 (Killed)"},
        {6, "it wrote 1 level lines of 2"},
        {7, "output line 1 is not a level line: no level index from 0 to 1"},
    };
    std::map<int, std::string> failed;
    for (const FailedRun& run : result.figures.failed)
        failed[run.seed] = run.why;
    EXPECT_EQ(failed, expected);
    // The map above would merge two entries for one seed, so the count is checked on the list
    // itself.
    ASSERT_EQ(result.figures.failed.size(), 6u);
    EXPECT_EQ(result.figures.failed.front().seed, 2);  // in seed order
    // Each message may stand anywhere in the log: unlike the list of failed runs, its order is not
    // checked.
    for (const auto& [seed, why] : expected)
        EXPECT_NE(log.str().find("posepass: the run with seed " + std::to_string(seed) +
                                 " failed: " + why + "\n"),
                  std::string::npos)
            << log.str();
    // The old files must be gone, not just left unwritten.
    for (const std::filesystem::path& file :
         {files.levelsCsv, files.chestsCsv, files.mixCsv, files.lines})
        EXPECT_FALSE(std::filesystem::exists(file)) << file;
    const std::string page = Read(options.page);
    EXPECT_NE(page.find("6 of 7 runs failed"), std::string::npos);
    EXPECT_NE(page.find(R"(<li data-failed-seed="5">Seed 5: signal 9 (Killed)</li>)"),
              std::string::npos);
    // From seed 1 alone, with one win in two plays. The wins printed by the failed seeds 3 and 6
    // would have made it 3 of 4.
    EXPECT_NE(page.find(R"(data-series="win-rate" data-x="0" data-y="0.5")"), std::string::npos);
    EXPECT_TRUE(game.ScratchEmpty());
}

TEST(ReportFarm, AProgramThatCannotStartFailsEveryRun) {
    StandIn game;
    ReportFarmOptions options = game.Options(2, 2);
    options.program = (game.folder / "missing").string();
    std::ostringstream log;
    const ReportFarmResult result = game.Run(options, log);
    ASSERT_EQ(result.figures.failed.size(), 2u);
    // The reason ends with the system's text for a file that does not exist.
    for (const FailedRun& run : result.figures.failed)
        EXPECT_EQ(run.why, "cannot start " + options.program + ": No such file or directory");
    EXPECT_TRUE(result.written);
    EXPECT_NE(Read(options.page).find("2 of 2 runs failed"), std::string::npos);
    EXPECT_TRUE(game.ScratchEmpty());
}

TEST(ReportFarm, AStopEndsTheRunsAndWritesNothing) {
    StandIn game;
    // With exec the sleep takes the shell's place, so ending the run's process leaves no sleep
    // behind. It lasts far longer than the stop should take.
    for (int seed = 1; seed <= 2; ++seed)
        game.Seed(seed, "exec sleep 60\n");
    ReportFarmOptions options = game.Options(2, 2);
    int asked = 0;
    // Answers no ten times and yes on the eleventh call. The count checked below shows that the
    // farm does not ask again after a yes.
    options.stopRequested = [&] { return ++asked > 10; };
    std::ostringstream log;
    const ReportFarmResult result = game.Run(options, log);
    EXPECT_TRUE(result.stopped);
    EXPECT_FALSE(result.written);
    EXPECT_EQ(asked, 11);
    EXPECT_FALSE(std::filesystem::exists(options.page));
    EXPECT_TRUE(game.ScratchEmpty());
}

TEST(ReportFarm, APageThatCannotBeWrittenSaysWhy) {
    StandIn game;
    game.Lines(1, kLevelLines);
    ReportFarmOptions options = game.Options(1, 1);
    // The run itself succeeds; only opening the page for writing fails, since a folder has its
    // name.
    std::filesystem::create_directories(options.page);  // a folder in the page's place
    std::ostringstream log;
    const ReportFarmResult result = game.Run(options, log);
    EXPECT_FALSE(result.written);
    EXPECT_EQ(result.error.rfind("cannot write " + options.page.string() + ": ", 0), 0u)
        << result.error;
}

}  // namespace
}  // namespace pp
