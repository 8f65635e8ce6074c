// The program on a data folder where something other than its files sits under their names:
// it starts, says what is in the way, and never waits on a pipe, writes through a link or moves
// what it did not make; a lock it cannot take stops it, as a second copy would.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/json/Json.h"
#include "platform/prefs/PrefsTestSupport.h"
#include "support/ProgramRun.h"

namespace pp {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// Far past a 30-frame run's second or two: only a run that blocks gets here.
constexpr unsigned kTimeLimitSeconds = 60;

test::ProgramResult RunOn(const TempFolder& data, int frames) {
    return test::RunGameProgram(
        POSEPASS_PROGRAM,
        {"--headless", "--data-dir", data.path().string(), "--frames", std::to_string(frames)},
        kTimeLimitSeconds);
}

bool AnyNameContains(const TempFolder& folder, const std::string& part) {
    const std::vector<std::string> names = folder.Names();
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& n) { return n.find(part) != std::string::npos; });
}

struct Planted {
    const char* name;
    bool pipe;    // else a link to a file outside the game's names
    bool saving;  // the run still saves: the thing in the way is not the save
};

const Planted kPlanted[] = {
    {"prefs.db", true, false},    {"prefs.db-wal", true, false}, {"analytics.jsonl", true, true},
    {"posepass.log", true, true}, {"prefs.db", false, false},    {"analytics.jsonl", false, true},
};

TEST(ProgramFiles, WhatIsInTheWayOfTheGamesFilesIsNamedAndLeftAsItIs) {
    for (const Planted& c : kPlanted) {
        const std::string kind = c.pipe ? "a named pipe" : "a symbolic link";
        SCOPED_TRACE(std::string(c.name) + " is " + kind);
        TempFolder data;
        const fs::path at = data / c.name;
        const fs::path target = data / "elsewhere.txt";
        WriteBytes(target, "untouched\n");
        if (c.pipe) {
            ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0);
        } else {
            fs::create_symlink(target, at);
        }
        const test::ProgramResult run = RunOn(data, 30);
        ASSERT_FALSE(run.stopped) << "the run blocked";
        // A run whose progress did not reach the save says so with its exit code.
        ASSERT_EQ(run.exitCode, c.saving ? 0 : 1) << run.err;
        const Json summary = Json::parse(run.out);
        EXPECT_EQ(summary["saving"], c.saving);
        const std::string reason = at.string() + " is " + kind + ", not a file";
        EXPECT_NE(run.err.find(reason), std::string::npos) << run.err;
        if (!c.saving) {
            EXPECT_EQ(summary["notSavingReason"], reason);
        }
        EXPECT_EQ(fs::symlink_status(at).type(),
                  c.pipe ? fs::file_type::fifo : fs::file_type::symlink);
        EXPECT_EQ(ReadBytes(target), "untouched\n");
        EXPECT_FALSE(AnyNameContains(data, "damaged"));
        EXPECT_FALSE(AnyNameContains(data, "previous"));
    }
}

TEST(ProgramFiles, ALockThatCannotBeTakenStopsTheRunWithTheReason) {
    for (bool loop : {true, false}) {
        const std::string kind = loop ? "a symbolic link" : "a folder";
        SCOPED_TRACE(loop ? "a loop of links" : "a folder");
        TempFolder data;
        const fs::path lock = data / "posepass.lock";
        if (loop) {
            fs::create_symlink("posepass.lock", lock);
        } else {
            fs::create_directory(lock);
        }
        const test::ProgramResult run = RunOn(data, 5);
        ASSERT_FALSE(run.stopped) << "the run blocked";
        EXPECT_EQ(run.exitCode, 3) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("Cannot take the lock on the save in " + data.path().string() +
                               ": " + lock.string() + " is " + kind + ", not a file"),
                  std::string::npos)
            << run.err;
        EXPECT_EQ(data.Names(), std::vector<std::string>{"posepass.lock"});  // nothing touched
    }
}

}  // namespace
}  // namespace pp
