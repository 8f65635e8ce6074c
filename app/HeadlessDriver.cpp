#include "HeadlessDriver.h"
#include "WindowDriver.h"

#include <charconv>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "content/MainScene.h"
#include "core/GameManager.h"
#include "core/Level.h"
#include "core/LevelEventRecorder.h"
#include "core/LevelManager.h"
#include "core/SingleInstance.h"
#include "gameplay/Stencil.h"
#include "platform/input/Input.h"
#include "platform/json/Json.h"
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

bool ParseCount(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end && out >= 0;
}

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
    return summary;
}

}  // namespace

void PrintUsage(std::ostream& out) {
    out << "Usage: posepass [--window | --headless] [--data-dir DIR] [--frames N]\n"
           "                [--screenshot FILE] [--bench-frames N]\n"
           "\n"
           "With a display, opens the game's window. Without one (or with --headless) plays one\n"
           "level without a window: taps the start screen, runs N frames at 60 frames per second\n"
           "of game time and prints a one-line JSON summary of the level.\n"
           "\n"
           "  --window          open the window (an error when none can open)\n"
           "  --headless        run without a window\n"
           "  --screenshot FILE in the window, write a PNG of frame N (see --frames) and quit\n"
           "  --bench-frames N  in the window, time N empty frames and N frames of a running\n"
           "                    level and print the figures as JSON\n"
           "  --data-dir DIR    where the save (prefs.db) and the SDK files live\n"
           "                    (default: $POSEPASS_DATA_DIR, else $XDG_DATA_HOME/posepass)\n"
           "  --frames N        frames to run after loading the level (default 600; in the\n"
           "                    window: run N frames of 1/60 s and quit)\n"
           "  --help            show this text\n";
}

std::optional<ProgramOptions> ParseProgramOptions(const std::vector<std::string>& args,
                                                  std::string& error) {
    ProgramOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string value;
        bool hasInlineValue = false;
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasInlineValue = true;
        }
        auto takeValue = [&](const char* what) -> bool {
            if (hasInlineValue) return true;
            if (i + 1 >= args.size()) {
                error = arg + " needs " + what;
                return false;
            }
            value = args[++i];
            return true;
        };
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--window") {
            options.window = true;
        } else if (arg == "--screenshot") {
            if (!takeValue("a file name")) return std::nullopt;
            if (value.empty()) {
                error = "--screenshot needs a file name";
                return std::nullopt;
            }
            options.screenshot = value;
        } else if (arg == "--bench-frames") {
            if (!takeValue("a number of frames")) return std::nullopt;
            if (!ParseCount(value, options.benchFrames) || options.benchFrames == 0) {
                error = "--bench-frames needs a whole number of frames, 1 or more (got \"" + value +
                        "\")";
                return std::nullopt;
            }
        } else if (arg == "--data-dir") {
            if (!takeValue("a folder")) return std::nullopt;
            if (value.empty()) {
                error = "--data-dir needs a folder";
                return std::nullopt;
            }
            options.dataDir = value;
        } else if (arg == "--frames") {
            if (!takeValue("a number of frames")) return std::nullopt;
            if (!ParseCount(value, options.frames)) {
                error =
                    "--frames needs a whole number of frames, 0 or more (got \"" + value + "\")";
                return std::nullopt;
            }
            options.framesGiven = true;
        } else {
            error = "unknown argument \"" + args[i] + "\"";
            return std::nullopt;
        }
        if (hasInlineValue && arg != "--data-dir" && arg != "--frames" && arg != "--screenshot" &&
            arg != "--bench-frames") {
            error = arg + " takes no value";
            return std::nullopt;
        }
    }
    if (options.headless &&
        (options.window || !options.screenshot.empty() || options.benchFrames)) {
        error = "--headless cannot take a screenshot or open a window";
        return std::nullopt;
    }
    if (!options.screenshot.empty() && !options.framesGiven) options.frames = 30;
    if (!options.screenshot.empty()) options.framesGiven = true;
    return options;
}

int RunHeadless(const ProgramOptions& options, std::ostream& out) {
    const std::filesystem::path dataDir = ResolveDataDir(options.dataDir);
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        Log::Error("Cannot create the data folder {}: {}", dataDir.string(), ec.message());
        return 1;
    }
    // This run's log beside the save; the run before it stays readable one name over.
    const std::filesystem::path logFile = dataDir / "posepass.log";
    std::filesystem::rename(logFile, dataDir / "posepass.previous.log", ec);
    Log::SetFile(logFile);
    Log::SetStderrLevel(LogLevel::Warning);  // the terminal shows the summary; the file gets all
    Log::Info("Pose Pass headless run: save {}, {} frames", (dataDir / "prefs.db").string(),
              options.frames);
    Prefs::Install(PrefsStore::OpenFile(dataDir / "prefs.db"));
    PublisherSdk::Install<LocalSdkBackend>(LocalSdkBackend::OptionsForDataDir(dataDir));

    int exitCode = 0;
    {
        Engine engine;
        PrepareEngine(engine);
        RegisterMainScene(engine);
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

        const auto summary = Summary(recorder, options.frames, dataDir);
        out << summary.dump() << std::endl;
        if (summary["levelObject"].is_null()) exitCode = 1;  // the log says why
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
        std::cerr << "posepass: " << error << "\n\n";
        PrintUsage(std::cerr);
        return 2;
    }
    if (options->help) {
        PrintUsage(std::cout);
        return 0;
    }
    const bool wantsWindow =
        options->window || !options->screenshot.empty() || options->benchFrames;
    if (!options->headless && (wantsWindow || Window::DisplayNamed())) {
        const int code = RunWindow(*options, std::cout);
        if (code != kNoWindow) return code;
        if (wantsWindow) {
            std::cerr << "posepass: no window could be opened (see the log)\n";
            return 1;
        }
    }
    return RunHeadless(*options, std::cout);
}

}  // namespace pp
