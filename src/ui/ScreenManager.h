#pragma once
// Decides which full-screen panel is visible during a level's life: the start screen before the
// run, nothing during it, then the multiplier, win, revive or lose screen; plus the panels the
// player opens from the start screen.

#include "platform/scene/Component.h"
#include "ui/LoseScreen.h"
#include "ui/ScreenFlowState.h"
#include "ui/StartLevelScreen.h"
#include "ui/WinScreen.h"

namespace pp {

class ScreenManager : public Cloneable<ScreenManager> {
  public:
    // Mandatory.
    WinScreen* winScreen = nullptr;
    LoseScreen* loseScreen = nullptr;
    StartLevelScreen* startLevelScreen = nullptr;
    // Optional panels.
    Screen* settingsScreen = nullptr;
    Screen* reviveScreen = nullptr;  // a ReviveScreen in the game's scene
    Screen* shopScreen = nullptr;
    Screen* multiplierScreen = nullptr;  // a MultiplierScreen in the game's scene
    Screen* bonusLevelScreen = nullptr;
    Screen* modalsScreen = nullptr;
    Screen* skinsScreen = nullptr;

    void ResetUI();
    void ShowStartLevelScreen();
    void ShowWinScreen();
    void ShowLoseScreen();
    void ShowReviveScreen();
    void ShowMultiplierScreen();
    void ShowBonusLevelScreen();
    void ShowSettingsScreen();
    void ShowShopScreen();
    void ShowMiniObjectivesScreen();

    // The flow's state, from the visible panels.
    ScreenFlowState CurrentState() const;
    bool flowStarted() const { return flowStarted_; }

  protected:
    void Start() override;
    void Update() override;  // the development key W

  private:
    void ShowScreen(Screen* pScreen, bool show);
    void Toggle(Screen* pScreen);
    static bool IsShown(const Screen* pScreen);
    static void Hide(Screen* pScreen);

    void OnWin();
    void OnLose();
    void OnLevelChanged();
    void OnLevelStarted();
    // Key W on a keyboard: the won level's offer with 10 more gems, to see the multiplier screen.
    void DevelopmentWin();

    bool flowStarted_ = false;
};

}  // namespace pp
