/*
 * Moves progress between the saved keys and the hub's managers. Awake subscribes to wins, gem
 * changes and stat changes, and the handlers write the current value to its key at once. The other
 * direction runs on request: LoadCurrentLevel and LoadGems push stored values into their managers,
 * and loadStats returns fresh objects. The accessors for name, skins and flags go straight to the
 * store, so no copy here can become stale.
 */
#include "persistence/PreferencesManager.h"

#include <memory>

#include "core/Hub.h"
#include "core/SaveKeys.h"
#include "obstacles/GemsManager.h"
#include "scoring/StatisticsManager.h"

namespace pp {

void PreferencesManager::Awake() {
    IGameManager* gm = Hub();
    // Without a hub nothing is subscribed, and each manager below is optional too: a missing one
    // just costs its own events.
    if (!gm) return;
    if (gm->LevelManager()) gm->LevelManager()->OnWin.Add(this, [this] { OnWin(); });
    if (class GemsManager* gems = gm->GemsManager()) {
        // Gains and losses share a handler because it saves the resulting total, not the change.
        gems->OnGemsGained.Add(this, [this] { OnGemsChanged(); });
        gems->OnGemsLost.Add(this, [this] { OnGemsChanged(); });
    }
    if (class StatisticsManager* stats = gm->StatisticsManager())
        stats->OnStatChanged.Add(this, [this](GameStatRef stat) {
            if (stat) OnStatChanged(*stat);
        });
}

std::string PreferencesManager::PlayerName() {
    return Saved::Get(SaveKeys::PlayerName);
}

void PreferencesManager::SetPlayerName(std::string_view name) {
    Saved::Set(SaveKeys::PlayerName, name);
}

void PreferencesManager::LoadCurrentLevel() {
    IGameManager* gm = Hub();
    if (gm && gm->LevelManager())
        gm->LevelManager()->SetCurrentLevel(Saved::Get(SaveKeys::CurrentLevel));
}

void PreferencesManager::ResetCurrentLevel() {
    // Only the stored index changes; the level manager learns of it at the next LoadCurrentLevel.
    Saved::Set(SaveKeys::CurrentLevel, 0);
}

void PreferencesManager::LoadGems() {
    IGameManager* gm = Hub();
    if (gm && gm->GemsManager()) gm->GemsManager()->SetTotalGems(Saved::Get(SaveKeys::TotalGems));
}

GameStatMap PreferencesManager::loadStats(const std::vector<GameStatType>& types) const {
    GameStatMap map;
    // A type listed twice ends up with a single entry, the later object replacing the earlier.
    for (GameStatType type : types)
        map[type] = std::make_shared<GameStat>(
            type, Saved::Get(SaveKeys::Statistic, GameStatTypeName(type)));
    return map;
}

void PreferencesManager::OnStatChanged(const GameStat& stat) {
    // The key comes from the type's name, as in loadStats, so changing a name there leaves the old
    // saved value unread.
    Saved::Set(SaveKeys::Statistic, GameStatTypeName(stat.type), stat.value);
}

int PreferencesManager::GetCurrentSkinIndex() const {
    return Saved::Get(SaveKeys::CurrentSkinIndex);
}
void PreferencesManager::SetCurrentSkinIndex(int index) {
    Saved::Set(SaveKeys::CurrentSkinIndex, index);
}

std::string PreferencesManager::GetCurrentSkin(std::string_view defaultSkinName) const {
    const std::string stored = Saved::Get(SaveKeys::CurrentSkin);
    // An empty stored name counts as no choice yet. The default is returned but not saved.
    return stored.empty() ? std::string(defaultSkinName) : stored;
}
void PreferencesManager::SetCurrentSkin(std::string_view skinName) {
    Saved::Set(SaveKeys::CurrentSkin, skinName);
}

bool PreferencesManager::IsSkinUnlocked(std::string_view skinName) const {
    return Saved::Get(SaveKeys::SkinOwned, skinName) > 0;
}
void PreferencesManager::OnSkinBought(std::string_view skinName) {
    Saved::Set(SaveKeys::SkinOwned, skinName, 1);
}

void PreferencesManager::SetHasUnlockedSkin(bool unlocked) {
    Saved::Set(SaveKeys::HasUnlockedNewSkin, unlocked ? 1 : 0);
}
bool PreferencesManager::GetHasUnlockedSkin() const {
    return Saved::Get(SaveKeys::HasUnlockedNewSkin) == 1;
}

void PreferencesManager::SetHasUnlockedPose(bool unlocked) {
    Saved::Set(SaveKeys::HasUnlockedNewPose, unlocked ? 1 : 0);
}
bool PreferencesManager::GetHasUnlockedPose() const {
    return Saved::Get(SaveKeys::HasUnlockedNewPose) == 1;
}

void PreferencesManager::SetBool(std::string_view, bool value) {
    Saved::Set(SaveKeys::ShowUnlockedSkin, value ? 1 : 0);
}
bool PreferencesManager::GetBool(std::string_view) const {
    return Saved::Get(SaveKeys::ShowUnlockedSkin) == 1;
}

void PreferencesManager::OnWin() {
    IGameManager* gm = Hub();
    // The next level's index is saved, not the one just won, so a restart after a win goes on from
    // there.
    if (gm && gm->LevelManager())
        Saved::Set(SaveKeys::CurrentLevel, gm->LevelManager()->NextLevelIndex());
}

void PreferencesManager::OnGemsChanged() {
    IGameManager* gm = Hub();
    if (gm && gm->GemsManager()) Saved::Set(SaveKeys::TotalGems, gm->GemsManager()->TotalGems());
}

}  // namespace pp
