#pragma once
// The program's command line and its headless run: loads "MainScene" with the file preference
// store and the local publisher SDK, taps the start, runs a number of frames on the virtual clock
// and prints a one-line JSON summary of the level, which says whether the save holds it.

#include <iosfwd>

#include "ProgramOptions.h"

namespace pp {

// Exit codes besides 0 (success), 1 (the run failed, or the save does not hold the progress it
// reported; the log says why), 2 (bad arguments) and 128 + the signal for a stop asked for by
// SIGINT (130) or SIGTERM (143), see StopSignals.h.
inline constexpr int kExitSaveInUse = 3;  // another copy of the game holds the data folder

// Runs one headless session and writes the summary line to `out`. Returns the exit code.
int RunHeadless(const ProgramOptions& options, std::ostream& out);

// main(): parse, then help (0), a usage error (2) or the run.
int RunProgram(int argc, char** argv);

}  // namespace pp
