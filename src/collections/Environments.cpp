/*
 * Searches the environment table from the front and returns copies, leaving the shared records
 * untouched.
 */
#include "collections/Environments.h"

namespace pp {

EnvironmentInfo Environments::GetEnvironment(Environment environment) const {
    for (const EnvironmentInfo& info : environments)
        if (info.environment == environment) return info;
    // The blank record keeps the requested value, so the caller still knows which environment it
    // describes.
    EnvironmentInfo empty;
    empty.environment = environment;
    return empty;
}

std::vector<EnvironmentInfo> Environments::UnLockableEnvironments() const {
    std::vector<EnvironmentInfo> out;
    for (const EnvironmentInfo& info : environments)
        if (info.unlockable) out.push_back(info);
    return out;
}

}  // namespace pp
