#include "HeadlessDriver.h"

#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <iostream>

#include "DataFolder.h"
#include "WindowDriver.h"
#include "autoplay/AutoplayRun.h"
#include "content/MainScene.h"
#include "core/SingleInstance.h"
#include "game/GameManager.h"
#include "game/Level.h"
#include "game/LevelEventRecorder.h"
#include "game/LevelManager.h"
#include "gameplay/Stencil.h"
#include "platform/input/Input.h"
#include "platform/json/Json.h"
#include "platform/prefs/DataFolderLock.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "platform/sdk/LocalSdkBackend.h"
#include "platform/window/Window.h"
#include "services/PublisherSdk.h"

namespace pp {
namespace {

constexpr float kFramesPerSecond = 60;
constexpr int kTapFrame = 2;     // the start screen is up after the first frame
const Vec2 kTapPoint{540, 960};  // the middle of the reference canvas

nlohmann::ordered_json Summary(const LevelEventRecorder& recorder, int frames,
                               const std::filesystem::path& dataDir, const PrefsFileOpening& save) {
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
    summary["saving"] = save.saving;
    if (!save.saving) summary["notSavingReason"] = save.notSavingReason;
    return summary;
}

// The plain headless run: tap the start, run the frames, print the level's summary.
int RunFrames(Engine& engine, const ProgramOptions& options, std::ostream& out,
              const std::filesystem::path& dataDir, const PrefsFileOpening& save) {
    LevelEventRecorder recorder;
    engine.LoadSceneNow(kMainSceneName);
    const float dt = 1.0f / kFramesPerSecond;
    for (int frame = 0; frame < options.frames; ++frame) {
        recorder.Follow();  // a reload builds a new level manager between frames
        if (frame == kTapFrame) Input::PointerDown(kTapPoint);
        if (frame == kTapFrame + 1) Input::PointerUp(kTapPoint);
        engine.Frame(dt);
    }
    recorder.Follow();
    const auto summary = Summary(recorder, options.frames, dataDir, save);
    out << summary.dump() << std::endl;
    return summary["levelObject"].is_null() ? 1 : 0;  // the log says why
}

// The headless main job: the finger bot plays levels and each gets its line.
int RunAutoplayJob(Engine& engine, const ProgramOptions& options, std::ostream& out,
                   const PrefsFileOpening& save) {
    AutoplayOptions autoplay;
    autoplay.levels = options.levels;
    autoplay.skill = options.skill;
    autoplay.seed = options.seed ? static_cast<uint32_t>(*options.seed)
                                 : static_cast<uint32_t>(std::time(nullptr));
    autoplay.progress = isatty(STDERR_FILENO) != 0;
    if (!save.saving)
        std::cerr << "posepass: progress will not be saved in this run (" << save.notSavingReason
                  << ")\n";
    const AutoplayTotals totals = RunAutoplay(engine, autoplay, out, std::cerr);
    return totals.played > 0 && totals.timeouts < totals.played ? 0 : 1;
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
    PublisherSdk::Install<LocalSdkBackend>(LocalSdkBackend::OptionsForDataDir(dataDir));

    int exitCode = 0;
    {
        Engine engine;
        PrepareEngine(engine);
        RegisterMainScene(engine);
        if (options.autoplay)
            exitCode = RunAutoplayJob(engine, options, out, save);
        else
            exitCode = RunFrames(engine, options, out, dataDir, save);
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
    const bool wantsWindow =
        options->window || !options->screenshot.empty() || options->benchFrames.has_value();
    // The finger bot plays headless unless a window is asked for.
    if (!options->headless && (wantsWindow || (Window::DisplayNamed() && !options->autoplay))) {
        const int code = RunWindow(*options, std::cout);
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
