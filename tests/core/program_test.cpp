// The headless program end to end: the real binary, a temporary data folder, its JSON summary.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/json/Json.h"
#include "platform/prefs/PrefsStore.h"

namespace pp {
namespace {

struct ProgramRun {
    int exitCode = -1;
    std::string out;
};

ProgramRun RunProgram(const std::string& arguments, const std::string& environment = "") {
    // No display named: these runs are the headless program even on a desktop or under Xvfb.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                                environment + " '" + POSEPASS_PROGRAM + "' " + arguments +
                                " 2>/dev/null";
    ProgramRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        run.out.append(buffer, n);
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

struct TempDir {
    std::filesystem::path path;
    explicit TempDir(const std::string& name)
        : path(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
};

TEST(HeadlessProgram, PlaysTheFirstLevelAndSummarisesIt) {
    TempDir dir("posepass-headless");
    const ProgramRun run =
        RunProgram("--headless --data-dir '" + dir.path.string() + "' --frames 120");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const Json summary = Json::parse(run.out);
    EXPECT_EQ(summary["level"], 0);
    EXPECT_EQ(summary["levelObject"], "DemoLevel");
    EXPECT_EQ(summary["pose"], "Simple_flip");
    const Json& walls = summary["walls"];
    ASSERT_GT(walls["count"].get<int>(), 0);
    ASSERT_EQ(walls["names"].size(), walls["count"].get<size_t>());
    for (const Json& name : walls["names"])
        EXPECT_EQ(name.get<std::string>().rfind("Wall_", 0), 0u) << name;
    EXPECT_TRUE(summary["levelStarted"].get<bool>());  // the tap started the run
    const Json expectedOrder = Json::array({"OnGetCurrentLevel", "OnLevelLoaded", "OnLevelChanged",
                                            "OnLevelManagerInitialized",
                                            "OnIsLevelStartedChange(true)", "OnLevelStarted"});
    ASSERT_GE(summary["eventOrder"].size(), expectedOrder.size());
    for (size_t i = 0; i < expectedOrder.size(); ++i)
        EXPECT_EQ(summary["eventOrder"][i], expectedOrder[i]);
    EXPECT_EQ(summary["events"][0]["event"], "OnGetCurrentLevel");
    EXPECT_EQ(summary["events"][0]["count"], 1);
    EXPECT_TRUE(std::filesystem::exists(dir.path / "prefs.db"));
}

TEST(HeadlessProgram, ReadsTheSavedLevelOfTheDataFolder) {
    TempDir dir("posepass-headless-saved");
    {
        auto store = PrefsStore::OpenFile(dir.path / "prefs.db");
        store->SetInt("KEY_CURRENT_LEVEL", 3);
    }
    const ProgramRun run = RunProgram("--data-dir='" + dir.path.string() + "' --frames=5");
    ASSERT_EQ(run.exitCode, 0);
    const Json summary = Json::parse(run.out);
    EXPECT_EQ(summary["level"], 3);
    EXPECT_EQ(summary["walls"]["count"], 4);  // stencilAmounts[3] = 5 gives 4 walls
    EXPECT_NE(summary["levelObject"], "DemoLevel");
}

// Levels must be stable across plays: two fresh installs at the same level play the same thing.
TEST(HeadlessProgram, TwoRunsOfTheSameSaveGiveTheSameSummary) {
    Json summaries[2];
    for (int i = 0; i < 2; ++i) {
        TempDir dir("posepass-headless-determinism-" + std::to_string(i));
        {
            auto store = PrefsStore::OpenFile(dir.path / "prefs.db");
            store->SetInt("KEY_CURRENT_LEVEL", 7);
        }
        const ProgramRun run = RunProgram("--data-dir '" + dir.path.string() + "' --frames 90");
        ASSERT_EQ(run.exitCode, 0) << run.out;
        summaries[i] = Json::parse(run.out);
        summaries[i].erase("dataDir");
    }
    EXPECT_EQ(summaries[0], summaries[1]);
    EXPECT_EQ(summaries[0]["level"], 7);
}

TEST(HeadlessProgram, HelpAndBadArguments) {
    const ProgramRun help = RunProgram("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("Usage: posepass"), std::string::npos);
    for (const char* bad :
         {"--frames", "--frames -3", "--frames ten", "--data-dir", "--window=yes", "extra",
          "--screenshot", "--bench-frames 0", "--headless --screenshot a.png"})
        EXPECT_EQ(RunProgram(bad).exitCode, 2) << bad;
}

TEST(HeadlessProgram, BrokenLevelDataIsReportedNotACrash) {
    TempDir content("posepass-bad-content");
    TempDir data("posepass-bad-content-data");
    std::ofstream(content.path / "levels.json")
        << R"({"DefaultPose": "Simple_flip", "Levels": []})";
    const std::string env = "POSEPASS_CONTENT_DIR='" + content.path.string() + "'";
    const ProgramRun run = RunProgram("--data-dir '" + data.path.string() + "' --frames 3", env);
    EXPECT_EQ(run.exitCode, 1);
    const Json summary = Json::parse(run.out);
    EXPECT_TRUE(summary["levelObject"].is_null());
    // The reason is in the run's log file in the data folder, not only on stderr.
    std::ifstream log(data.path / "posepass.log");
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("levels.json"), std::string::npos) << text;
    EXPECT_NE(text.find("[error]"), std::string::npos) << text;
}

}  // namespace
}  // namespace pp
