#include "ui/LevelButton.h"

#include "core/Hub.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/ui/Button.h"
#include "services/SoundManager.h"
#include "ui/BonusLevelScreen.h"
#include "ui/ScreenManager.h"

namespace pp {

void LevelButton::Start() {
    if (Button* b = GetComponent<Button>()) b->onClick.Add(this, [this] { OnClick(); });
}

void LevelButton::OnClick() {
    SoundManager::PlaySfx(SoundManager::GameSoundData().buttonClicked);
    IGameManager* gm = Hub();
    ILevelManager* lm = gm ? gm->LevelManager() : nullptr;
    if (!lm) return;
    if (action == LevelButtonAction::RestartLevel) {
        lm->RestartLevel();
        return;
    }
    // A bonus level fell due on this win: its offer stands between the player and the next level.
    if (BonusLevelScreen::OfferPending(*lm)) {
        ScreenManager* screens = gm->ScreenManager();
        if (screens && screens->bonusLevelScreen) {
            screens->ShowBonusLevelScreen();
            return;
        }
        // Without the panel no video can pay for it: declined, as "No thanks" would.
        Log::Error("A bonus level is pending but the scene has no bonus level screen to offer it");
        lm->SetShowBonusLevel(false);
        lm->shownBonusLevel = true;
    }
    lm->NextLevel();
}

}  // namespace pp
