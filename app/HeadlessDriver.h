#pragma once
// The program's command line and its headless run: loads "MainScene" with the file preference
// store and the local publisher SDK, taps the start, runs a number of frames on the virtual clock
// and prints a one-line JSON summary of the level.

#include <iosfwd>

#include "ProgramOptions.h"

namespace pp {

// Exit codes besides 0 (success), 1 (the run failed; the log says why) and 2 (bad arguments).
inline constexpr int kExitSaveInUse = 3;  // another copy of the game holds the data folder

// Runs one headless session and writes the summary line to `out`. Returns the exit code.
int RunHeadless(const ProgramOptions& options, std::ostream& out);

// main(): parse, then help (0), a usage error (2) or the run.
int RunProgram(int argc, char** argv);

}  // namespace pp
