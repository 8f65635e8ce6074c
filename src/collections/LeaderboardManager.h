#pragma once
// Generates a leaderboard of the level's gem score: the player's row among opponents whose
// scores are spread evenly around it. Nothing is stored.

#include <memory>
#include <vector>

#include "collections/LeaderboardEntryInfo.h"
#include "collections/OpponentNameList.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

namespace pp {

class LeaderboardManager : public Cloneable<LeaderboardManager> {
  public:
    // The longest name a row shows, in characters (a longer stored name is cut).
    static constexpr size_t kLongestName = OpponentNameList::kLongestName;

    Event<> OnGenerateLeaderBoard;
    std::shared_ptr<const OpponentNameList> playerNameList;
    int leaderboardSize = 30;
    int diffMinMaxWithPlayerScore = 10;
    std::vector<LeaderboardEntryInfo> currentEntries;  // top first

    void GenerateLeaderboard();
    std::vector<LeaderboardEntryInfo> GenerateLeaderboardEntries(int amount);
    // Same, around a given score (what GenerateLeaderboardEntries does with the level's gems).
    std::vector<LeaderboardEntryInfo> GenerateLeaderboardEntries(int amount, int playerScore);
    const LeaderboardEntryInfo& PlayerEntry() const { return playerEntry_; }

  private:
    LeaderboardEntryInfo playerEntry_;
};

}  // namespace pp
