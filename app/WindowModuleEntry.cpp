// The window module's one entry point: the texts get their rasterizer and the device language
// its source, then the window runs.

#include <ostream>
#include <type_traits>

#include "WindowDriver.h"
#include "WindowModule.h"
#include "platform/ui/TtfText.h"
#include "platform/window/SdlLocale.h"

extern "C" __attribute__((visibility("default"))) int posepass_run_window(
    const pp::ProgramOptions* options, std::ostream* out) {
    pp::InstallTtfText();
    pp::InstallSdlLocaleSource();
    const int code = pp::RunWindow(*options, *out);
    pp::UninstallSdlLocaleSource();  // the program may go on after the module is gone
    return code;
}

// The type the loader expects.
static_assert(std::is_same_v<decltype(&posepass_run_window), pp::WindowModuleEntry>);
