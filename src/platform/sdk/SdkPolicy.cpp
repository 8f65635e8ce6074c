/*
 * Turns the command-line text for rewarded videos into an SdkPolicy and back. ParseSdkPolicy walks
 * the comma-separated parts, splits each at its equals sign and lets ReadChoice match the value;
 * the first faulty part ends parsing with nullopt and a reason in error. Matching is exact, so
 * case and spaces matter.
 */
#include "platform/sdk/SdkPolicy.h"

#include <fmt/format.h>

namespace pp {
namespace {

// One `key=value` part: which of its two words the value is, or an error.
bool ReadChoice(std::string_view key, std::string_view value, std::string_view yes,
                std::string_view no, bool& out, std::string& error) {
    if (value == yes) {
        out = true;
        return true;
    }
    if (value == no) {
        out = false;
        return true;
    }
    error = fmt::format("{} must be {} or {} (got \"{}\")", key, yes, no, value);
    return false;
}

}  // namespace

std::optional<SdkPolicy> ParseSdkPolicy(std::string_view text, std::string& error) {
    if (text.empty()) {
        error = "needs rewarded=ready|none and/or watch=full|skip";
        return std::nullopt;
    }
    // Starts from the defaults, so a part left out keeps its value: watch=skip alone gives
    // rewardedReady true and watchToEnd false.
    SdkPolicy policy;
    bool rewardedGiven = false, watchGiven = false;
    size_t start = 0;
    // The bound includes text.size() so that a trailing comma is refused: in "rewarded=ready," the
    // comma is at 14, start becomes 15, which is the size, and the empty part is reported.
    while (start <= text.size()) {
        const size_t comma = text.find(',', start);
        const std::string_view part = text.substr(
            start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        if (part.empty()) {
            error = "has an empty part between commas";
            return std::nullopt;
        }
        // Splits at the first equals sign, so watch=full=x yields the value full=x, which
        // ReadChoice refuses.
        const size_t equals = part.find('=');
        if (equals == std::string_view::npos) {
            error = fmt::format("\"{}\" is not a setting=value pair", part);
            return std::nullopt;
        }
        const std::string_view key = part.substr(0, equals);
        const std::string_view value = part.substr(equals + 1);
        if (key == "rewarded") {
            // A repeat is refused even when both values agree.
            if (rewardedGiven) {
                error = "rewarded is given twice";
                return std::nullopt;
            }
            rewardedGiven = true;
            if (!ReadChoice(key, value, "ready", "none", policy.rewardedReady, error))
                return std::nullopt;
        } else if (key == "watch") {
            if (watchGiven) {
                error = "watch is given twice";
                return std::nullopt;
            }
            watchGiven = true;
            if (!ReadChoice(key, value, "full", "skip", policy.watchToEnd, error))
                return std::nullopt;
        } else {
            error = fmt::format("unknown setting \"{}\" (there are rewarded and watch)", key);
            return std::nullopt;
        }
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return policy;
}

std::string ToString(const SdkPolicy& policy) {
    // Parsing this text gives back an equal policy.
    return fmt::format("rewarded={},watch={}", policy.rewardedReady ? "ready" : "none",
                       policy.watchToEnd ? "full" : "skip");
}

}  // namespace pp
