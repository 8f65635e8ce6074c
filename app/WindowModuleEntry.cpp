// The window module's one entry point: the texts get their rasterizer, then the window runs.

#include <ostream>
#include <type_traits>

#include "WindowDriver.h"
#include "WindowModule.h"
#include "platform/ui/TtfText.h"

extern "C" __attribute__((visibility("default"))) int posepass_run_window(
    const pp::ProgramOptions* options, std::ostream* out) {
    pp::InstallTtfText();
    return pp::RunWindow(*options, *out);
}

// The type the loader expects.
static_assert(std::is_same_v<decltype(&posepass_run_window), pp::WindowModuleEntry>);
