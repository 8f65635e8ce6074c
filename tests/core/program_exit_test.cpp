// How the program ends when its save stops taking writes, a level times out or it is asked to
// stop by a signal: the real binary as a child process, on a data folder of its own.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/json/Json.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/PrefsTestSupport.h"
#include "support/RunningProgram.h"

namespace pp {
namespace {

namespace fs = std::filesystem;
using test::RunningProgram;
using test::TempFolder;
using test::WriteLock;

std::vector<std::string> Args(std::vector<std::string> args, const fs::path& dataDir) {
    args.push_back("--data-dir");
    args.push_back(dataDir.string());
    return args;
}

// An autoplay of `levels` levels from a fresh save in `dir`, its first level line already read
// (so the save has been written at least once when the caller takes the lock).
std::unique_ptr<RunningProgram> StartedAutoplay(const TempFolder& dir, int levels) {
    auto run = std::make_unique<RunningProgram>(
        POSEPASS_PROGRAM,
        Args({"--headless", "--autoplay", "--levels", std::to_string(levels), "--seed", "5"},
             dir.path()));
    EXPECT_TRUE(run->NextLine()) << run->errors();
    return run;
}

// Reads lines until one says the save stopped taking writes (at most `limit` of them).
void ReadUntilUnsaved(RunningProgram& run, int limit) {
    for (int read = 0; read < limit; ++read) {
        const std::optional<std::string> line = run.NextLine();
        if (!line || Json::parse(*line).value("saving", true) == false) return;
    }
}

std::vector<Json> Parsed(const std::vector<std::string>& lines) {
    std::vector<Json> parsed;
    for (const std::string& line : lines)
        parsed.push_back(Json::parse(line));
    return parsed;
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int SavedLevel(const fs::path& dataDir) {
    return PrefsStore::OpenFile(dataDir / "prefs.db")->GetInt("KEY_CURRENT_LEVEL", -1);
}

// The reason a write refused by the lock gives, whichever value came first.
void ExpectLockedReason(const Json& reason) {
    ASSERT_TRUE(reason.is_string()) << reason;
    const std::string text = reason.get<std::string>();
    EXPECT_EQ(text.rfind("could not write \"", 0), 0u) << text;
    const std::string tail = "\": database is locked";
    ASSERT_GE(text.size(), tail.size()) << text;
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << text;
}

// The save opens as usual, then every write is refused: the summary says so and the run fails.
TEST(ProgramExit, AFramesRunWhoseWritesAreRefusedSaysSoAndExitsOne) {
    TempFolder dir;
    PrefsStore::OpenFile(dir / "prefs.db")->SetInt("KEY_CURRENT_LEVEL", 2);
    WriteLock lock(dir / "prefs.db");
    RunningProgram run(POSEPASS_PROGRAM, Args({"--headless", "--frames", "30"}, dir.path()));
    ASSERT_TRUE(run.started());
    EXPECT_EQ(run.Wait(), 1) << run.errors();
    ASSERT_EQ(run.lines().size(), 1u);
    Json summary = Json::parse(run.lines()[0]);
    EXPECT_EQ(summary["level"], 2);
    EXPECT_EQ(summary["saving"], false);
    ExpectLockedReason(summary["notSavingReason"]);
    EXPECT_NE(run.errors().find("The progress this run reported was not saved"), std::string::npos)
        << run.errors();
}

// The save stops taking writes after the first level: the line of the first level it did not
// keep says why, the later ones say it still does not, the totals too, and the run exits 1
// with the save where it stopped.
TEST(ProgramExit, AutoplayNamesTheFirstUnsavedLevelAndExitsOneWhenTheSaveNeverRecovers) {
    constexpr size_t kLevels = 12;
    TempFolder dir;
    auto started = StartedAutoplay(dir, kLevels);
    RunningProgram& run = *started;
    // Held still while the lock is taken, so a loaded machine cannot let the run finish first.
    run.Signal(SIGSTOP);
    WriteLock lock(dir / "prefs.db");
    run.Signal(SIGCONT);
    EXPECT_EQ(run.Wait(), 1) << run.errors();
    std::vector<Json> lines = Parsed(run.lines());
    ASSERT_EQ(lines.size(), kLevels + 1);
    EXPECT_EQ(lines[0]["saving"], true);
    size_t firstUnsaved = 1;
    while (firstUnsaved < kLevels && lines[firstUnsaved]["saving"] == true)
        ++firstUnsaved;
    ASSERT_LT(firstUnsaved, kLevels) << "no level line said the save stopped";
    Json& reason = lines[firstUnsaved]["notSavingReason"];
    ExpectLockedReason(reason);
    for (size_t i = firstUnsaved + 1; i < kLevels; ++i) {
        EXPECT_EQ(lines[i]["saving"], false) << i;
        EXPECT_FALSE(lines[i].contains("notSavingReason")) << i;
    }
    Json& totals = lines[kLevels]["totals"];
    EXPECT_EQ(totals["won"], kLevels);
    EXPECT_EQ(totals["saving"], false);
    EXPECT_EQ(totals["notSavingReason"], reason);
    EXPECT_NE(run.errors().find("the progress this run reported was not saved"), std::string::npos)
        << run.errors();
    lock.Release();
    // The last level the save holds a win of is the one before the first unsaved line.
    EXPECT_EQ(SavedLevel(dir.path()), lines[firstUnsaved]["index"].get<int>());
}

// The lock goes while the run plays on: the values held in memory land with the next write,
// the totals say the save holds the run, and it exits 0.
TEST(ProgramExit, AutoplayProgressHeldWhileWritesAreRefusedLandsWhenTheyWorkAgain) {
    TempFolder dir;
    auto started = StartedAutoplay(dir, 8);
    RunningProgram& run = *started;
    {
        WriteLock lock(dir / "prefs.db");
        ReadUntilUnsaved(run, 7);
    }
    EXPECT_EQ(run.Wait(), 0) << run.errors();
    std::vector<Json> lines = Parsed(run.lines());
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[7]["saving"], true);
    EXPECT_EQ(lines[8]["totals"]["won"], 8);
    EXPECT_EQ(lines[8]["totals"]["saving"], true);
    EXPECT_FALSE(lines[8]["totals"].contains("notSavingReason"));
    EXPECT_EQ(SavedLevel(dir.path()), 8);
}

TEST(ProgramExit, AnAutoplayWithATimedOutLevelExitsOneNamingIt) {
    TempFolder dir;
    RunningProgram run(
        POSEPASS_PROGRAM,
        Args({"--headless", "--autoplay", "--levels", "2", "--level-timeout", "1"}, dir.path()));
    EXPECT_EQ(run.Wait(), 1) << run.errors();
    std::vector<Json> lines = Parsed(run.lines());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["result"], "timeout");
    EXPECT_EQ(lines[2]["totals"]["timedOutLevels"], Json::array({0, 0}));
    EXPECT_NE(run.errors().find("level index 0 timed out: still running after 1 s of play"),
              std::string::npos)
        << run.errors();
}

struct StopCase {
    int signal;
    const char* name;
    int exitCode;
};
const StopCase kStops[] = {{SIGTERM, "SIGTERM", 143}, {SIGINT, "SIGINT", 130}};

// Asked to stop mid-autoplay while writes wait on a lock: the frame ends, the held values land
// as soon as the lock goes, the totals and a log line say where the run stopped.
TEST(ProgramExit, AStopSignalEndsTheAutoplayWithItsTotalsAndTheSaveFlushed) {
    for (const StopCase& stop : kStops) {
        SCOPED_TRACE(stop.name);
        TempFolder dir;
        auto started = StartedAutoplay(dir, 1000);
        RunningProgram& run = *started;
        {
            WriteLock lock(dir / "prefs.db");
            ReadUntilUnsaved(run, 20);
            run.Signal(stop.signal);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
        EXPECT_EQ(run.Wait(), stop.exitCode) << run.errors();
        EXPECT_EQ(run.endedBySignal(), 0);
        std::vector<Json> lines = Parsed(run.lines());
        ASSERT_GE(lines.size(), 3u);
        Json& totals = lines.back()["totals"];
        EXPECT_EQ(totals["stoppedBy"], stop.name);
        EXPECT_EQ(totals["played"], lines.size() - 1);
        EXPECT_EQ(totals["won"], lines.size() - 1);
        EXPECT_EQ(totals["saving"], true);
        const std::string log = ReadText(dir / "posepass.log");
        EXPECT_NE(log.find(std::string("Stopped by ") + stop.name + " after " +
                           std::to_string(lines.size() - 1) +
                           " of 1000 levels; the save holds the run's progress"),
                  std::string::npos)
            << log;
        EXPECT_EQ(SavedLevel(dir.path()), static_cast<int>(lines.size() - 1));
    }
}

// The plain run stops as well, with its summary of the frames it ran.
TEST(ProgramExit, AStopSignalEndsTheFramesRunWithItsSummary) {
    for (const StopCase& stop : kStops) {
        SCOPED_TRACE(stop.name);
        TempFolder dir;
        RunningProgram run(POSEPASS_PROGRAM,
                           Args({"--headless", "--frames", "100000000"}, dir.path()));
        // The handlers are in before the log file is started.
        for (int i = 0; i < 1000 && ReadText(dir / "posepass.log").empty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        run.Signal(stop.signal);
        EXPECT_EQ(run.Wait(), stop.exitCode) << run.errors();
        ASSERT_EQ(run.lines().size(), 1u);
        Json summary = Json::parse(run.lines()[0]);
        EXPECT_EQ(summary["stoppedBy"], stop.name);
        EXPECT_EQ(summary["saving"], true);
        const int frames = summary["frames"].get<int>();
        EXPECT_GE(frames, 1);
        EXPECT_LT(frames, 100000000);
        const std::string log = ReadText(dir / "posepass.log");
        EXPECT_NE(
            log.find(std::string("Stopped by ") + stop.name + " after frame " +
                     std::to_string(frames) + " of 100000000; the save holds the run's progress"),
            std::string::npos)
            << log;
    }
}

}  // namespace
}  // namespace pp
