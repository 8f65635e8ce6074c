#include "WindowModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "WindowDriver.h"
#include "platform/scene/Log.h"

namespace pp {
namespace {

// The module sits beside the executable wherever the two are copied, so it is found from the
// program's own path rather than the working folder or a library search path.
std::filesystem::path ModulePath() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        Log::Warning("Window: cannot tell where the program is ({})", ec.message());
        return {};
    }
    return self.parent_path() / kWindowModuleFile;
}

}  // namespace

int RunWindowModule(const ProgramOptions& options, std::ostream& out) {
    const std::filesystem::path path = ModulePath();
    if (path.empty()) return kNoWindow;
    // Loaded once and kept: the backends' libraries hold threads and exit handlers of their own.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        Log::Warning("Window: cannot load {} ({})", path.string(), dlerror());
        return kNoWindow;
    }
    auto entry = reinterpret_cast<WindowModuleEntry>(dlsym(module, kWindowModuleEntry));
    if (!entry) {
        Log::Warning("Window: {} has no entry {}", path.string(), kWindowModuleEntry);
        return kNoWindow;
    }
    return entry(&options, &out);
}

}  // namespace pp
