#pragma once
// The program's command line and its headless run: loads "MainScene" with the file preference
// store and the local publisher SDK, taps the start, runs a number of frames on the virtual clock
// and prints a one-line JSON summary of the level.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace pp {

struct ProgramOptions {
    bool headless = false;  // --headless: never a window
    bool window = false;    // --window: a window or an error, never the headless fallback
    bool help = false;
    std::string dataDir;  // empty: the default data folder
    int frames = 600;
    bool framesGiven = false;
    std::string screenshot;  // --screenshot FILE: a PNG of the last of the frames
    int benchFrames = 0;     // --bench-frames N: frame figures as JSON
};

// Parses the arguments after the program name. nullopt with `error` set on a bad argument.
std::optional<ProgramOptions> ParseProgramOptions(const std::vector<std::string>& args,
                                                  std::string& error);
void PrintUsage(std::ostream& out);

// Runs one headless session and writes the summary line to `out`. Returns the exit code.
int RunHeadless(const ProgramOptions& options, std::ostream& out);

// main(): parse, then help (0), a usage error (2) or the run.
int RunProgram(int argc, char** argv);

}  // namespace pp
