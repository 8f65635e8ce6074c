#pragma once
// The windowed game: opens the window, runs the engine on the real clock (fixed 60 Hz physics
// inside the engine) and draws with OpenGL until the player closes it. With a frame count it
// runs that many frames of 1/60 s instead, which is how screenshots and frame figures are taken.

#include <iosfwd>

namespace pp {

struct ProgramOptions;

// Returned when no window could be opened, so the caller may fall back to the headless run.
constexpr int kNoWindow = -1;

int RunWindow(const ProgramOptions& options, std::ostream& out);

}  // namespace pp
