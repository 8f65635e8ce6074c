#include "HeadlessDriver.h"

#include <unistd.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>

#include "DataFolder.h"
#include "ReportCommand.h"
#include "StopSignals.h"
#include "WindowDriver.h"
#include "WindowModule.h"
#include "autoplay/AutoplayRun.h"
#include "content/LoadingScene.h"
#include "content/MainScene.h"
#include "core/SingleInstance.h"
#include "game/GameManager.h"
#include "game/Level.h"
#include "game/LevelEventRecorder.h"
#include "game/LevelManager.h"
#include "gameplay/BonusPlayerMask.h"
#include "gameplay/Stencil.h"
#include "platform/input/Input.h"
#include "platform/json/Json.h"
#include "platform/locale/SystemLanguage.h"
#include "platform/prefs/DataFolderLock.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "platform/scene/Time.h"
#include "platform/sdk/LocalSdkBackend.h"
#include "platform/window/Window.h"
#include "services/PublisherSdk.h"

namespace pp {
namespace {

constexpr float kFramesPerSecond = 60;
constexpr int kTapFrame = 2;     // the start screen is up after the first frame
const Vec2 kTapPoint{540, 960};  // the middle of the reference canvas

nlohmann::ordered_json Summary(const LevelEventRecorder& recorder, int frames,
                               const std::filesystem::path& dataDir) {
    nlohmann::ordered_json summary = nlohmann::ordered_json::object();
    GameManager* gm = SingleInstance<GameManager>::Get();
    LevelManager* lm = gm ? gm->LevelManager() : nullptr;
    Level* level = Level::Instance();
    using J = nlohmann::ordered_json;
    summary["level"] = lm ? J(lm->CurrentLevel()) : J(nullptr);
    summary["levelObject"] = level ? J(level->gameObject()->name()) : J(nullptr);
    summary["pose"] = level ? J(PlayerModeUtils::ModeName(level->playerMode)) : J(nullptr);
    summary["isBonusLevel"] = level ? J(level->isBonusLevel) : J(nullptr);
    J names = J::array();
    if (level)
        for (const Stencil* wall : level->Stencils())
            names.push_back(wall ? wall->gameObject()->name() : "");
    summary["walls"] = {{"count", names.size()}, {"names", names}};
    summary["levelStarted"] = lm ? lm->IsLevelStarted() : false;
    summary["timeSinceLevelStarted"] = lm ? lm->TimeSinceLevelStarted() : 0.0f;

    J events = J::array();
    for (const auto& [name, count] : recorder.Counts())
        events.push_back({{"event", name}, {"count", count}});
    summary["events"] = events;
    summary["eventOrder"] = recorder.events();
    summary["frames"] = frames;
    summary["dataDir"] = dataDir.string();
    const PrefsStore& save = Prefs::Store();
    summary["saving"] = save.Saving();
    if (!save.Saving()) summary["notSavingReason"] = save.NotSavingReason();
    if (StopSignal() != 0) summary["stoppedBy"] = StopSignalName();
    return summary;
}

// The plain headless run: tap the start, run the frames, print the level's summary.
int RunFrames(Engine& engine, const ProgramOptions& options, std::ostream& out,
              const std::filesystem::path& dataDir) {
    LevelEventRecorder recorder;
    const float dt = 1.0f / kFramesPerSecond;
    // Through the loading scene, as the game starts; its frames are not the run's.
    RunLoadingScene(engine, dt, [&] { recorder.Follow(); });
    int frames = 0;
    while (frames < options.frames) {
        recorder.Follow();  // a reload builds a new level manager between frames
        if (frames == kTapFrame) Input::PointerDown(kTapPoint);
        if (frames == kTapFrame + 1) Input::PointerUp(kTapPoint);
        engine.Frame(dt);
        ++frames;
        if (StopSignal() != 0) break;
    }
    recorder.Follow();
    const bool saved = Prefs::Flush();
    const auto summary = Summary(recorder, frames, dataDir);
    out << summary.dump() << std::endl;
    if (StopSignal() != 0) {
        LogStop(fmt::format("after frame {} of {}", frames, options.frames));
        return StopExitCode();
    }
    if (summary["levelObject"].is_null()) return 1;  // the log says why
    if (!saved) {
        Log::Error("The progress this run reported was not saved: {}",
                   Prefs::Store().NotSavingReason());
        return 1;
    }
    return 0;
}

// The headless main job: the finger bot plays levels and each gets its line.
int RunAutoplayJob(Engine& engine, const ProgramOptions& options, std::ostream& out,
                   const PrefsFileOpening& save) {
    AutoplayOptions autoplay;
    autoplay.levels = options.levels;
    autoplay.skill = options.skill;
    autoplay.seed = options.seed ? static_cast<uint32_t>(*options.seed)
                                 : static_cast<uint32_t>(std::time(nullptr));
    // The gates draw their poses from a clock's milliseconds; with a seed asked for, that is
    // the run's own clock of game frames, so the same seed plays the same run again.
    if (options.seed)
        BonusPlayerMask::millisecondClock = [] {
            return static_cast<int>(std::fmod(Time::realtimeSinceStartup() * 1000.0, 1000.0));
        };
    autoplay.maxLevelSeconds = static_cast<float>(options.levelTimeout);
    autoplay.progress = isatty(STDERR_FILENO) != 0;
    autoplay.throughLoadingScene = true;
    autoplay.stopRequested = [] { return StopSignalName(); };
    if (!save.saving)
        std::cerr << "posepass: progress will not be saved in this run (" << save.notSavingReason
                  << ")\n";
    const AutoplayTotals totals = RunAutoplay(engine, autoplay, out, std::cerr);
    if (StopSignal() != 0) {
        LogStop(fmt::format("after {} of {} levels", totals.played, options.levels));
        return StopExitCode();
    }
    const std::vector<std::string> failures = AutoplayFailures(totals, autoplay);
    for (const std::string& failure : failures)
        Log::Error("Autoplay: {}", failure);
    return failures.empty() ? 0 : 1;
}

}  // namespace

int RunHeadless(const ProgramOptions& options, std::ostream& out) {
    // One copy of the game per data folder: a second one stops before touching anything.
    int claimExit = 0;
    std::optional<ClaimedDataFolder> folder = ClaimDataFolder(options.dataDir, claimExit);
    if (!folder) return claimExit;
    const std::filesystem::path& dataDir = folder->path;
    const DataFolderLock& lock = folder->lock;
    StartRunLog(dataDir);
    Log::SetStderrLevel(LogLevel::Warning);  // the terminal shows the summary; the file gets all
    Log::Info("Pose Pass headless run: save {}, {} frames", (dataDir / "prefs.db").string(),
              options.frames);
    if (!lock.held()) Log::Warning("Data folder not locked: {}", lock.reason());
    PrefsFileOptions saveOptions;
    saveOptions.exclusive = lock.held();
    PrefsFileOpening save = OpenPrefsFile(dataDir / "prefs.db", saveOptions);
    Prefs::Install(std::move(save.store));
    PublisherSdk::Install<LocalSdkBackend>(
        LocalSdkBackend::OptionsForDataDir(dataDir, options.sdk.value_or(SdkPolicy{})));

    int exitCode = 0;
    {
        auto engine = std::make_unique<Engine>();
        PrepareEngine(*engine);
        RegisterMainScene(*engine);
        // The device is rated (and logged) but its tier not applied: a headless run plays at
        // the game's own step, whatever the machine, so its results replay anywhere.
        RegisterLoadingScene(*engine, LoadingSceneOptions{.applyQuality = false});
        if (options.autoplay)
            exitCode = RunAutoplayJob(*engine, options, out, save);
        else
            exitCode = RunFrames(*engine, options, out, dataDir);
        // The scene is left standing: the program ends here, and taking its thousands of
        // objects down one by one (a tenth of a one-frame run) would change nothing anyone
        // sees; nothing of the game keeps state on the way down. Kept reachable, so a leak
        // checker does not count it.
        static Engine* const leftStanding = engine.release();
        (void)leftStanding;
    }
    PublisherSdk::SetBackend(nullptr);
    Prefs::Install(PrefsStore::OpenInMemory());
    Log::SetFile({});
    return exitCode;
}

int RunProgram(int argc, char** argv) {
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::string error;
    auto options = ParseProgramOptions(args, error);
    if (!options) {
        std::cerr << "posepass: " << error << "\nRun 'posepass --help' to see the options.\n";
        return 2;
    }
    if (options->help) {
        PrintUsage(std::cout);
        return 0;
    }
    // Before anything shows a text; the window module shares this process's setting.
    if (options->language) OverrideDeviceLanguage(*options->language);
    CatchStopSignals();
    if (!options->report.empty()) return RunReportCommand(*options, std::cout);
    const bool wantsWindow = WantsWindow(*options);
    // The finger bot plays headless unless a window is asked for.
    if (!options->headless && (wantsWindow || (Window::DisplayNamed() && !options->autoplay))) {
        const int code = RunWindowModule(*options, std::cout);
        if (code != kNoWindow) return code;
        if (wantsWindow) {
            std::cerr << "posepass: no window could be opened (see the log)\n";
            return 1;
        }
    }
    // Without a screen the program's main job is the autoplay, unless a plain headless run (a
    // number of frames) was asked for.
    ProgramOptions run = *options;
    if (!run.headless && !run.framesGiven) run.autoplay = true;
    return RunHeadless(run, std::cout);
}

}  // namespace pp
