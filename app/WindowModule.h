#pragma once
// The windowed game lives in a module beside the program (posepass-window.so), loaded only when a
// window is asked for: a headless run never maps SDL, GL, OpenAL or the font library, nor the
// display and sound-server libraries they bring.

#include <iosfwd>

namespace pp {

struct ProgramOptions;

// The module's file name and the entry it exports.
inline constexpr const char* kWindowModuleFile = "posepass-window.so";
inline constexpr const char* kWindowModuleEntry = "posepass_run_window";
using WindowModuleEntry = int (*)(const ProgramOptions* options, std::ostream* out);

// Loads the module found beside the running program and runs the window through it. Returns
// kNoWindow (logged) when the module cannot be loaded, as when the window cannot open.
int RunWindowModule(const ProgramOptions& options, std::ostream& out);

}  // namespace pp
