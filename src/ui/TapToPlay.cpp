#include "ui/TapToPlay.h"

#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "core/SingleInstance.h"
#include "persistence/PreferencesManager.h"
#include "platform/anim/Animator.h"
#include "platform/input/Input.h"

namespace pp {

GameManager* TapToPlay::Hub() {
    if (!m_GameManager) m_GameManager = SingleInstance<GameManager>::Get();
    return m_GameManager;
}

void TapToPlay::Awake() {
    _animator = GetComponent<Animator>();
}

void TapToPlay::ShowScreen() {
    if (_animator) _animator->Play("TapToPlay");
}

void TapToPlay::Update() {
    // The whole panel is the tap area; it only updates while the start screen is shown.
    if (!Input::GetPointerDown()) return;
    GameManager* gm = Hub();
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
