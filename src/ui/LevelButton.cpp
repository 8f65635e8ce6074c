#include "ui/LevelButton.h"

#include "core/Hub.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "services/SoundManager.h"

namespace pp {

void LevelButton::Start() {
    if (Button* b = GetComponent<Button>()) b->onClick.Add(this, [this] { OnClick(); });
}

void LevelButton::OnClick() {
    SoundManager::PlaySfx(SoundManager::GameSoundData().buttonClicked);
    IGameManager* gm = Hub();
    ILevelManager* lm = gm ? gm->LevelManager() : nullptr;
    if (!lm) return;
    if (action == LevelButtonAction::NextLevel)
        lm->NextLevel();
    else
        lm->RestartLevel();
}

}  // namespace pp
