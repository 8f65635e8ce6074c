/*
 * Picks the save folder from the first source that yields one: the caller's argument, then three
 * environment variables in turn, then a folder relative to the working one. It only builds the
 * path and creates nothing on disk.
 */
#include <cstdlib>

#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Log.h"

namespace pp {
namespace {

std::string Env(const char* name) {
    // getenv gives null for an unset variable; returned as empty, it is skipped like one set to
    // "".
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

}  // namespace

std::filesystem::path ResolveDataDir(const std::string& cliDataDir) {
    if (!cliDataDir.empty()) return cliDataDir;
    if (std::string dir = Env("POSEPASS_DATA_DIR"); !dir.empty()) return dir;
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (std::filesystem::path xdg = Env("XDG_DATA_HOME"); !xdg.empty() && xdg.is_absolute()) {
        return xdg / "posepass";
    }
    if (std::string home = Env("HOME"); !home.empty()) {
        return std::filesystem::path(home) / ".local" / "share" / "posepass";
    }
    Log::Warning("Neither HOME nor a data folder is set: saving under the working folder");
    return std::filesystem::path("posepass-data");
}

}  // namespace pp
