#pragma once
// The names the generated leaderboard opponents carry (asset data).

#include <string>
#include <vector>

namespace pp {

class OpponentNameList {
  public:
    std::vector<std::string> names;

    // `amount` names drawn at random. With `unique`, no name repeats until the list is used up
    // (then the draw starts over on the full list). An empty list gives empty names.
    std::vector<std::string> GetRandomNames(int amount, bool unique) const;
};

}  // namespace pp
