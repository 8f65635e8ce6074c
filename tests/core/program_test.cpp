// The headless program end to end: the real binary, a temporary data folder, its JSON summary.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramOptions.h"
#include "content/ContentPaths.h"
#include "platform/json/Json.h"
#include "platform/prefs/PrefsStore.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace pp {
namespace {

// Runs the built game binary through a shell and checks what it leaves behind: its exit code, its
// JSON or messages, and the log and save in its data folder. A test makes a TempDir, may seed
// prefs.db there through PrefsStore, then calls RunProgram or RunWindowProgram; both build one
// command line, and RunCommand returns the outcome in this struct. A seeding store must be closed
// before the program opens the same save. Several window tests skip where no window can open. The
// ProgramOptions tests start no program: they call ParseProgramOptions directly.
struct ProgramRun {
    // Stays -1 when the command could not be started or its shell did not exit normally. Real exit
    // codes run from 0 to 255, so -1 can't be mistaken for one.
    int exitCode = -1;
    std::string out;
};

// Runs the command in a shell through popen and blocks until it ends. The pipe carries only the
// command's stdout, so a caller that wants stderr has to redirect it inside the command.
ProgramRun RunCommand(const std::string& command) {
    ProgramRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    // Reads up to the end of the output before pclose. Closing the pipe earlier could kill a
    // program that is still writing. fread returns 0 at the end, and the last short block is
    // appended by its real length n.
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        run.out.append(buffer, n);
    const int status = ::pclose(pipe);
    // The status is the shell's. A program killed by a signal may therefore show up as -1 or as
    // the shell's own code above 128, neither of which the tests accept.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// `out` is what the program prints on stdout, or with `errorsInstead` on stderr. No display is
// named: these runs are the headless program even on a desktop or under Xvfb.
ProgramRun RunProgram(const std::string& arguments, const std::string& environment = "",
                      bool errorsInstead = false) {
    // `environment` comes first in the command, so it can be an assignment such as LD_DEBUG=libs
    // or a whole shell statement such as "ulimit -f 8;". `arguments` go in unquoted, so callers
    // put their own quotes around paths. For errorsInstead the order of the redirections matters:
    // stderr is pointed at the pipe first, and only then is stdout dropped. The other way round
    // both would be lost.
    return RunCommand(environment + " env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" +
                      POSEPASS_PROGRAM + "' " + arguments +
                      (errorsInstead ? " 2>&1 >/dev/null" : " 2>/dev/null"));
}

// The program in a window with GL: on SDL's off-screen driver, or under `launcher` (an X server
// of its own). Sound off. `out` is stdout and stderr (where the log goes) together.
ProgramRun RunWindowProgram(const std::string& arguments, const std::string& environment = "",
                            const std::string& launcher = "SDL_VIDEODRIVER=offscreen",
                            const std::string& program = POSEPASS_PROGRAM) {
    // `launcher` must follow the -u options: env removes the inherited display variables first,
    // then applies what comes after. That can be an assignment, as with the off-screen driver, or
    // a command such as xvfb-run, which env starts and which sets up a display for the program.
    return RunCommand(environment +
                      " env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ALSOFT_DRIVERS=null " +
                      launcher + " '" + program + "' " + arguments + " 2>&1");
}

// Text the program prints when a window fails to open. Tests that need a window skip when they see
// it, while those that take the window module away require it.
constexpr const char* kNoWindowHere = "no window could be opened";

// A folder that is empty at the start and removed with all its contents at the end of the scope.
// The process id keeps test processes running side by side apart; within one process only the name
// does, so two live TempDirs need different names. Tests declare it before any store or run that
// uses it, so it is destroyed last.
struct TempDir {
    std::filesystem::path path;
    explicit TempDir(const std::string& name)
        : path(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        // A leftover from an earlier process with the same id would otherwise be taken for this
        // test's save.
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
    // The whole of stdout is parsed as one document, so any stray text printed beside the summary
    // fails the test too.
    const Json summary = Json::parse(run.out);
    EXPECT_EQ(summary["level"], 0);
    EXPECT_EQ(summary["levelObject"], "DemoLevel");
    EXPECT_EQ(summary["pose"], "Simple_flip");
    const Json& walls = summary["walls"];
    // Without a wall the loop over the names below would check nothing and still pass.
    ASSERT_GT(walls["count"].get<int>(), 0);
    ASSERT_EQ(walls["names"].size(), walls["count"].get<size_t>());
    for (const Json& name : walls["names"])
        EXPECT_EQ(name.get<std::string>().rfind("Wall_", 0), 0u) << name;
    EXPECT_TRUE(summary["levelStarted"].get<bool>());  // the tap started the run
    const Json expectedOrder = Json::array({"OnGetCurrentLevel", "OnLevelLoaded", "OnLevelChanged",
                                            "OnLevelManagerInitialized",
                                            "OnIsLevelStartedChange(true)", "OnLevelStarted"});
    // Only the start of the order is fixed; later events may follow. The size is asserted first
    // because the loop indexes the array up to the expected length.
    ASSERT_GE(summary["eventOrder"].size(), expectedOrder.size());
    for (size_t i = 0; i < expectedOrder.size(); ++i)
        EXPECT_EQ(summary["eventOrder"][i], expectedOrder[i]);
    EXPECT_EQ(summary["events"][0]["event"], "OnGetCurrentLevel");
    EXPECT_EQ(summary["events"][0]["count"], 1);
    EXPECT_TRUE(std::filesystem::exists(dir.path / "prefs.db"));
    EXPECT_EQ(summary["saving"], true);
}

// A run that opened no window once mapped SDL, OpenAL, the font library and the display and
// sound-server libraries they bring (72 shared objects, 5 MB of them resident).
TEST(HeadlessProgram, LoadsNoWindowSoundOrFontLibrary) {
    TempDir dir("posepass-headless-libraries");
    // LD_DEBUG=libs makes the dynamic loader write each library search to stderr, which is why
    // this run asks for the errors instead of the summary. The trace also covers libraries loaded
    // while running, not just the linked ones.
    const ProgramRun run =
        RunProgram("--headless --data-dir '" + dir.path.string() + "' --frames 1", "LD_DEBUG=libs",
                   /*errorsInstead=*/true);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    // The loader's trace names what the program does load.
    EXPECT_NE(run.out.find("find library=libsqlite3.so.0"), std::string::npos) << run.out;
    // These checks for absence mean something only because libsqlite3 was found above: with an
    // empty trace they would all pass. The names carry no version, so any version of a library
    // counts.
    for (const char* library : {"libSDL2", "libopenal", "libepoxy", "libGL", "libX11", "libwayland",
                                "libpulse", "libasound", "posepass-window"})
        EXPECT_EQ(run.out.find(library), std::string::npos) << library << "\n" << run.out;
}

// The headless main job: a line per level played, a totals line, progress kept in the save, and
// the same save replays the same levels.
TEST(HeadlessProgram, AutoplayPlaysLevelsFromTheSaveAndKeepsProgress) {
    TempDir dir("posepass-autoplay");
    // Both runs use the same folder and the same arguments, so only the save left by the first can
    // make the second start elsewhere.
    const std::string args =
        "--headless --autoplay --levels 2 --seed 5 --data-dir '" + dir.path.string() + "'";
    const ProgramRun first = RunProgram(args);
    ASSERT_EQ(first.exitCode, 0) << first.out;
    std::vector<Json> lines;
    std::istringstream in(first.out);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(Json::parse(line));
    // Two levels and the totals line make three; lines[2] below is the totals.
    ASSERT_EQ(lines.size(), 3u) << first.out;
    for (const char* field : {"index", "move", "walls", "passed", "perfect", "failed", "result",
                              "gate", "seconds", "finaleSeconds"})
        EXPECT_TRUE(lines[0].contains(field)) << field;
    EXPECT_EQ(lines[0]["index"], 0);
    EXPECT_EQ(lines[2]["totals"]["played"], 2);
    const int won = lines[2]["totals"]["won"].get<int>();
    // The next run starts where this one stopped.
    const ProgramRun second = RunProgram(args);
    ASSERT_EQ(second.exitCode, 0) << second.out;
    // The output holds several JSON documents, one to a line, so only the text up to the first
    // line break is parsed.
    const Json next = Json::parse(second.out.substr(0, second.out.find('\n')));
    // The first run began at index 0 and only a win moves the save on: two wins make the next run
    // start at 2, one win and one loss at 1.
    EXPECT_EQ(next["index"], won);
}

TEST(HeadlessProgram, ReadsTheSavedLevelOfTheDataFolder) {
    TempDir dir("posepass-headless-saved");
    {
        // The store sits in its own block so that it is closed, with the value written, before the
        // program opens the same file.
        auto store = PrefsStore::OpenFile(dir.path / "prefs.db");
        store->SetInt("KEY_CURRENT_LEVEL", 3);
    }
    // No --headless here: with no display named and no window option given, the program runs
    // headless by itself. The options are also written with "=" to try that form from the command
    // line.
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
        // Each round gets its own folder, removed at the end of the round, so the second run can't
        // read anything the first one saved.
        TempDir dir("posepass-headless-determinism-" + std::to_string(i));
        {
            auto store = PrefsStore::OpenFile(dir.path / "prefs.db");
            store->SetInt("KEY_CURRENT_LEVEL", 7);
        }
        const ProgramRun run = RunProgram("--data-dir '" + dir.path.string() + "' --frames 90");
        ASSERT_EQ(run.exitCode, 0) << run.out;
        summaries[i] = Json::parse(run.out);
        // The two folders have different names, so this field would differ even when the play is
        // identical.
        summaries[i].erase("dataDir");
    }
    EXPECT_EQ(summaries[0], summaries[1]);
    EXPECT_EQ(summaries[0]["level"], 7);
}

TEST(HeadlessProgram, HelpAndBadArguments) {
    const ProgramRun help = RunProgram("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("Usage: posepass"), std::string::npos);
    // Each entry is pasted into a shell command line. The '' in some of them passes an empty
    // argument, which is a different case from the option standing last with no value at all. All
    // of them must exit with 2, the code for bad arguments, and not with 1, the code of a run that
    // failed.
    for (const char* bad : {"--frames",
                            "--frames -3",
                            "--frames ten",
                            "--frames 0",
                            "--data-dir",
                            "--data-dir ''",
                            "--window extra",
                            "extra",
                            "--screenshot",
                            "--screenshot ''",
                            "--bench-frames 0",
                            "--width 8193",
                            "--height 16384",
                            "--headless --window",
                            "--headless --screenshot a.png",
                            "--sdk rewarded=maybe",
                            "--sdk watch=",
                            "--sdk ''",
                            "--sdk",
                            "--lang xx"})
        EXPECT_EQ(RunProgram(bad).exitCode, 2) << bad;
    // Complaints about arguments go to stderr, so this run reads that stream.
    const ProgramRun badLanguage = RunProgram("--headless --lang xx", "", true);
    EXPECT_NE(badLanguage.out.find("posepass: --lang: unknown language \"xx\""), std::string::npos)
        << badLanguage.out;
}

// True while some process holds the folder's lock (probing takes and drops it at once otherwise).
bool FolderLockHeld(const std::filesystem::path& dir) {
    // The file is opened without being created, so before the program has made it the answer is
    // simply false. O_CLOEXEC keeps the descriptor out of any program started meanwhile.
    const int fd = ::open((dir / "posepass.lock").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // An flock belongs to the open file, so this fresh descriptor competes with the holder like
    // any other. LOCK_NB makes the call fail at once instead of waiting; when it succeeds, the
    // close below gives the lock back.
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

// Returns the whole file, or an empty string when it can't be opened.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Two copies of the game on one data folder: the second says the save is in use and leaves
// everything alone (the save, the first one's log); the first plays and saves as usual.
TEST(HeadlessProgram, ASecondCopyOnTheSameSaveStopsWithItsOwnExitCode) {
    TempDir dir("posepass-two-copies");
    {
        auto store = PrefsStore::OpenFile(dir.path / "prefs.db");
        store->SetInt("KEY_TOTAL_GEMS", 500);
        store->SetInt("KEY_CURRENT_LEVEL", 2);
    }
    // Started with popen directly because RunCommand would wait for it to end. Its summary goes to
    // a file, as nobody reads the pipe while the second copy is tried. It has to be still playing
    // at that point: had it finished, the second copy would find the folder free and exit with 0
    // instead of 3.
    const std::string first = std::string("'") + POSEPASS_PROGRAM + "' --data-dir '" +
                              dir.path.string() + "' --frames 8000 > '" +
                              (dir.path / "first.json").string() + "' 2>/dev/null";
    FILE* running = ::popen(first.c_str(), "r");
    ASSERT_NE(running, nullptr);
    // Waits until the first copy has the folder, looking every 10 ms at most 500 times, so about 5
    // seconds of sleep. Starting the second copy sooner could let it win the lock.
    for (int i = 0; i < 500 && !FolderLockHeld(dir.path); ++i)
        ::usleep(10'000);
    ASSERT_TRUE(FolderLockHeld(dir.path)) << "the first copy never took the folder";
    // The first copy goes on logging, so the later check asks only that the log still begins with
    // this text. A second copy that emptied or replaced the log would break that.
    const std::string firstLog = ReadText(dir.path / "posepass.log");

    const ProgramRun second =
        RunProgram("--data-dir '" + dir.path.string() + "' --frames 5", "", /*errorsInstead=*/true);
    EXPECT_EQ(second.exitCode, 3);
    EXPECT_NE(second.out.find("in use"), std::string::npos) << second.out;
    EXPECT_EQ(ReadText(dir.path / "posepass.log").rfind(firstLog, 0), 0u)
        << "the second copy touched the first one's log";

    // Waits for the first copy to end. Only then is first.json complete and the save free to be
    // opened here.
    const int status = ::pclose(running);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const Json summary = Json::parse(ReadText(dir.path / "first.json"));
    EXPECT_EQ(summary["level"], 2);
    EXPECT_EQ(summary["saving"], true);
    EXPECT_EQ(PrefsStore::OpenFile(dir.path / "prefs.db")->GetInt("KEY_TOTAL_GEMS"), 500);
}

TEST(HeadlessProgram, ManyCopiesStartedTogetherLoseNothing) {
    TempDir dir("posepass-many-copies");
    {
        auto store = PrefsStore::OpenFile(dir.path / "prefs.db");
        store->SetInt("KEY_TOTAL_GEMS", 500);
    }
    // popen returns at once, so all eight copies are started before the first is waited for, and
    // they compete for the same folder.
    std::vector<FILE*> copies;
    for (int i = 0; i < 8; ++i) {
        const std::string command = std::string("'") + POSEPASS_PROGRAM + "' --data-dir '" +
                                    dir.path.string() + "' --frames 60 >/dev/null 2>&1";
        copies.push_back(::popen(command.c_str(), "r"));
    }
    int played = 0;
    for (FILE* copy : copies) {
        ASSERT_NE(copy, nullptr);
        const int status = ::pclose(copy);
        ASSERT_TRUE(WIFEXITED(status));
        const int code = WEXITSTATUS(status);
        // A copy either plays and saves (0) or finds the save in use (3). Anything else, such as a
        // failure to write, means two copies got in each other's way.
        EXPECT_TRUE(code == 0 || code == 3) << code;
        played += code == 0 ? 1 : 0;
    }
    // More than one may succeed: a copy that starts after another has finished finds the folder
    // free again.
    EXPECT_GE(played, 1);
    auto store = PrefsStore::OpenFile(dir.path / "prefs.db");
    EXPECT_EQ(store->GetInt("KEY_TOTAL_GEMS"), 500);
    EXPECT_EQ(store->PendingWrites(), 0u);
}

// A file size limit at start: the intact save is played from, nothing kills the run, the
// summary says this run does not save, and so does the exit code.
TEST(HeadlessProgram, ASaveThatCannotBeWrittenIsPlayedFromAndSaidSo) {
    TempDir dir("posepass-file-limit");
    {
        auto store = PrefsStore::OpenFile(dir.path / "prefs.db");
        store->SetInt("KEY_CURRENT_LEVEL", 3);
    }
    // The limit is a statement of its own in the same shell, so the program inherits it while this
    // test process, which reopens the save below, does not. A write past the limit raises SIGXFSZ,
    // which kills a process that does not handle it; exit code 1 therefore also shows that the
    // program survived.
    const ProgramRun run =
        RunProgram("--data-dir '" + dir.path.string() + "' --frames 30", "ulimit -f 8;");
    ASSERT_EQ(run.exitCode, 1) << "killed, or said it saved: " << run.out;
    const Json summary = Json::parse(run.out);
    EXPECT_EQ(summary["level"], 3);
    EXPECT_EQ(summary["saving"], false);
    EXPECT_FALSE(summary["notSavingReason"].get<std::string>().empty());
    EXPECT_EQ(PrefsStore::OpenFile(dir.path / "prefs.db")->GetInt("KEY_CURRENT_LEVEL"), 3);
}

TEST(ProgramOptions, EveryOptionIsParsedAndKept) {
    std::string error;
    // An empty argument list gives the defaults. The seed, bench frames and SDK policy are
    // optionals, so a value that was not given can be told from any value that was.
    auto defaults = ParseProgramOptions({}, error);
    ASSERT_TRUE(defaults) << error;
    EXPECT_EQ(defaults->frames, 600);
    EXPECT_EQ(defaults->width, 540);
    EXPECT_EQ(defaults->height, 960);
    EXPECT_FALSE(defaults->seed.has_value());
    EXPECT_FALSE(defaults->benchFrames.has_value());
    EXPECT_FALSE(defaults->sdk.has_value());

    // Mixes "--name value" with "--name=value". The -7 after --seed must be read as a negative
    // number and not as an unknown option.
    auto all = ParseProgramOptions({"--window",
                                    "--data-dir",
                                    "saves",
                                    "--frames=30",
                                    "--autoplay",
                                    "--levels",
                                    "4",
                                    "--skill",
                                    "0.25",
                                    "--seed",
                                    "-7",
                                    "--screenshot",
                                    "shot.png",
                                    "--bench-frames",
                                    "90",
                                    "--width",
                                    "720",
                                    "--height",
                                    "1280",
                                    "--sdk",
                                    "rewarded=none,watch=skip",
                                    "--lang",
                                    "zh-Hant"},
                                   error);
    ASSERT_TRUE(all) << error;
    EXPECT_TRUE(all->window);
    EXPECT_TRUE(all->framesGiven);
    EXPECT_EQ(all->dataDir, "saves");
    EXPECT_EQ(all->frames, 30);
    EXPECT_TRUE(all->autoplay);
    EXPECT_EQ(all->levels, 4);
    EXPECT_FLOAT_EQ(all->skill, 0.25f);
    EXPECT_EQ(all->seed, -7);
    EXPECT_EQ(all->screenshot, "shot.png");
    EXPECT_EQ(all->benchFrames, 90);
    EXPECT_EQ(all->width, 720);
    EXPECT_EQ(all->height, 1280);
    EXPECT_EQ(all->sdk, (SdkPolicy{.rewardedReady = false, .watchToEnd = false}));
    EXPECT_EQ(all->language, SystemLanguage::ChineseTraditional);

    auto headless = ParseProgramOptions({"--headless"}, error);
    ASSERT_TRUE(headless) << error;
    EXPECT_TRUE(headless->headless);
    EXPECT_EQ(headless->language, std::nullopt);  // the system's
    EXPECT_FALSE(headless->framesGiven);
    // A screenshot without a frame count is taken after half a second.
    auto shot = ParseProgramOptions({"--screenshot", "a.png"}, error);
    ASSERT_TRUE(shot) << error;
    // Half a second at 60 frames a second is 30 frames, in place of the default 600.
    EXPECT_EQ(shot->frames, 30);

    for (const char* screen : {"multiplier", "revive", "bonus"}) {
        auto offer = ParseProgramOptions({"--end-screen", screen}, error);
        ASSERT_TRUE(offer) << error;
        EXPECT_EQ(offer->endScreen, screen);
    }
    for (const char* panel : {"settings", "confirm", "debug-overlay"}) {
        auto shown = ParseProgramOptions({"--show", panel}, error);
        ASSERT_TRUE(shown) << error;
        EXPECT_EQ(shown->show, panel);
    }

    // 8192 is the last size accepted; the next test has 8193 refused.
    auto largest = ParseProgramOptions({"--width", "8192", "--height=8192"}, error);
    ASSERT_TRUE(largest) << error;
    EXPECT_EQ(largest->width, 8192);
    EXPECT_EQ(largest->height, 8192);

    // Help can be asked for among other options: parsing still succeeds and sets the flag.
    auto help = ParseProgramOptions({"--frames", "3", "--help"}, error);
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->help);
}

TEST(ProgramOptions, BadArgumentsSayWhatIsWrong) {
    struct Bad {
        std::vector<std::string> args;
        // Text the error must contain. A bare option name only demands that the culprit is named;
        // a longer entry pins the wording the player sees.
        const char* mentions;
    };
    // An empty value takes two routes: as a separate argument it reaches the option's own check
    // ("needs a folder"), while after "=" it counts as missing. In "--sdk=fill=none" only the
    // first "=" ends the option's name, so the policy parser gets "fill=none" and complains about
    // "fill".
    const Bad cases[] = {
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "-3"}, "--frames"},
        {{"--frames=2.5"}, "--frames"},
        {{"--levels", "0"}, "--levels"},
        {{"--skill", "1.5"}, "--skill"},
        {{"--skill", "-0.1"}, "--skill"},
        {{"--skill", "much"}, "--skill"},
        {{"--seed", "99999999999"}, "--seed"},
        {{"--bench-frames", "0"}, "--bench-frames"},
        {{"--width", "0"}, "--width"},
        {{"--height", "100000"}, "--height"},
        {{"--width", "8193"}, "--width: needs a whole number from 1 to 8192 (got \"8193\")"},
        {{"--height", "16384"}, "--height: needs a whole number from 1 to 8192 (got \"16384\")"},
        {{"--data-dir", ""}, "--data-dir: needs a folder"},
        {{"--data-dir="}, "--data-dir: 1 required DIR missing"},
        {{"--screenshot", ""}, "--screenshot: needs a file name"},
        {{"--screenshot="}, "--screenshot: 1 required FILE missing"},
        {{"--data-dir"}, "--data-dir"},
        {{"--autoplay=maybe"}, "--autoplay"},
        {{"--window", "--headless"}, "--headless"},
        {{"--headless", "--screenshot", "a.png"}, "--headless"},
        {{"--window=maybe"}, "--window"},
        {{"--end-screen", "chest"}, "--end-screen"},
        {{"--headless", "--end-screen", "multiplier"}, "--headless"},
        {{"--show", "shop"}, "--show"},
        {{"--headless", "--show", "settings"}, "--headless"},
        {{"extra"}, "extra"},
        {{"--sdk", "rewarded=maybe"}, "--sdk: rewarded must be ready or none (got \"maybe\")"},
        {{"--sdk", "watch=all"}, "--sdk: watch must be full or skip (got \"all\")"},
        {{"--sdk=fill=none"}, "--sdk: unknown setting \"fill\" (there are rewarded and watch)"},
        {{"--sdk"}, "--sdk"},
        {{"--lang", "nl"},
         "--lang: unknown language \"nl\" (there are en, fr, de, es, it, pt, id, ru, ja, ko, zh, "
         "zh-Hans, zh-Hant)"},
        {{"--lang", "JA"}, "--lang: unknown language \"JA\""},
        {{"--lang"}, "--lang"},
    };
    for (const Bad& c : cases) {
        // A new string for each case, so a message left by the previous one can't satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(ParseProgramOptions(c.args, error)) << c.args[0];
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

// Names directly inside the folder, without descending. They are sorted because directory_iterator
// promises no order and the tests compare against fixed lists.
std::vector<std::string> Entries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A screenshot that cannot be written once exited 0, and a full disk left a truncated PNG.
TEST(WindowProgram, AScreenshotThatCannotBeWrittenFailsAndLeavesNoPartFile) {
    TempDir data("posepass-shot-data");
    TempDir shots("posepass-shot-folder");
    std::filesystem::create_directories(shots.path / "a folder");
    std::ofstream(shots.path / "old.png") << "old";
    struct Case {
        std::string path;
        const char* reason;
        const char* environment;
    };
    // The reasons are the system's own error texts, one for each way to fail: a device that is
    // always full, a folder in the file's place, a parent folder that does not exist, and a file
    // that may not grow. In the last case the trap makes the shell ignore SIGXFSZ and the program
    // inherits that, so the write returns an error instead of the signal ending the run.
    const Case cases[] = {
        {"/dev/full", "No space left on device", ""},
        {(shots.path / "a folder").string(), "Is a directory", ""},
        {(shots.path / "missing" / "shot.png").string(), "No such file or directory", ""},
        // A file size limit well under the PNG's size: a full disk.
        {(shots.path / "old.png").string(), "File too large", "trap '' XFSZ; ulimit -f 64;"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = RunWindowProgram(
            "--data-dir '" + data.path.string() + "' --frames 3 --screenshot '" + c.path + "'",
            c.environment);
        if (run.out.find(kNoWindowHere) != std::string::npos) GTEST_SKIP() << run.out;
        EXPECT_EQ(run.exitCode, 1) << c.path << "\n" << run.out;
        EXPECT_NE(run.out.find("Could not write the screenshot " + c.path + ": " + c.reason),
                  std::string::npos)
            << run.out;
        // The listing must be exactly what was set up: no partial picture, and no "missing" folder
        // created on the way.
        EXPECT_EQ(Entries(shots.path), (std::vector<std::string>{"a folder", "old.png"})) << c.path;
        EXPECT_TRUE(Entries(shots.path / "a folder").empty());
        // The old picture keeps its content, so a failed shot must not have been written straight
        // over it.
        EXPECT_EQ(ReadText(shots.path / "old.png"), "old") << c.path;
    }
    // The device must still be a device, neither removed nor replaced by an ordinary file.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

TEST(WindowProgram, AScreenshotIsWrittenWholeOverAnOldOne) {
    TempDir data("posepass-good-shot-data");
    TempDir shots("posepass-good-shot");
    const std::filesystem::path shot = shots.path / "shot.png";
    std::ofstream(shot) << "old";
    const ProgramRun run = RunWindowProgram("--data-dir '" + data.path.string() +
                                            "' --frames 3 --width 180 --height 320 --screenshot '" +
                                            shot.string() + "'");
    if (run.out.find(kNoWindowHere) != std::string::npos) GTEST_SKIP() << run.out;
    ASSERT_EQ(run.exitCode, 0) << run.out;
    int width = 0, height = 0, channels = 0;
    // The last argument, 0, asks for the channels as stored in the file, so the 4 expected below
    // shows that the PNG itself has an alpha channel. Decoding the picture also catches one that
    // was cut short.
    stbi_uc* pixels = stbi_load(shot.c_str(), &width, &height, &channels, 0);
    ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
    stbi_image_free(pixels);
    EXPECT_EQ(width, 180);
    EXPECT_EQ(height, 320);
    EXPECT_EQ(channels, 4);
    // Nothing but the finished picture may remain, so any temporary file has to be gone.
    EXPECT_EQ(Entries(shots.path), std::vector<std::string>{"shot.png"});
}

// The window module is looked for beside the program's own file, not where it was started from
// nor through a symlink's folder; without it the window is refused and the headless run plays.
TEST(WindowProgram, TheWindowModuleIsFoundBesideTheProgramsFile) {
    TempDir data("posepass-module-data");
    TempDir elsewhere("posepass-module-elsewhere");
    const std::filesystem::path link = elsewhere.path / "linked-posepass";
    std::filesystem::create_symlink(POSEPASS_PROGRAM, link);
    const std::string arguments = "--data-dir '" + data.path.string() + "' --window --frames 2";
    // The link lies in a folder without the module and the run starts from /, so a search in
    // either place would fail. Only following the link to the real file finds it.
    const ProgramRun linked =
        RunWindowProgram(arguments, "cd /;", "SDL_VIDEODRIVER=offscreen", link.string());
    // A module that can't be loaded also ends in the no-window message, as the copy below shows.
    // Skipping on that message alone would hide the very failure this test is for, so it skips
    // only when the module was not the cause.
    if (linked.out.find(kNoWindowHere) != std::string::npos &&
        linked.out.find("Window: cannot load") == std::string::npos)
        GTEST_SKIP() << linked.out;
    EXPECT_EQ(linked.exitCode, 0) << linked.out;
    EXPECT_NE(linked.out.find("Pose Pass in a window"), std::string::npos) << linked.out;

    const std::filesystem::path copy = elsewhere.path / "posepass";
    // A real copy, unlike the link, is the program's own file in a folder of its own, so the
    // module is looked for here and is not there.
    std::filesystem::copy_file(POSEPASS_PROGRAM, copy);
    const ProgramRun alone =
        RunWindowProgram(arguments, "", "SDL_VIDEODRIVER=offscreen", copy.string());
    EXPECT_EQ(alone.exitCode, 1) << alone.out;
    EXPECT_NE(alone.out.find("Window: cannot load " +
                             (elsewhere.path / "posepass-window.so").string() + " ("),
              std::string::npos)
        << alone.out;
    EXPECT_NE(alone.out.find(kNoWindowHere), std::string::npos) << alone.out;
    const ProgramRun headless =
        RunWindowProgram("--data-dir '" + data.path.string() + "' --headless --frames 1", "",
                         "SDL_VIDEODRIVER=offscreen", copy.string());
    EXPECT_EQ(headless.exitCode, 0) << headless.out;
    // The output mixes the log with the summary, so the field is searched for as text rather than
    // parsed.
    EXPECT_NE(headless.out.find("\"frames\":1"), std::string::npos) << headless.out;
}

// Every option that only a window can give fails when no window opens (here: a copy of the
// program without its window module); the screens shown for a look once fell back to the
// headless autoplay and reported success.
TEST(WindowProgram, AWindowOnlyOptionWithNoWindowFailsAndSaysSo) {
    TempDir data("posepass-window-only-data");
    TempDir elsewhere("posepass-window-only");
    const std::filesystem::path copy = elsewhere.path / "posepass";
    std::filesystem::copy_file(POSEPASS_PROGRAM, copy);
    const std::string shot = (elsewhere.path / "shot.png").string();
    // No skip here: the copy has no module, so the missing window is the expected outcome on every
    // machine.
    for (const std::string& option :
         std::vector<std::string>{"--window", "--show settings", "--end-screen revive",
                                  "--shop open", "--press 5:0.5:0.5", "--screenshot '" + shot + "'",
                                  "--loading-screenshot '" + shot + "'", "--bench-frames 2"}) {
        SCOPED_TRACE(option);
        const ProgramRun run = RunWindowProgram("--data-dir '" + data.path.string() + "' " + option,
                                                "", "SDL_VIDEODRIVER=offscreen", copy.string());
        EXPECT_EQ(run.exitCode, 1) << run.out;
        EXPECT_NE(run.out.find(kNoWindowHere), std::string::npos) << run.out;
    }
    // Both screenshot options name this file, so one check after the loop covers them.
    EXPECT_FALSE(std::filesystem::exists(shot));
}

// A 540 x 960 window on a 400 x 300 screen once opened with most of it off the screen.
TEST(WindowProgram, AShownWindowIsFittedToTheScreen) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps)";
    TempDir data("posepass-fitted-window");
    // xvfb-run starts an X server with a 400 x 300 screen; -a picks a free display number. No SDL
    // driver is set, so SDL uses that display and not the off-screen driver.
    const ProgramRun run =
        RunWindowProgram("--data-dir '" + data.path.string() + "' --bench-frames 2", "",
                         "xvfb-run -a -s '-screen 0 400x300x24'");
    if (run.out.find(kNoWindowHere) != std::string::npos) GTEST_SKIP() << run.out;
    ASSERT_EQ(run.exitCode, 0) << run.out;
    // The height decides: 300 / 960 = 0.3125, less than 400 / 540 = 0.74 for the width. 540 x
    // 0.3125 = 168.75, cut to 168, so the shape is kept and both sides fit.
    EXPECT_NE(run.out.find("A 540 x 960 window does not fit the display's usable 400 x 300: it "
                           "opens at 168 x 300"),
              std::string::npos)
        << run.out;
    // The figures are one line of JSON among the log lines, so they are cut out from their first
    // key to the end of that line.
    const size_t figures = run.out.find("{\"width\"");
    ASSERT_NE(figures, std::string::npos) << run.out;
    const Json bench = Json::parse(run.out.substr(figures, run.out.find('\n', figures) - figures));
    EXPECT_EQ(bench["width"], 168);
    EXPECT_EQ(bench["height"], 300);
}

// A levels.json that is a folder once aborted on an uncaught read error.
TEST(HeadlessProgram, AnUnreadableLevelFileIsReportedNotACrash) {
    TempDir content("posepass-unreadable-content");
    TempDir data("posepass-unreadable-content-data");
    // A folder by this name exists, so a check for the file's presence passes and the failure
    // comes only when it is read.
    std::filesystem::create_directories(content.path / "levels.json");
    const std::string env = "POSEPASS_CONTENT_DIR='" + content.path.string() + "'";
    const ProgramRun run = RunProgram("--data-dir '" + data.path.string() + "' --frames 3", env);
    EXPECT_EQ(run.exitCode, 1);
    std::ifstream log(data.path / "posepass.log");
    // The extra parentheses around the first iterator are needed: without them the line would
    // declare a function named text.
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find((content.path / "levels.json").string()), std::string::npos) << text;
}

TEST(HeadlessProgram, BrokenLevelDataIsReportedNotACrash) {
    TempDir content("posepass-bad-content");
    TempDir data("posepass-bad-content-data");
    // Valid JSON with an empty level list, so reading and parsing succeed and the content itself
    // has to be refused.
    std::ofstream(content.path / "levels.json")
        << R"({"DefaultPose": "Simple_flip", "Levels": []})";
    const std::string env = "POSEPASS_CONTENT_DIR='" + content.path.string() + "'";
    const ProgramRun run = RunProgram("--data-dir '" + data.path.string() + "' --frames 3", env);
    EXPECT_EQ(run.exitCode, 1);
    // Even a failed run prints a summary that parses, with null where the level's object would be
    // named.
    const Json summary = Json::parse(run.out);
    EXPECT_TRUE(summary["levelObject"].is_null());
    // The reason is in the run's log file in the data folder, not only on stderr.
    std::ifstream log(data.path / "posepass.log");
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("levels.json"), std::string::npos) << text;
    EXPECT_NE(text.find("[error]"), std::string::npos) << text;
}

// One broken move in poses.json once threw every move away: the character stood still through
// every level. Now the move is named, the others load, and its levels play the stand-in's clip.
TEST(HeadlessProgram, ABrokenMoveIsNamedAndItsLevelsStillPlay) {
    TempDir content("posepass-broken-move-content");
    TempDir data("posepass-broken-move-data");
    // The rest of the content as it ships (the people beside the walls read their idles).
    for (const auto& file :
         std::filesystem::directory_iterator(ContentFile("poses.json").parent_path()))
        if (file.path().filename() != "poses.json")
            std::filesystem::copy(file.path(), content.path / file.path().filename(),
                                  std::filesystem::copy_options::recursive);
    // Read from the usual content: the changed folder is given only to the program's environment,
    // not to this process.
    auto poses = LoadJsonFile(ContentFile("poses.json"));
    ASSERT_TRUE(poses.has_value());
    (*poses)["moves"]["Flip"] = Json::array();
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the program starts.
    std::ofstream(content.path / "poses.json") << poses->dump();

    const std::string env = "POSEPASS_CONTENT_DIR='" + content.path.string() + "'";
    const ProgramRun run = RunProgram(
        "--headless --autoplay --levels 1 --seed 5 --data-dir '" + data.path.string() + "'", env);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const Json level = Json::parse(run.out.substr(0, run.out.find('\n')));
    EXPECT_EQ(level["move"], "Simple_flip");
    EXPECT_EQ(level["walls"], 3);
    EXPECT_EQ(level["result"], "won");

    std::ifstream log(data.path / "posepass.log");
    std::vector<std::string> errors;
    for (std::string line; std::getline(log, line);)
        if (line.rfind("[error]", 0) == 0) errors.push_back(line);
    // The whole list is compared, so any further error, such as one about another move, fails the
    // test. The first line gives the cause and the second what is played instead.
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "[error] Pose clips: poses.json: moves.Flip: expected a list of two or "
                          "more key poses",
                          "[error] Pose clips: poses.json: moves.Flip: no clip; the move plays "
                          "BigGap instead"}));
}

}  // namespace
}  // namespace pp
