#include "persistence/PreferencesManager.h"

#include "core/Hub.h"

#include <memory>

#include "core/LevelIndex.h"
#include "obstacles/GemsManager.h"
#include "platform/prefs/PrefsStore.h"
#include "scoring/StatisticsManager.h"

namespace pp {

void PreferencesManager::Awake() {
    IGameManager* gm = Hub();
    if (!gm) return;
    if (gm->LevelManager()) gm->LevelManager()->OnWin.Add(this, [this] { OnWin(); });
    if (class GemsManager* gems = gm->GemsManager()) {
        gems->OnGemsGained.Add(this, [this] { OnGemsChanged(); });
        gems->OnGemsLost.Add(this, [this] { OnGemsChanged(); });
    }
    if (class StatisticsManager* stats = gm->StatisticsManager())
        stats->OnStatChanged.Add(this, [this](GameStatRef stat) {
            if (stat) OnStatChanged(*stat);
        });
}

std::string PreferencesManager::PlayerName() {
    return Prefs::GetString(KEYPLAYERNAME, kDefaultPlayerName);
}

void PreferencesManager::SetPlayerName(std::string_view name) {
    Prefs::SetString(KEYPLAYERNAME, name);
}

void PreferencesManager::LoadCurrentLevel() {
    IGameManager* gm = Hub();
    if (gm && gm->LevelManager())
        gm->LevelManager()->SetCurrentLevel(Prefs::GetInt(CURRENT_LEVEL, 0));
}

void PreferencesManager::ResetCurrentLevel() {
    Prefs::SetInt(CURRENT_LEVEL, 0);
}

void PreferencesManager::LoadGems() {
    IGameManager* gm = Hub();
    if (gm && gm->GemsManager()) gm->GemsManager()->SetTotalGems(Prefs::GetInt(TOTAl_GEMS, 0));
}

GameStatMap PreferencesManager::loadStats(const std::vector<GameStatType>& types) const {
    GameStatMap map;
    for (GameStatType type : types)
        map[type] = std::make_shared<GameStat>(type, Prefs::GetInt(GameStatTypeName(type), 0));
    return map;
}

void PreferencesManager::OnStatChanged(const GameStat& stat) {
    Prefs::SetInt(GameStatTypeName(stat.type), stat.value);
}

int PreferencesManager::GetCurrentSkinIndex() const {
    return Prefs::GetInt(CURRENT_SKIN_INDEX, 0);
}
void PreferencesManager::SetCurrentSkinIndex(int index) {
    Prefs::SetInt(CURRENT_SKIN_INDEX, index);
}

std::string PreferencesManager::GetCurrentSkin(std::string_view defaultSkinName) const {
    return Prefs::GetString(CURRENT_SKIN, defaultSkinName);
}
void PreferencesManager::SetCurrentSkin(std::string_view skinName) {
    Prefs::SetString(CURRENT_SKIN, skinName);
}

bool PreferencesManager::IsSkinUnlocked(std::string_view skinName) const {
    return Prefs::GetInt(skinName, 0) > 0;
}
void PreferencesManager::OnSkinBought(std::string_view skinName) {
    Prefs::SetInt(skinName, 1);
}

void PreferencesManager::SetHasUnlockedSkin(bool unlocked) {
    Prefs::SetInt(HAS_UNLOCKED_NEW_SKIN, unlocked ? 1 : 0);
}
bool PreferencesManager::GetHasUnlockedSkin() const {
    return Prefs::GetInt(HAS_UNLOCKED_NEW_SKIN, 0) == 1;
}

void PreferencesManager::SetHasUnlockedPose(bool unlocked) {
    Prefs::SetInt(HAS_UNLOCKED_NEW_POSE, unlocked ? 1 : 0);
}
bool PreferencesManager::GetHasUnlockedPose() const {
    return Prefs::GetInt(HAS_UNLOCKED_NEW_POSE, 0) == 1;
}

void PreferencesManager::SetBool(std::string_view, bool value) {
    Prefs::SetInt(SHOW_UNLOCKED_SKN, value ? 1 : 0);
}
bool PreferencesManager::GetBool(std::string_view) const {
    return Prefs::GetInt(SHOW_UNLOCKED_SKN, 0) == 1;
}

void PreferencesManager::OnWin() {
    IGameManager* gm = Hub();
    if (gm && gm->LevelManager())
        Prefs::SetInt(CURRENT_LEVEL, SaturatingAdd(gm->LevelManager()->CurrentLevel(), 1));
}

void PreferencesManager::OnGemsChanged() {
    IGameManager* gm = Hub();
    if (gm && gm->GemsManager()) Prefs::SetInt(TOTAl_GEMS, gm->GemsManager()->TotalGems());
}

}  // namespace pp
