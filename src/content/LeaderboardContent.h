#pragma once
// The leaderboard's opponent names, read once from data/opponent-names.json.

#include <memory>

namespace pp {

class OpponentNameList;

// The names of the file; an empty list (rows with no name) when it is missing or refused,
// with the reason logged.
std::shared_ptr<const OpponentNameList> LoadOpponentNames();

}  // namespace pp
