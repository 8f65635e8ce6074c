#pragma once
// Builds the start screen's field for the name the player's leaderboard row carries (shown with
// the remote switch "LeaderBoard") and hands it to the start screen, which stores what is typed.

namespace pp {

class ScreenManager;
class TextInput;

TextInput* BuildPlayerNameField(ScreenManager& manager);

}  // namespace pp
