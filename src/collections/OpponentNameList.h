#pragma once
// The names the generated leaderboard opponents carry (asset data).

#include <string>
#include <vector>

#include "platform/json/Json.h"

namespace pp {

class OpponentNameList {
  public:
    std::vector<std::string> names;

    // `amount` names drawn at random. With `unique`, no name repeats until the list is used up
    // (then the draw starts over on the full list). An empty list gives empty names.
    std::vector<std::string> GetRandomNames(int amount, bool unique) const;

    static constexpr size_t kMostNames = 1000;
    static constexpr size_t kLongestName = 16;  // characters: what a row's name box holds

    // Strict reading of {"names": [...]}: 1 to kMostNames names, each 1 to kLongestName
    // characters and none twice (a repeat would show twice in one leaderboard). Throws
    // json::JsonFieldError naming the field at the first fault.
    static OpponentNameList FromJson(const Json& document, const std::string& path = "");
};

}  // namespace pp
