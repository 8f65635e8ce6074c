#include "ui/TapToPlay.h"

#include "core/Hub.h"
#include "persistence/PreferencesManager.h"
#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInput.h"
#include "services/ABTestManager.h"
#include "ui/CurrentLevelDisplayer.h"
#include "ui/ScreenAnimations.h"
#include "util/LocText.h"

namespace pp {

void TapToPlay::Awake() {
    animator_ = GetComponent<Animator>();
    if (Transform* t = transform().Find("Headline"))
        headline_ = t->gameObject()->GetComponent<Text>();
    tapHint_ = transform().Find("TapHint");
    slideHint_ = transform().Find("SlideHint/Finger");
}

void TapToPlay::OnEnable() {
    IGameManager* gm = Hub();
    const int level = gm && gm->LevelManager() ? gm->LevelManager()->CurrentLevel() : 0;
    if (buttonShopSkins)
        buttonShopSkins->SetActive(level >= 1 && ABTestManager::remoteAb.SkinShopClassic);
    ShowLevelNumber();
}

void TapToPlay::Start() {
    if (_PlayerName) {
        _PlayerName->gameObject()->SetActive(ABTestManager::remoteAb.LeaderBoard);
        _PlayerName->SetText(PlayerName());
        _PlayerName->onEndEdit.Add(this, [this](const std::string& name) { SetPlayerName(name); });
    }
}

void TapToPlay::ShowLevelNumber() {
    IGameManager* gm = Hub();
    if (!headline_ || !gm || !gm->LevelManager()) return;
    // The same words and number as the run's level label, and like it left out on the first
    // (onboarding) level: the player reads one number for a level.
    const int level = gm->LevelManager()->CurrentLevel();
    // A bonus level takes a level's place but is not that level: it is named as the HUD names it.
    const ILevel* running = ILevel::Instance();
    const bool bonus = running && running->isBonusLevel;
    headline_->SetText(bonus ? LocTextUpper("Bonus.Level")
                             : CurrentLevelDisplayer::LevelLabel(level));
    headline_->gameObject()->SetActive(bonus || level != 0);
}

void TapToPlay::ShowScreen() {
    if (animator_) animator_->Play("TapToPlay");
    ShowLevelNumber();
    if (headline_) PopIn(headline_->transform());
    if (tapHint_) Pulse(*tapHint_);
    if (slideHint_) SlideHint(*slideHint_, 170);
}

void TapToPlay::Update() {
    // The whole panel is the tap area, except where a button or field took the press.
    if (!Input::GetPointerDown() || Input::IsPointerClaimed()) return;
    IGameManager* gm = Hub();
    // Only the first tap starts the run, even if the panel were left visible.
    if (gm && gm->LevelManager() && !gm->LevelManager()->IsLevelStarted())
        gm->LevelManager()->StartLevel();
}

std::string TapToPlay::PlayerName() const {
    return PreferencesManager::PlayerName();
}

void TapToPlay::SetPlayerName(const std::string& name) {
    PreferencesManager::SetPlayerName(name);
}

}  // namespace pp
