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

namespace pp {

void TapToPlay::Awake() {
    _animator = GetComponent<Animator>();
    if (Transform* t = transform().Find("Headline"))
        _headline = t->gameObject()->GetComponent<Text>();
    _tapHint = transform().Find("TapHint");
    _slideHint = transform().Find("SlideHint/Finger");
}

void TapToPlay::OnEnable() {
    IGameManager* gm = Hub();
    const int level = gm && gm->LevelManager() ? gm->LevelManager()->CurrentLevel() : 0;
    if (_buttonShopSkins)
        _buttonShopSkins->SetActive(level >= 1 && ABTestManager::RemoteAb.SkinShopClassic);
    ShowLevelNumber();
}

void TapToPlay::Start() {
    if (_PlayerName) {
        _PlayerName->gameObject()->SetActive(ABTestManager::RemoteAb.LeaderBoard);
        _PlayerName->SetText(PlayerName());
        _PlayerName->onEndEdit.Add(this, [this](const std::string& name) { SetPlayerName(name); });
    }
}

void TapToPlay::ShowLevelNumber() {
    IGameManager* gm = Hub();
    if (!_headline || !gm || !gm->LevelManager()) return;
    // The same words and number as the run's level label, and like it left out on the first
    // (onboarding) level: the player reads one number for a level.
    const int level = gm->LevelManager()->CurrentLevel();
    _headline->SetText(CurrentLevelDisplayer::LevelLabel(level));
    _headline->gameObject()->SetActive(level != 0);
}

void TapToPlay::ShowScreen() {
    if (_animator) _animator->Play("TapToPlay");
    ShowLevelNumber();
    if (_headline) PopIn(_headline->transform());
    if (_tapHint) Pulse(*_tapHint);
    if (_slideHint) SlideHint(*_slideHint, 170);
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
