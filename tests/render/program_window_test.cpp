// The windowed program as a child process on SDL's off-screen driver: a stop signal ends it at
// the end of a frame with its totals, a log line and the shell's exit code.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "platform/json/Json.h"
#include "platform/prefs/PrefsTestSupport.h"
#include "support/RunningProgram.h"

namespace pp {
namespace {

// Starts the real program once for each stop signal, waits until its log says it is playing, sends
// the signal, then compares exit code, printed totals and log. ReadText gives an empty string
// while the file doesn't exist yet, so the wait can poll the log from the start.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(WindowProgram, AStopSignalEndsTheWindowedAutoplayWithItsTotalsAndALogLine) {
    struct Stop {
        int signal;
        const char* name;
        int exitCode;
    };
    // The exit codes follow the shell's rule of 128 plus the signal number: 128 + 15 = 143 for
    // SIGTERM, 128 + 2 = 130 for SIGINT.
    for (const Stop stop : {Stop{SIGTERM, "SIGTERM", 143}, Stop{SIGINT, "SIGINT", 130}}) {
        SCOPED_TRACE(stop.name);
        // A new folder for each signal keeps the first run's log from ending the second run's wait
        // early.
        test::TempFolder dir;
        test::RunningProgram run(
            POSEPASS_PROGRAM,
            {"--window", "--autoplay", "--levels", "1000", "--data-dir", dir.path().string()},
            {{"SDL_VIDEODRIVER", "offscreen"}});
        const auto log = dir / "posepass.log";
        bool playing = false;
        // Up to 3000 polls with 10 ms sleeps allow at least 30 seconds for the start.
        for (int i = 0; i < 3000 && !playing; ++i) {
            if (run.errors().find("no window could be opened") != std::string::npos)
                GTEST_SKIP() << "no GL context here: " << run.errors();
            playing = ReadText(log).find("Pose Pass in a window") != std::string::npos;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_TRUE(playing) << run.errors();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // some frames in
        run.Signal(stop.signal);
        EXPECT_EQ(run.Wait(), stop.exitCode) << run.errors();
        ASSERT_FALSE(run.lines().empty());
        // The totals are read from the last line printed, so this must follow Wait.
        Json totals = Json::parse(run.lines().back())["totals"];
        EXPECT_EQ(totals["stoppedBy"], stop.name);
        EXPECT_EQ(totals["saving"], true);
        EXPECT_NE(ReadText(log).find(std::string("Stopped by ") + stop.name + " after " +
                                     std::to_string(totals["played"].get<int>()) +
                                     " levels; the save holds the run's progress"),
                  std::string::npos)
            << ReadText(log);
    }
}

}  // namespace
}  // namespace pp
