// Kept apart from the rest of the window so the headless program can ask without loading SDL.

#include <cstdlib>
#include <string>

#include "platform/window/Window.h"

namespace pp {
namespace {

bool Named(const char* variable) {
    const char* v = std::getenv(variable);
    return v && *v;
}

}  // namespace

bool Window::DisplayNamed() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && std::string(driver) == "offscreen") return true;
    return Named("DISPLAY") || Named("WAYLAND_DISPLAY");
}

}  // namespace pp
