/*
 * Picks the content folder on the first call and keeps it for the rest of the run, so later
 * changes to the environment variable have no effect. Near the program, a folder counts when it
 * contains levels.json.
 */
#include "content/ContentPaths.h"

#include <cstdlib>
#include <system_error>

namespace pp {
namespace {

std::filesystem::path ProgramDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path{} : exe.parent_path();
}

bool HasLevels(const std::filesystem::path& dir) {
    std::error_code ec;
    // The error_code overload makes a folder that cannot be examined count as a miss instead of
    // throwing.
    return !dir.empty() && std::filesystem::exists(dir / "levels.json", ec);
}

}  // namespace

std::filesystem::path ContentDir() {
    static const std::filesystem::path dir = [] {
        // An empty value counts as unset. A set one is used as it is, without the levels.json
        // test.
        if (const char* env = std::getenv("POSEPASS_CONTENT_DIR"); env && *env)
            return std::filesystem::path(env);
        auto exeDir = ProgramDir();
        for (auto candidate : {exeDir / "data", exeDir.parent_path() / "data",
                               exeDir.parent_path() / "share" / "posepass" / "data"})
            if (HasLevels(candidate)) return candidate;
        return std::filesystem::path(POSEPASS_SOURCE_DATA_DIR);
    }();
    return dir;
}

std::filesystem::path ContentFile(std::string_view fileName) {
    return ContentDir() / fileName;
}

}  // namespace pp
