/*
 * Builds a descending ladder of scores around the player's, in which the first rung equal to the
 * player's score becomes the player's row. GenerateLeaderboard stores the rows before raising the
 * event, because listeners read them from currentEntries. The overloads return rows without
 * storing them, yet they do overwrite the player entry.
 */
#include "collections/LeaderboardManager.h"

#include "core/Hub.h"

#include <algorithm>

#include "core/SaveKeys.h"
#include "obstacles/GemsManager.h"
#include "persistence/PreferencesManager.h"
#include "platform/math/Math.h"
#include "platform/ui/TextInput.h"

namespace pp {

void LeaderboardManager::GenerateLeaderboard() {
    currentEntries = GenerateLeaderboardEntries(leaderboardSize);
    OnGenerateLeaderBoard.Raise();
}

std::vector<LeaderboardEntryInfo> LeaderboardManager::GenerateLeaderboardEntries(int amount) {
    int score = 0;
    IGameManager* gm = Hub();
    if (gm && gm->GemsManager())
        score =
            gm->GemsManager()->CurrentLevelGemsObtained() + gm->GemsManager()->UnMultiplyedGems();
    return GenerateLeaderboardEntries(amount, score);
}

std::vector<LeaderboardEntryInfo> LeaderboardManager::GenerateLeaderboardEntries(int amount,
                                                                                 int playerScore) {
    const int s = playerScore;
    const int d = diffMinMaxWithPlayerScore;
    playerEntry_.score = s;
    // A name typed away to nothing still names the player's row; one too long for it is cut.
    playerEntry_.name = Utf8Prefix(PreferencesManager::PlayerName(), kLongestName);
    if (playerEntry_.name.find_first_not_of(" \t") == std::string::npos)
        playerEntry_.name = std::string(SaveKeys::PlayerName.defaultValue);

    std::vector<std::string> names;
    if (playerNameList) names = playerNameList->GetRandomNames(amount, true);
    std::vector<LeaderboardEntryInfo> rows;
    if (amount <= 0) return rows;
    // Without a name list this pads with empty names, so indexing by row stays in bounds.
    names.resize(static_cast<size_t>(amount));

    const float top = static_cast<float>(s + d);
    // Scores stop at 0: a score of 4 with a spread of 10 runs from 14 to 0, not to -6.
    const float bottom = static_cast<float>(std::max(s - d, 0));
    bool playerPlaced = false;
    rows.reserve(static_cast<size_t>(amount));
    for (int i = 0; i < amount; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(amount);
        int v = static_cast<int>(Lerp(top, bottom, t));  // truncated toward zero
        if (v < 0) v = 0;
        LeaderboardEntryInfo row;
        row.position = i + 1;
        // With score 25, spread 10 and 30 rows, i = 13 gives 26 and i = 14 gives 25.67, cut to 25,
        // so the player lands at position 15. Later rungs that also cut to 25 stay opponents.
        if (!playerPlaced && v == s) {
            playerPlaced = true;
            row.name = playerEntry_.name;
            row.score = s;
            playerEntry_.position = i + 1;
        } else {
            row.name = names[static_cast<size_t>(i)];
            row.score = v;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace pp
