#pragma once
// What a simulated SDK answers about rewarded videos, for the autoplay and for tests: whether
// one is ever available, and whether the viewer watches it to the end or leaves early. Written
// on the command line as `rewarded=ready|none,watch=full|skip` (either part may be left out).

#include <optional>
#include <string>
#include <string_view>

namespace pp {

struct SdkPolicy {
    bool rewardedReady = true;  // rewarded=ready (none: the network never has one)
    bool watchToEnd = true;     // watch=full (skip: every video is closed before its end)
    friend bool operator==(const SdkPolicy&, const SdkPolicy&) = default;
};

// nullopt with `error` set to a one-line reason naming the faulty part.
std::optional<SdkPolicy> ParseSdkPolicy(std::string_view text, std::string& error);
// The policy as it is written on the command line, every part given.
std::string ToString(const SdkPolicy& policy);

}  // namespace pp
