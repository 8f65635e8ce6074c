#pragma once
// Builds the leaderboard panel of the multiplier screen (shown there with the remote switch
// "LeaderBoard"): a window of a few rows over the generated list, scrolled to the player.

namespace pp {

class Leaderboard;
class ScreenManager;

Leaderboard* BuildLeaderboardPanel(ScreenManager& manager);

}  // namespace pp
