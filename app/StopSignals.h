#pragma once
// SIGINT and SIGTERM ask the running loop to stop at the end of its frame, so the save's pending
// writes land and the totals and the log say how far the run got; the exit code then follows
// the shell's convention (128 + the signal: 130, 143). A second one of the same kind ends the
// program at once, for a stop that hangs.

#include <string>

namespace pp {

// Installs the handlers; call before SDL starts (it leaves signals that are taken alone).
void CatchStopSignals();
// The signal that asked for a stop, 0 while none has.
int StopSignal();
// "SIGINT" or "SIGTERM"; empty while no stop was asked for.
std::string StopSignalName();
// 128 + the signal.
int StopExitCode();
// The log line of a stop: what signal, how far the run got (`progress`, "after frame 9 of 600")
// and whether the save holds everything the run set.
void LogStop(const std::string& progress);

}  // namespace pp
