#pragma once
// The program's command line: every option the game takes, parsed and checked in one place.
// Options no code acts on yet are still parsed and kept, so scripts can rely on them now.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/locale/SystemLanguage.h"
#include "platform/sdk/SdkPolicy.h"

namespace pp {

struct ProgramOptions {
    bool help = false;
    bool headless = false;             // --headless: never a window
    bool window = false;               // --window: a window or an error, never the headless run
    std::string dataDir;               // empty: the default data folder
    int frames = 600;                  // frames to run after loading the level
    bool framesGiven = false;          // --frames was given (the window then stops after them)
    bool autoplay = false;             // the finger bot plays
    int levels = 10;                   // levels to play with --autoplay
    float skill = 1;                   // the finger bot's skill, 0 (hopeless) to 1 (flawless)
    int levelTimeout = 180;            // --autoplay: seconds of play before a level times out
    std::optional<std::int32_t> seed;  // the finger bot's generator; absent: from the clock
    std::string screenshot;            // a PNG of the last frame; empty: none
    std::string loadingScreenshot;     // a PNG of the loading screen, its bar half full
    std::string endScreen;  // "multiplier", "revive" or "bonus": the level ends into that offer
    std::string show;  // "settings", "confirm" or "debug-overlay": opened over the start screen
    std::string shop;  // "open" or "buy": the shop is opened (and a random item bought)
    std::optional<int> benchFrames;  // time this many frames and report the frame times
    // --press: a finger's tap at a fraction of the window (x across, y down) before frame
    // `frame`, lifted a frame later, to reach a screen for a screenshot.
    struct Press {
        int frame = 0;
        float x = 0, y = 0;
    };
    std::vector<Press> presses;
    // --sdk: what the simulated SDK answers about rewarded videos; absent: ready, watched.
    std::optional<SdkPolicy> sdk;
    // --report: the balancing report's page; the runs below each play from a fresh save.
    std::string report;
    int seeds = 1;  // --seeds: runs of the report, bot seeds seed, seed + 1, ...
    bool seedsGiven = false;
    std::optional<int> jobs;  // --jobs: runs played at once; absent: one per processor
    // --lang: the texts and fonts of this language instead of the system's (screenshots, tests).
    std::optional<SystemLanguage> language;
    int width = 540;  // window size in pixels
    int height = 960;
};

// Whether the options ask for what only a window gives (a window, a picture, frame times, a
// screen shown for a look); without one such a run is a failure, not a headless run.
bool WantsWindow(const ProgramOptions& options);

// Parses the arguments after the program name. nullopt with `error` set to a one-line reason
// on a bad argument.
std::optional<ProgramOptions> ParseProgramOptions(const std::vector<std::string>& args,
                                                  std::string& error);
void PrintUsage(std::ostream& out);

}  // namespace pp
