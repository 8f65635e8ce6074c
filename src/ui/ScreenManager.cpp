#include "ui/ScreenManager.h"

#include "collections/LeaderboardManager.h"
#include "core/Hub.h"
#include "obstacles/GemsManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "services/AdManager.h"
#include "services/SoundManager.h"

namespace pp {

namespace {
constexpr const char* kMissingScreens =
    "You should provide all required screens on the MenuManager";
}

bool ScreenManager::IsShown(const Screen* pScreen) {
    return pScreen && pScreen->gameObject()->activeInHierarchy();
}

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
    if (!WinScreen || !LoseScreen || !StartLevelScreen) {
        // A set-up error: nothing is shown and nothing subscribed.
        Log::Error("{}", kMissingScreens);
        return;
    }
    ResetUI();
    ShowScreen(StartLevelScreen, true);
    _flowStarted = true;

    IGameManager* gm = Hub();
    ILevelManager* lm = gm ? gm->LevelManager() : nullptr;
    if (!lm) return;
    lm->OnWin.Add(this, [this] { OnWin(); });
    lm->OnLose.Add(this, [this] { OnLose(); });
    lm->OnLevelChanged.Add(this, [this] { OnLevelChanged(); });
    lm->OnLevelStarted.Add(this, [this] { OnLevelStarted(); });
}

void ScreenManager::ResetUI() {
    for (Screen* s : {static_cast<Screen*>(WinScreen), static_cast<Screen*>(LoseScreen),
                      static_cast<Screen*>(StartLevelScreen)})
        if (s && s->isActiveAndEnabled()) s->WillRemoveScreen();
    for (Screen* s : {SettingsScreen, ReviveScreen, MultiplierScreen,
                      static_cast<Screen*>(WinScreen), static_cast<Screen*>(StartLevelScreen),
                      static_cast<Screen*>(LoseScreen), BonusLevelScreen, ShopScreen, ModalsScreen})
        Hide(s);
}

void ScreenManager::ShowStartLevelScreen() {
    ResetUI();
    ShowScreen(StartLevelScreen, true);
}

void ScreenManager::ShowWinScreen() {
    ResetUI();
    ShowScreen(WinScreen, true);
}

void ScreenManager::ShowLoseScreen() {
    ResetUI();
    ShowScreen(LoseScreen, true);
}

void ScreenManager::ShowReviveScreen() {
    Toggle(ReviveScreen);
}

void ScreenManager::ShowMultiplierScreen() {
    Toggle(MultiplierScreen);
}

void ScreenManager::ShowBonusLevelScreen() {
    ResetUI();
    SoundManager::PlaySfx(SoundManager::GameSoundData().onBonusScreenShow);
    Toggle(BonusLevelScreen);
}

void ScreenManager::ShowSettingsScreen() {
    const bool wasOpen = IsShown(SettingsScreen);
    ResetUI();
    AdManager::SetShowCrossPromo(wasOpen);
    if (wasOpen) ShowScreen(StartLevelScreen, true);
    ShowScreen(SettingsScreen, !wasOpen);
}

void ScreenManager::ShowShopScreen() {
    Hide(StartLevelScreen);
    Toggle(ShopScreen);
}

void ScreenManager::ShowMiniObjectivesScreen() {
    Hide(StartLevelScreen);
    Toggle(SkinsScreen);
}

void ScreenManager::OnLevelChanged() {
    ResetUI();
    ShowScreen(StartLevelScreen, true);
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
        Toggle(MultiplierScreen);
        // Until the multiplier panel exists, its place in the flow is taken by the win screen.
        if (!MultiplierScreen) ShowWinScreen();
        return;
    }
    ShowWinScreen();
}

void ScreenManager::OnLose() {
    IGameManager* gm = Hub();
    ILevelManager* lm = gm ? gm->LevelManager() : nullptr;
    if (lm && lm->showRevive && !lm->shownRevive && ReviveScreen) {
        Toggle(ReviveScreen);
        return;
    }
    ShowLoseScreen();
}

ScreenFlowState ScreenManager::CurrentState() const {
    if (!_flowStarted) return ScreenFlowState::None;
    // Overlays first: they open over a screen that may still be visible.
    if (IsShown(SettingsScreen)) return ScreenFlowState::Settings;
    if (IsShown(MultiplierScreen)) return ScreenFlowState::Multiplier;
    if (IsShown(ReviveScreen)) return ScreenFlowState::Revive;
    if (IsShown(BonusLevelScreen)) return ScreenFlowState::BonusOffer;
    if (IsShown(ShopScreen)) return ScreenFlowState::Shop;
    if (IsShown(SkinsScreen)) return ScreenFlowState::Skins;
    if (IsShown(WinScreen)) return ScreenFlowState::Win;
    if (IsShown(LoseScreen)) return ScreenFlowState::Lose;
    if (IsShown(StartLevelScreen)) return ScreenFlowState::Start;
    return ScreenFlowState::Running;
}

}  // namespace pp
