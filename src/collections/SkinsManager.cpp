/*
 * Records the player's skins and choice through the preferences manager and makes the character
 * models match. UseSkin stores the choice, and ShowSkin alone switches the models. EquipSkin joins
 * the two halves: it stores first, then reads the stored index back to decide what to show, so
 * that order matters. Ownership checks go by skin name, while the visible variant goes by index.
 */
#include "collections/SkinsManager.h"

#include <algorithm>

#include "collections/PlayerSkin.h"
#include "core/Hub.h"
#include "core/SaveKeys.h"
#include "persistence/PreferencesManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"

namespace pp {

PreferencesManager* SkinsManager::Pm() {
    // Looked up on first need and then kept; a failed lookup is not remembered, so the next call
    // tries again.
    if (!pm_)
        if (IGameManager* gm = Hub()) pm_ = gm->PreferencesManager();
    return pm_;
}

void SkinsManager::Start() {
    // Whatever the shop variant: the scene is built for every level, and a skin chosen on the
    // skins screen would otherwise be worn only until the next level.
    ChangeToCurrentSkin();
}

bool SkinsManager::IsSkinUnlocked(const PlayerSkin* skin) {
    if (!skin) return false;
    // The default skin counts as owned with no record of it, even when there is no preferences
    // manager.
    if (skin->name == defaultSkinName) return true;
    PreferencesManager* pm = Pm();
    return pm && pm->IsSkinUnlocked(skin->name);
}

void SkinsManager::UnlockSkin(PlayerSkin* skin) {
    if (!skin) return;
    PreferencesManager* pm = Pm();
    if (!pm) return;
    // The flag, the index and the ownership are written before the event is raised, so listeners
    // find them in place.
    SetShowUnlockedSkin(true);
    SetLatestSkinIndex(GetSkinIndex(skin));
    pm->OnSkinBought(skin->name);
    pm->SetHasUnlockedSkin(true);
    OnUnlockSkin.Raise();
}

// Unlike UnlockSkin, this leaves the unlocked-skin flag and the latest index alone, and raises a
// different event.
void SkinsManager::BuySkin(PlayerSkin* skin) {
    if (!skin) return;
    if (PreferencesManager* pm = Pm()) pm->OnSkinBought(skin->name);
    OnSkinBought.Raise();
}

void SkinsManager::UseSkin(PlayerSkin* skin, int index) {
    PreferencesManager* pm = Pm();
    if (!skin || !pm) return;
    pm->SetCurrentSkinIndex(index);
    pm->SetCurrentSkin(skin->name);
}

void SkinsManager::UseSkin(PlayerSkin* skin) {
    // A skin missing from the list is stored with index -1, which GetCurrentSelectedSkinIndex
    // later replaces with the default.
    UseSkin(skin, GetSkinIndex(skin));
}

void SkinsManager::EquipSkin(PlayerSkin* skin) {
    UseSkin(skin, GetSkinIndex(skin));
    ChangeToCurrentSkin();
}

int SkinsManager::GetSkinIndex(const PlayerSkin* skin) const {
    for (size_t i = 0; i < playerSkins.size(); ++i)
        if (playerSkins[i] == skin) return static_cast<int>(i);
    return -1;
}

int SkinsManager::IndexOfName(const std::string& name) const {
    // With duplicate names the first match wins.
    for (size_t i = 0; i < playerSkins.size(); ++i)
        if (playerSkins[i] && playerSkins[i]->name == name) return static_cast<int>(i);
    return -1;
}

PlayerSkin* SkinsManager::GetCurrentSelectedSkin() {
    const int index = GetCurrentSelectedSkinIndex();
    if (index < 0 || index >= static_cast<int>(playerSkins.size())) return nullptr;
    return playerSkins[index];
}

int SkinsManager::GetCurrentSelectedSkinIndex() {
    PreferencesManager* pm = Pm();
    const int stored = pm ? pm->GetCurrentSkinIndex() : 0;
    const int count = static_cast<int>(playerSkins.size());
    // An empty list returns the stored value unchecked, which is why GetCurrentSelectedSkin tests
    // the range again. With 5 skins, a stored 7 goes on to the fallback.
    if (count == 0 || (stored >= 0 && stored < count)) return stored;
    // A save from a build with more skins, or an edited one: wear the default skin instead.
    const int fallback = std::max(0, IndexOfName(defaultSkinName));
    // The stored index is not corrected here, so the warning repeats on each read until another
    // skin is chosen.
    Log::Warning("Stored skin index {} is outside the {} skins: using the default skin \"{}\"",
                 stored, count, defaultSkinName);
    return fallback;
}

void SkinsManager::ChangeToCurrentSkin() {
    ShowSkin(GetCurrentSelectedSkinIndex());
}

void SkinsManager::ChangeSkin(const std::string& name) {
    // A name that matches no skin is ignored rather than hiding every variant.
    const int index = IndexOfName(name);
    if (index >= 0) ShowSkin(index);
}

void SkinsManager::ChangeSkinIfUnlocked(int index) {
    if (index < 0 || index >= static_cast<int>(playerSkins.size())) return;
    if (IsSkinUnlocked(playerSkins[index])) ShowSkin(index);
}

void SkinsManager::ChangeSkinIfUnlocked(const std::string& name) {
    // An unknown name becomes -1, which the index overload rejects.
    ChangeSkinIfUnlocked(IndexOfName(name));
}

void SkinsManager::ShowSkin(int index) {
    for (GameObject* root : skinsRoot) {
        if (!root) continue;
        Transform& t = root->transform();
        // An index beyond a root's children switches all of them off, so each root needs a child
        // for each skin.
        for (int i = 0; i < t.childCount(); ++i)
            t.GetChild(i)->gameObject()->SetActive(i == index);
    }
}

bool SkinsManager::showUnlockedSkin() {
    PreferencesManager* pm = Pm();
    return pm && pm->GetBool(SaveKeys::ShowUnlockedSkin.name);
}

void SkinsManager::SetShowUnlockedSkin(bool value) {
    if (PreferencesManager* pm = Pm()) pm->SetBool(SaveKeys::ShowUnlockedSkin.name, value);
}

int SkinsManager::latestSkinIndex() {
    return Saved::Get(SaveKeys::LatestSkinIndex);
}

void SkinsManager::SetLatestSkinIndex(int value) {
    Saved::Set(SaveKeys::LatestSkinIndex, value);
}

}  // namespace pp
