#include "WindowDriver.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <future>
#include <iostream>
#include <thread>
#include <vector>

#include "DataFolder.h"
#include "EndScreenShowcase.h"
#include "HeadlessDriver.h"
#include "PanelShowcase.h"
#include "ProgramOptions.h"
#include "ShopShowcase.h"
#include "StopSignals.h"
#include "autoplay/AutoplayRun.h"
#include "content/LoadingScene.h"
#include "content/MainScene.h"
#include "platform/audio/AudioOutput.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/QualitySettings.h"
#include "platform/haptics/SdlHapticDevice.h"
#include "platform/input/Input.h"
#include "platform/json/Json.h"
#include "platform/prefs/DataFolderLock.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/PngFile.h"
#include "platform/render/gl/GlDeviceMemory.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "platform/sdk/LocalSdkBackend.h"
#include "platform/window/Window.h"
#include "services/PublisherSdk.h"
#include "ui/LoadingBar.h"
#include "ui/SaveNotice.h"

namespace pp {
namespace {

using Clock = std::chrono::steady_clock;
// Taken while the program loads, before main(): the cold start counts from here.
const Clock::time_point kProgramStart = Clock::now();

constexpr float kStep = 1.0f / 60.0f;
constexpr float kLongestFrame = 0.1f;  // a stall (a dragged window) is not replayed as a jump
constexpr int kTapFrame = 2;           // the frame figures start the run like the headless one

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double PeakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

double Average(const std::vector<double>& ms) {
    double sum = 0;
    for (double v : ms)
        sum += v;
    return ms.empty() ? 0 : sum / static_cast<double>(ms.size());
}

nlohmann::ordered_json FrameStats(std::vector<double> ms) {
    if (ms.empty()) return nullptr;
    const double average = Average(ms);
    std::sort(ms.begin(), ms.end());
    const size_t p99 = std::min(ms.size() - 1, static_cast<size_t>(ms.size() * 0.99));
    return {
        {"frames", ms.size()}, {"averageMs", average}, {"p99Ms", ms[p99]}, {"maxMs", ms.back()}};
}

// The save, the log and the SDK for this run, torn down in reverse order.
struct ProgramServicesScope {
    ProgramServicesScope(const std::filesystem::path& dataDir, bool folderLocked,
                         const SdkPolicy& sdkPolicy) {
        StartRunLog(dataDir);
        PrefsFileOptions saveOptions;
        saveOptions.exclusive = folderLocked;
        PrefsFileOpening save = OpenPrefsFile(dataDir / "prefs.db", saveOptions);
        if (!save.saving)
            Log::Warning("Progress will not be saved in this run: {}", save.notSavingReason);
        Prefs::Install(std::move(save.store));
        PublisherSdk::Install<LocalSdkBackend>(
            LocalSdkBackend::OptionsForDataDir(dataDir, sdkPolicy));
        // Sound and rumble where the machine has them; silent (one warning) where it has none.
        Audio::Install(OpenAudioOutput());
        Haptics::Install(OpenHapticOutput());
    }
    ~ProgramServicesScope() {
        Audio::Install(nullptr);  // before the window and SDL go
        Haptics::Install(nullptr);
        PublisherSdk::SetBackend(nullptr);
        Prefs::Install(PrefsStore::OpenInMemory());
        Log::SetFile({});
    }
};

}  // namespace

int RunWindow(const ProgramOptions& options, std::ostream& out) {
    const bool counted = options.frames >= 0 && options.framesGiven;
    const int benchFrames = options.benchFrames.value_or(0);
    const bool bench = benchFrames > 0;
    WindowOptions windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    windowOptions.hidden = !options.screenshot.empty() && !bench;
    windowOptions.vsync = !bench;  // the figures measure the frame, not the display's pace
    std::string error;
    std::unique_ptr<Window> window = Window::Open(windowOptions, error);
    if (!window) {
        Log::Warning("No window: {}", error);
        return kNoWindow;
    }
    const double windowMs = Ms(Clock::now() - kProgramStart);
    // The renderer compiles its programs on a thread of its own while this one claims the data
    // folder, opens the save and the sound and builds the scene (none of which touches GL):
    // software GL spends tens of milliseconds turning them into machine code. The context goes
    // back to this thread before the first frame.
    window->ReleaseCurrent();
    double rendererMs = 0;
    // What the driver tells of the graphics memory comes first, for the device's rating.
    std::promise<void> figuresTold;
    std::future<void> figuresKnown = figuresTold.get_future();
    std::future<std::unique_ptr<GlRenderer>> building =
        std::async(std::launch::async, [&window, &rendererMs, &figuresTold, es = window->es()] {
            std::string why;
            std::unique_ptr<GlRenderer> made;
            if (!window->MakeCurrent(why)) {
                Log::Error("The GL context cannot draw the game: {}", why);
                figuresTold.set_value();
                return made;
            }
            std::string source;
            const int graphicsMb = QueryGraphicsMemoryMb(window->driver() == "x11", source);
            if (graphicsMb > 0) Device::ReportGraphicsMemory(graphicsMb, source);
            figuresTold.set_value();
            made = GlRenderer::Create(es, why);
            if (!made) Log::Error("The GL context cannot draw the game: {}", why);
            rendererMs = Ms(Clock::now() - kProgramStart);
            window->ReleaseCurrent();
            return made;
        });
    std::unique_ptr<GlRenderer> renderer;
    // Waits for the renderer and takes the context back; false when there is none.
    auto takeRenderer = [&] {
        if (building.valid()) {
            renderer = building.get();
            std::string why;
            if (!window->MakeCurrent(why)) {
                Log::Error("The GL context cannot draw the game: {}", why);
                renderer.reset();
            }
        }
        return renderer != nullptr;
    };
    // On every way out the context comes back first, so the renderer is freed where it is
    // current.
    struct TakeBack {
        decltype(takeRenderer)& take;
        ~TakeBack() { take(); }
    } takeBack{takeRenderer};

    int claimExit = 0;
    std::optional<ClaimedDataFolder> folder = ClaimDataFolder(options.dataDir, claimExit);
    if (!folder) return claimExit;
    const std::filesystem::path& dataDir = folder->path;
    const DataFolderLock& lock = folder->lock;
    ProgramServicesScope services(dataDir, lock.held(), options.sdk.value_or(SdkPolicy{}));

    int exitCode = 0;
    {
        Engine engine;
        PrepareEngine(engine);
        RegisterMainScene(engine);
        RegisterLoadingScene(engine);
        // Frames before the renderer is ready are run but not drawn.
        // A loading frame is shown as soon as it is drawn, before its end-of-frame work (where
        // the main scene is built), so the bar is on screen while the scene is made.
        bool presentOnDraw = false;
        double firstPresentedMs = 0;
        engine.AddHook(FrameStage::Render, [&](float dt) {
            if (!renderer) return;
            renderer->RenderFrame(engine, window->drawableWidth(), window->drawableHeight(), dt);
            if (!presentOnDraw) return;
            if (bench) renderer->Finish();
            window->Swap();
            if (firstPresentedMs == 0) firstPresentedMs = Ms(Clock::now() - kProgramStart);
        });
        // The program starts in the loading scene, which loads the main scene behind its bar.
        engine.LoadSceneNow(kLoadingSceneName);
        CreateSaveNotice(engine);
        const double sceneMs = Ms(Clock::now() - kProgramStart);
        figuresKnown.wait();
        // --autoplay in the window: the finger bot plays, through the same input queue.
        std::unique_ptr<AutoplaySession> autoplay;
        if (options.autoplay) {
            AutoplayOptions a;
            a.levels = options.levels;
            a.skill = options.skill;
            a.seed = options.seed ? static_cast<uint32_t>(*options.seed) : 1u;
            a.maxLevelSeconds = static_cast<float>(options.levelTimeout);
            autoplay = std::make_unique<AutoplaySession>(a, out, std::cerr);
        }

        std::optional<EndScreenShowcase> showcase;
        if (!options.endScreen.empty()) showcase.emplace(options.endScreen);
        std::optional<PanelShowcase> panelShowcase;
        if (!options.show.empty()) panelShowcase.emplace(options.show);
        std::optional<ShopShowcase> shopShowcase;
        if (!options.shop.empty()) shopShowcase.emplace(options.shop);

        std::vector<double> emptyMs, levelMs, quadMs, loadingMs;
        const int frameLimit = bench ? benchFrames : counted ? options.frames : -1;
        const bool fixedClock = frameLimit >= 0;
        double coldStartMs = 0, loadingFirstFrameMs = 0;
        auto last = Clock::now();
        auto nextTick = last;
        // Without display pacing (a virtual X server), or below the display's rate (a tier's
        // 30 frames a second), the loop keeps the tier's pace itself.
        auto pace = [&] {
            const int rate = QualitySettings::TargetFrameRate();
            if (fixedClock || (window->vsync() && rate >= 60)) return;
            nextTick += std::chrono::microseconds(1000000 / std::max(1, rate));
            const auto now = Clock::now();
            if (nextTick < now - std::chrono::milliseconds(50)) nextTick = now;
            std::this_thread::sleep_until(nextTick);
        };
        auto frameSeconds = [&](Clock::time_point t0) {
            if (fixedClock) return kStep;
            const float dt =
                std::min(std::chrono::duration<float>(t0 - last).count(), kLongestFrame);
            last = t0;
            return dt;
        };

        // The loading scene's frames are drawn but not counted: --frames and the figures start
        // with the main scene. A loading screenshot is taken once the bar is half full.
        // While the renderer still compiles on its thread, the loading scene's frames run
        // undrawn, so the main scene is built meanwhile, as the program did before it had a
        // loading scene.
        bool loadingCaptured = options.loadingScreenshot.empty();
        bool loadingCaptureAsked = false;
        constexpr int kMaxLoadingFrames = 1200;
        int undrawnFrames = 0;
        auto rendererReady = [&] {
            return renderer || (building.valid() && building.wait_for(std::chrono::seconds(0)) ==
                                                        std::future_status::ready);
        };
        while (LoadingScreenUp(engine) && StopSignal() == 0 &&
               static_cast<int>(loadingMs.size()) < kMaxLoadingFrames) {
            const auto t0 = Clock::now();
            if (!window->PumpEvents()) break;
            if (!renderer && rendererReady() && !takeRenderer()) return kNoWindow;
            if (!renderer) {
                const float dt = frameSeconds(t0);
                if (autoplay) autoplay->BeforeFrame(dt);
                engine.Frame(dt);
                if (autoplay) autoplay->AfterFrame(dt);
                ++undrawnFrames;
                continue;
            }
            if (!loadingCaptured && !loadingCaptureAsked) {
                GameObject* bar = engine.Find("LoadingBar");
                LoadingBar* loading = bar ? bar->GetComponent<LoadingBar>() : nullptr;
                if (loading && bar->activeInHierarchy() && loading->fill() >= 0.5f) {
                    renderer->RequestCapture();
                    loadingCaptureAsked = true;
                }
            }
            const float dt = frameSeconds(t0);
            if (autoplay) autoplay->BeforeFrame(dt);
            presentOnDraw = true;
            engine.Frame(dt);
            presentOnDraw = false;
            if (autoplay) autoplay->AfterFrame(dt);
            if (loadingMs.empty()) loadingFirstFrameMs = firstPresentedMs;
            loadingMs.push_back(Ms(Clock::now() - t0));
            if (loadingCaptureAsked && !loadingCaptured) {
                loadingCaptured = true;
                std::vector<uint8_t> pixels;
                int w = 0, h = 0;
                std::string why = "the frame was not captured";
                if (!renderer->TakeCapture(pixels, w, h) ||
                    !WritePng(options.loadingScreenshot, w, h, pixels, why)) {
                    Log::Error("Could not write the screenshot {}: {}", options.loadingScreenshot,
                               why);
                    exitCode = 1;
                }
            }
            pace();
        }
        if (!renderer && !takeRenderer()) return kNoWindow;
        Log::Info("Pose Pass in a window ({} video, {}), save {}", window->driver(),
                  renderer->description(), (dataDir / "prefs.db").string());
        if (!loadingCaptured) {
            Log::Error(
                "No loading screenshot: the loading screen showed no bar (the remote "
                "switch DynamicLoading is off)");
            exitCode = 1;
        }

        int frame = 0;
        for (; (frameLimit < 0 || frame < frameLimit) && StopSignal() == 0; ++frame) {
            const auto t0 = Clock::now();
            if (!window->PumpEvents()) break;
            if (bench && frame == kTapFrame) Input::PointerDown({540, 960});
            if (bench && frame == kTapFrame + 1) Input::PointerUp({540, 960});
            const bool lastFrame = frameLimit >= 0 && frame == frameLimit - 1;
            if (lastFrame && !options.screenshot.empty()) renderer->RequestCapture();
            const float dt = frameSeconds(t0);
            if (autoplay) autoplay->BeforeFrame(dt);
            if (showcase) showcase->BeforeFrame(frame);
            if (panelShowcase) panelShowcase->BeforeFrame(frame);
            for (const ProgramOptions::Press& press : options.presses) {
                const Vec2 at{press.x * static_cast<float>(Input::screenWidth()),
                              press.y * static_cast<float>(Input::screenHeight())};
                if (frame == press.frame) Input::PointerDown(at);
                if (frame == press.frame + 1) Input::PointerUp(at);
            }
            if (shopShowcase) shopShowcase->BeforeFrame(frame);
            engine.Frame(dt);
            window->Swap();
            if (autoplay && !autoplay->AfterFrame(dt) && frameLimit < 0) break;
            if (bench) renderer->Finish();
            if (frame == 0) coldStartMs = Ms(Clock::now() - kProgramStart);
            if (bench) {
                levelMs.push_back(Ms(Clock::now() - t0));
                // The quad baseline in turn with the level, so a busy machine weighs on both.
                const auto q0 = Clock::now();
                renderer->RenderQuadFrame(window->drawableWidth(), window->drawableHeight());
                window->Swap();
                renderer->Finish();
                quadMs.push_back(Ms(Clock::now() - q0));
            }
            pace();
        }

        if (StopSignal() != 0) {
            // A stop asked for by a signal: the frame it came in was finished; nothing else
            // (screenshot, figures) is taken from a run cut short.
            if (autoplay) {
                autoplay->Stop(StopSignalName());
                autoplay->PrintTotals();
                LogStop(fmt::format("after {} levels", autoplay->totals().played));
            } else {
                Prefs::Flush();
                LogStop(fmt::format("after frame {}", frame));
            }
            return StopExitCode();
        }
        if (autoplay) {
            autoplay->PrintTotals();
            for (const std::string& failure :
                 AutoplayFailures(autoplay->totals(), autoplay->options())) {
                Log::Error("Autoplay: {}", failure);
                exitCode = 1;
            }
        } else if (!Prefs::Flush()) {
            Log::Error("The progress of this run was not saved: {}",
                       Prefs::Store().NotSavingReason());
        }
        if (bench) {
            // The baseline, after the level so the cold start above is not delayed by it.
            emptyMs.reserve(static_cast<size_t>(benchFrames));
            for (int i = 0; i < benchFrames; ++i) {
                const auto t0 = Clock::now();
                window->PumpEvents();
                renderer->RenderEmptyFrame(window->drawableWidth(), window->drawableHeight());
                window->Swap();
                renderer->Finish();
                emptyMs.push_back(Ms(Clock::now() - t0));
            }
        }

        if (!options.screenshot.empty()) {
            std::vector<uint8_t> pixels;
            int w = 0, h = 0;
            std::string why = "the frame was not captured";
            if (!renderer->TakeCapture(pixels, w, h) ||
                !WritePng(options.screenshot, w, h, pixels, why)) {
                Log::Error("Could not write the screenshot {}: {}", options.screenshot, why);
                exitCode = 1;
            } else {
                Log::Info("Screenshot {} ({} x {})", options.screenshot, w, h);
            }
        }
        if (bench) {
            nlohmann::ordered_json figures = {
                {"width", window->drawableWidth()},
                {"height", window->drawableHeight()},
                {"video", window->driver()},
                {"gl", renderer->description()},
                {"emptyFrame", FrameStats(emptyMs)},
                {"quadFrame", FrameStats(quadMs)},
                {"levelFrame", FrameStats(levelMs)},
                {"levelOverQuad", Average(levelMs) / std::max(Average(quadMs), 1e-9)},
                {"coldStart",
                 {{"windowOpenMs", windowMs},
                  {"rendererReadyMs", rendererMs},
                  {"sceneLoadedMs", sceneMs},
                  {"loadingFirstFrameMs", loadingFirstFrameMs},
                  {"firstFrameMs", coldStartMs}}},
                {"loadingFrame", FrameStats(loadingMs)},
                {"loadingFramesUndrawn", undrawnFrames},
                {"quality",
                 {{"preset", QualitySettings::QualityLevel()},
                  {"targetFrameRate", QualitySettings::TargetFrameRate()},
                  {"fixedStep", QualitySettings::FixedStep()}}},
                {"peakRssMb", PeakRssMb()},
                {"drawCallsLastFrame", renderer->counters().drawCalls},
                {"glObjectsCreated", renderer->counters().objectsCreated},
            };
            out << figures.dump() << std::endl;
        }
    }
    return exitCode;
}

}  // namespace pp
