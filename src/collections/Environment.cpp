/*
 * Turns environments into names and back through one shared table.
 */
#include "collections/Environment.h"

#include <array>

namespace pp {

namespace {
// Indexed by the enumeration's values, so the order must match them.
constexpr std::array<std::string_view, kEnvironmentCount> kNames{"Home", "Forest", "Beach", "Gym",
                                                                 "Bonus"};
}

std::string EnvironmentName(Environment e) {
    const int i = static_cast<int>(e);
    if (i >= 0 && i < kEnvironmentCount) return std::string(kNames[i]);
    return std::to_string(i);
}

// Needs an exact match and leaves out untouched on failure. Numbers written for unknown values are
// not read back.
bool TryParseEnvironment(std::string_view name, Environment& out) {
    for (int i = 0; i < kEnvironmentCount; ++i) {
        if (kNames[i] == name) {
            out = static_cast<Environment>(i);
            return true;
        }
    }
    return false;
}

}  // namespace pp
