#pragma once
// Every key of the save: its name, the kind of value it holds (by the key's type: a whole number,
// or a text) and the value read while it is absent. Each reader and writer of the save goes
// through this table (Saved::Get(SaveKeys::TotalGems)), so a key is spelled, typed and defaulted
// once. The names are what players' saves hold: never rename one.

#include <array>
#include <string>
#include <string_view>

namespace pp {

// A whole number; the switches and unlock flags are stored as 0 or 1.
struct IntKey {
    std::string_view name;
    int defaultValue = 0;
};

struct FloatKey {
    std::string_view name;
    float defaultValue = 0;
};

struct TextKey {
    std::string_view name;
    std::string_view defaultValue;
};

// One whole number per member of a set (a move, an environment, a skin, a statistic), stored
// under prefix + the member's name + suffix.
struct IntKeyFamily {
    std::string_view prefix;
    std::string_view suffix;
    int defaultValue = 0;

    std::string KeyOf(std::string_view member) const;
};

namespace SaveKeys {
// Progress.
inline constexpr IntKey CurrentLevel{"KEY_CURRENT_LEVEL"};
inline constexpr IntKey TotalGems{"KEY_TOTAL_GEMS"};
inline constexpr TextKey PlayerName{"PLAYER_NAME", "Player"};
// The moves: the one last played (-1: none yet, the level plays its default pose) and whether a
// new one was unlocked since.
inline constexpr IntKey LatestPoseUsed{"LatestPoseUsed", -1};
inline constexpr IntKey HasUnlockedNewPose{"HAS_UNLOCKED_NEW_POSE"};
inline constexpr IntKey ShowBonusLevel{"showBonusLevel"};
// Skins.
inline constexpr IntKey CurrentSkinIndex{"CURRENT_SKIN_INDEX"};
inline constexpr TextKey CurrentSkin{"CURRENT_SKIN", ""};
inline constexpr IntKey HasUnlockedNewSkin{"HAS_UNLOCKED_NEW_SKIN"};
inline constexpr IntKey ShowUnlockedSkin{"SHOW_UNLOCKED_SKN"};
inline constexpr IntKey LatestSkinIndex{"LATEST_SKIN_INDEX"};
// The chest: experience inside the current one (clamped to its requirement by the chest) and
// how many have been opened.
inline constexpr FloatKey EndChestXp{"EndChestXp"};
inline constexpr IntKey EndChestLevel{"EndChestLevel"};
// Environments, by their number (Home is 0, Forest 1).
inline constexpr IntKey CurrentEnvironment{"CurrentEnvironment", 0};
inline constexpr IntKey EnvironmentBeingUnlocked{"CurrentEnvironmentBeingUnlocked", 1};
// The settings switches: sound starts on, vibration off.
inline constexpr IntKey SoundActive{"SoundActive", 1};
inline constexpr IntKey HapticActive{"HapticActive", 0};

// Each key above by name, in the order written.
inline constexpr std::array kSingleKeyNames{
    CurrentLevel.name,     TotalGems.name,          PlayerName.name,
    LatestPoseUsed.name,   HasUnlockedNewPose.name, ShowBonusLevel.name,
    CurrentSkinIndex.name, CurrentSkin.name,        HasUnlockedNewSkin.name,
    ShowUnlockedSkin.name, LatestSkinIndex.name,    EndChestXp.name,
    EndChestLevel.name,    CurrentEnvironment.name, EnvironmentBeingUnlocked.name,
    SoundActive.name,      HapticActive.name,
};

// Per member: 1 once unlocked (a move by its value name, an environment by its name).
inline constexpr IntKeyFamily PoseUnlocked{"PlayerMode-", ""};
inline constexpr IntKeyFamily EnvironmentUnlocked{"Environment-", ""};
inline constexpr IntKeyFamily EnvironmentTiles{"Environment-", "-tiles-"};
// Above 0 once the skin of that name is owned.
inline constexpr IntKeyFamily SkinOwned{"", ""};
// A lifetime statistic by its type's name ("NUMBER_OF_REVIVES").
inline constexpr IntKeyFamily Statistic{"", ""};
}  // namespace SaveKeys

// Reading and writing the save through the table.
namespace Saved {
int Get(const IntKey& key);
float Get(const FloatKey& key);
std::string Get(const TextKey& key);
int Get(const IntKeyFamily& family, std::string_view member);
void Set(const IntKey& key, int value);
void Set(const FloatKey& key, float value);
void Set(const TextKey& key, std::string_view value);
void Set(const IntKeyFamily& family, std::string_view member, int value);
}  // namespace Saved

}  // namespace pp
