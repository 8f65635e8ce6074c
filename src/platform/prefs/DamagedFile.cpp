/*
 * Renames a damaged database to a free, timestamped name, then moves its companions to that same
 * name plus their own suffixes. A name counts as free only when the companions' names are free
 * too, which is checked before anything moves because a POSIX rename replaces an existing target.
 */
#include "platform/prefs/DamagedFile.h"

#include <fmt/format.h>

#include <system_error>

namespace pp {
namespace {

namespace fs = std::filesystem;

fs::path WithSuffix(const fs::path& file, const char* suffix) {
    return fs::path(file.native() + suffix);
}

bool Taken(const fs::path& candidate) {
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link also counts as taken.
    if (fs::exists(fs::symlink_status(candidate, ec))) return true;
    for (const char* companion : kSqliteCompanionSuffixes) {
        if (fs::exists(fs::symlink_status(WithSuffix(candidate, companion), ec))) return true;
    }
    return false;
}

}  // namespace

std::tm LocalTimeNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

fs::path DamagedFileName(const fs::path& file, const std::tm& when) {
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &when);
    const std::string base = file.native() + ".damaged-" + stamp;
    fs::path candidate(base);
    // Each try is built from base, so a second clash gives "-2", not "-1-2".
    for (int n = 1; Taken(candidate); ++n)
        candidate = fs::path(fmt::format("{}-{}", base, n));
    return candidate;
}

fs::path SetAsideDamagedFile(const fs::path& file, const std::tm& when, std::string& error) {
    const fs::path aside = DamagedFileName(file, when);
    std::error_code ec;
    // The main file goes first: a failure here returns with nothing moved.
    fs::rename(file, aside, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    // A log left behind would be replayed into the fresh file, so it must move too.
    for (const char* companion : kSqliteCompanionSuffixes) {
        const fs::path from = WithSuffix(file, companion);
        if (!fs::exists(fs::symlink_status(from, ec))) continue;
        fs::rename(from, WithSuffix(aside, companion), ec);
        if (ec) {
            error = fmt::format("{} could not be moved: {}", from.string(), ec.message());
            return {};
        }
    }
    return aside;
}

}  // namespace pp
