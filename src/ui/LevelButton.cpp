#include "ui/LevelButton.h"

#include "core/GameManager.h"
#include "core/Hub.h"
#include "core/LevelManager.h"
#include "core/SingleInstance.h"
#include "platform/ui/Button.h"
#include "services/SoundManager.h"

namespace pp {

void LevelButton::Start() {
    if (Button* b = GetComponent<Button>()) b->onClick.Add(this, [this] { OnClick(); });
}

void LevelButton::OnClick() {
    SoundManager::PlaySfx(SoundManager::GameSoundData().buttonClicked);
    GameManager* gm = Hub();
    LevelManager* lm = gm ? gm->LevelManager() : nullptr;
    if (!lm) return;
    if (action == LevelButtonAction::NextLevel)
        lm->NextLevel();
    else
        lm->RestartLevel();
}

}  // namespace pp
