/*
 * The handler only stores the signal's number in one flag; the functions below read it later from
 * ordinary code, where logging and strings are allowed. CatchStopSignals() has to run first, or
 * the flag stays 0.
 */
#include "StopSignals.h"

#include <signal.h>

#include <csignal>

#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Log.h"

namespace pp {
namespace {

// A handler may interrupt any instruction, so the flag has the type the standard lets it write.
volatile std::sig_atomic_t gStopSignal = 0;

void AskToStop(int signal) {
    gStopSignal = signal;
}

}  // namespace

void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = AskToStop;
    sigemptyset(&action.sa_mask);
    // The handler goes after one delivery, so the second signal ends the program outright.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    // Each signal resets separately: SIGTERM after SIGINT is still caught and replaces the stored
    // number.
    for (int signal : {SIGINT, SIGTERM})
        sigaction(signal, &action, nullptr);
}

int StopSignal() {
    return gStopSignal;
}

std::string StopSignalName() {
    switch (gStopSignal) {
        case 0:
            return {};
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        default:
            return "signal " + std::to_string(gStopSignal);
    }
}

// Meaningful only once StopSignal() is nonzero; before that it gives 128.
int StopExitCode() {
    return 128 + gStopSignal;
}

void LogStop(const std::string& progress) {
    const PrefsStore& save = Prefs::Store();
    if (save.Saving()) {
        Log::Info("Stopped by {} {}; the save holds the run's progress", StopSignalName(),
                  progress);
    } else {
        Log::Error("Stopped by {} {}; the run's progress was not saved: {}", StopSignalName(),
                   progress, save.NotSavingReason());
    }
}

}  // namespace pp
