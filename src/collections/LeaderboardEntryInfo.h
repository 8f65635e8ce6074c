#pragma once

#include <string>

namespace pp {

// One row of the generated leaderboard.
struct LeaderboardEntryInfo {
    std::string name;
    int score = 0;
    int position = 0;  // 1 for the top row
};

}  // namespace pp
