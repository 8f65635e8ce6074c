#pragma once
// Owns the persisted progress that the hub's managers share: the level index, the gem total, the
// player's name, the equipped skin, the unlock flags and the statistics values. It writes them
// back as the rest of the game raises its events; every other key is read and written by its
// owner. Every key, its kind and its default are in core/SaveKeys.

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "scoring/GameStat.h"

namespace pp {

class PreferencesManager : public Cloneable<PreferencesManager> {
  public:
    // Class-wide: the start screen and the leaderboard read it without an instance.
    static std::string PlayerName();
    static void SetPlayerName(std::string_view name);

    void LoadCurrentLevel();
    void ResetCurrentLevel();
    // The stored total into the gem wallet, which raises OnGemsGained (and so writes it back).
    void LoadGems();
    // One GameStat per type, in the order given, read from the key named after the type.
    GameStatMap loadStats(const std::vector<GameStatType>& types) const;
    void OnStatChanged(const GameStat& stat);

    int GetCurrentSkinIndex() const;
    void SetCurrentSkinIndex(int index);
    std::string GetCurrentSkin(std::string_view defaultSkinName) const;
    void SetCurrentSkin(std::string_view skinName);
    // Owned when the stored value is greater than 0.
    bool IsSkinUnlocked(std::string_view skinName) const;
    void OnSkinBought(std::string_view skinName);
    void SetHasUnlockedSkin(bool unlocked);
    bool GetHasUnlockedSkin() const;
    void SetHasUnlockedPose(bool unlocked);
    bool GetHasUnlockedPose() const;
    // Both always use "SHOW_UNLOCKED_SKN", whatever name is passed (its only caller passes it).
    void SetBool(std::string_view preferenceName, bool value);
    bool GetBool(std::string_view preferenceName) const;

    // Event handlers.
    void OnWin();
    void OnGemsChanged();

  protected:
    void Awake() override;
};

}  // namespace pp
