/*
 * Listens to the Button on its own object and passes each press on to the win screen's video. The
 * listener is added at wake but `screen` is read at the press, so it may be assigned after the
 * component is added.
 */
#include "ui/ChestVideoButton.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/ui/Button.h"
#include "services/SoundManager.h"
#include "ui/LevelCompletedStarsScreen.h"

namespace pp {

void ChestVideoButton::Awake() {
    Button* button = GetComponent<Button>();
    if (!button) {
        Log::Error("ChestVideoButton '{}': no button to listen to", gameObject()->name());
        return;
    }
    button->onClick.Add(this, [this] { OnClick(); });
}

void ChestVideoButton::OnClick() {
    // Played before the check, so a press is heard even with no screen set.
    SoundManager::PlaySfx(SoundManager::GameSoundData().buttonClicked);
    if (!screen) {
        Log::Error("ChestVideoButton '{}': no win screen to fill the chest for",
                   gameObject()->name());
        return;
    }
    screen->ShowRv();
}

}  // namespace pp
