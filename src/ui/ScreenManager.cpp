/*
 * Switches a level's panels by activating and hiding their objects, and keeps no record of which
 * one is up: CurrentState reads it back from what is visible. Start shows the start screen and
 * subscribes to the level manager, whose events then drive the flow. The start, win and lose
 * screens go through ResetUI first, so they replace one another, while the revive and multiplier
 * panels are toggled without a reset. flowStarted_ separates a flow that has not begun from a run
 * with no panel showing.
 */
#include "ui/ScreenManager.h"

#include "collections/LeaderboardManager.h"
#include "core/Hub.h"
#include "obstacles/GemsManager.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "services/AdManager.h"
#include "services/PublisherSdk.h"
#include "services/SoundManager.h"

namespace pp {

namespace {
constexpr const char* kMissingScreens =
    "You should provide all required screens on the MenuManager";
}

// Asks about the whole hierarchy: a panel that is on under a parent that is off counts as hidden,
// and so does a missing one.
bool ScreenManager::IsShown(const Screen* pScreen) {
    return pScreen && pScreen->gameObject()->activeInHierarchy();
}

// Hides without calling the panel's ShowScreen hook, unlike the method below.
void ScreenManager::Hide(Screen* pScreen) {
    if (pScreen) pScreen->gameObject()->SetActive(false);
}

void ScreenManager::ShowScreen(Screen* pScreen, bool show) {
    if (!pScreen) return;
    pScreen->gameObject()->SetActive(show);
    pScreen->ShowScreen();  // also when hiding
}

void ScreenManager::Toggle(Screen* pScreen) {
    if (pScreen) ShowScreen(pScreen, !IsShown(pScreen));
}

void ScreenManager::Start() {
    if (!winScreen || !loseScreen || !startLevelScreen) {
        // A set-up error: nothing is shown and nothing subscribed.
        Log::Error("{}", kMissingScreens);
        return;
    }
    ResetUI();
    ShowScreen(startLevelScreen, true);
    // Set before the level manager is looked up: without one the start screen is still up and
    // CurrentState can report it.
    flowStarted_ = true;

    IGameManager* gm = Hub();
    ILevelManager* lm = gm ? gm->LevelManager() : nullptr;
    if (!lm) return;
    lm->OnWin.Add(this, [this] { OnWin(); });
    lm->OnLose.Add(this, [this] { OnLose(); });
    lm->OnLevelChanged.Add(this, [this] { OnLevelChanged(); });
    lm->OnLevelStarted.Add(this, [this] { OnLevelStarted(); });
}

void ScreenManager::Update() {
    if (flowStarted_ && Input::GetKeyDown(Key::W)) DevelopmentWin();
}

void ScreenManager::DevelopmentWin() {
    IGameManager* gm = Hub();
    ILevelManager* lm = gm ? gm->LevelManager() : nullptr;
    GemsManager* gems = gm ? gm->GemsManager() : nullptr;
    if (!lm || !gems) return;  // Start named the missing level flow
    PublisherSdk::RemoveCrossPromo();
    Hide(startLevelScreen);
    // The extra gems carry the count past OnWin's check: 0 collected becomes 10, which is above 0,
    // so the multiplier branch is taken.
    gems->SetCurrentLevelGemsObtained(gems->CurrentLevelGemsObtained() + 10);
    lm->showMultiplier = true;
    OnWin();
}

// Runs the leave hooks while the screens are still active, then hides every panel. The other way
// round the active check would fail and no hook would run.
void ScreenManager::ResetUI() {
    // The skins screen too: it brings the camera back from the character when it goes.
    for (Screen* s : {static_cast<Screen*>(winScreen), static_cast<Screen*>(loseScreen),
                      static_cast<Screen*>(startLevelScreen), skinsScreen})
        if (s && s->isActiveAndEnabled()) s->WillRemoveScreen();
    for (Screen* s :
         {settingsScreen, reviveScreen, multiplierScreen, static_cast<Screen*>(winScreen),
          static_cast<Screen*>(startLevelScreen), static_cast<Screen*>(loseScreen),
          bonusLevelScreen, shopScreen, modalsScreen, skinsScreen})
        Hide(s);
}

void ScreenManager::ShowStartLevelScreen() {
    ResetUI();
    ShowScreen(startLevelScreen, true);
}

void ScreenManager::ShowWinScreen() {
    ResetUI();
    ShowScreen(winScreen, true);
}

void ScreenManager::ShowLoseScreen() {
    ResetUI();
    ShowScreen(loseScreen, true);
}

void ScreenManager::ShowReviveScreen() {
    Toggle(reviveScreen);
}

void ScreenManager::ShowMultiplierScreen() {
    Toggle(multiplierScreen);
}

void ScreenManager::ShowBonusLevelScreen() {
    ResetUI();
    SoundManager::PlaySfx(SoundManager::GameSoundData().onBonusScreenShow);
    // ResetUI has just hidden this panel, so the toggle can only show it.
    Toggle(bonusLevelScreen);
}

void ScreenManager::ShowSettingsScreen() {
    // Read before ResetUI, which hides the settings and would make every call look like an
    // opening.
    const bool wasOpen = IsShown(settingsScreen);
    ResetUI();
    // Cross promotion comes back with the start screen when the settings close and goes when they
    // open.
    AdManager::SetShowCrossPromo(wasOpen);
    if (wasOpen) ShowScreen(startLevelScreen, true);
    ShowScreen(settingsScreen, !wasOpen);
}

void ScreenManager::ShowShopScreen() {
    Hide(startLevelScreen);
    Toggle(shopScreen);
}

void ScreenManager::ShowMiniObjectivesScreen() {
    // Hiding the start screen for a panel the scene lacks would leave the player no way on.
    if (!skinsScreen) {
        Log::Error("The scene has no skins screen to show");
        return;
    }
    Hide(startLevelScreen);
    Toggle(skinsScreen);
}

void ScreenManager::OnLevelChanged() {
    ResetUI();
    ShowScreen(startLevelScreen, true);
}

void ScreenManager::OnLevelStarted() {
    ResetUI();
}

void ScreenManager::OnWin() {
    AdManager::ShowInterstitial();
    IGameManager* gm = Hub();
    ILevelManager* lm = gm ? gm->LevelManager() : nullptr;
    GemsManager* gems = gm ? gm->GemsManager() : nullptr;
    if (lm && lm->showMultiplier && gems && gems->CurrentLevelGemsObtained() > 0) {
        if (gm->LeaderboardManager()) gm->LeaderboardManager()->GenerateLeaderboard();
        Toggle(multiplierScreen);
        // A scene without the multiplier panel shows the win screen in its place.
        if (!multiplierScreen) ShowWinScreen();
        return;
    }
    ShowWinScreen();
}

// The revive offer needs showRevive on, shownRevive still false and a panel to show; anything else
// goes straight to the lose screen.
void ScreenManager::OnLose() {
    IGameManager* gm = Hub();
    ILevelManager* lm = gm ? gm->LevelManager() : nullptr;
    // Without a revive panel the lose screen follows at once, so the player is never left
    // without a button.
    if (lm && lm->showRevive && !lm->shownRevive && reviveScreen) {
        Toggle(reviveScreen);
        return;
    }
    ShowLoseScreen();
}

ScreenFlowState ScreenManager::CurrentState() const {
    if (!flowStarted_) return ScreenFlowState::None;
    // Overlays first: they open over a screen that may still be visible.
    if (IsShown(settingsScreen)) return ScreenFlowState::Settings;
    if (IsShown(multiplierScreen)) return ScreenFlowState::Multiplier;
    if (IsShown(reviveScreen)) return ScreenFlowState::Revive;
    if (IsShown(bonusLevelScreen)) return ScreenFlowState::BonusOffer;
    if (IsShown(shopScreen)) return ScreenFlowState::Shop;
    if (IsShown(skinsScreen)) return ScreenFlowState::Skins;
    if (IsShown(winScreen)) return ScreenFlowState::Win;
    if (IsShown(loseScreen)) return ScreenFlowState::Lose;
    if (IsShown(startLevelScreen)) return ScreenFlowState::Start;
    // The modals panel has no state of its own, so with only that one up the flow still reads as
    // running.
    return ScreenFlowState::Running;
}

}  // namespace pp
