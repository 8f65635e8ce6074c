/*
 * Passes a click on the Button beside it to the claim of its assigned screen, which itself turns
 * away a press while a claim is pending.
 */
#include "ui/MultiplierButton.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/ui/Button.h"
#include "services/SoundManager.h"
#include "ui/MultiplierScreen.h"

namespace pp {

void MultiplierButton::Awake() {
    Button* button = GetComponent<Button>();
    if (!button) {
        Log::Error("MultiplierButton '{}': no button to listen to", gameObject()->name());
        return;
    }
    button->onClick.Add(this, [this] { OnClick(); });
}

void MultiplierButton::OnClick() {
    // Played before the screen is checked, so a press is heard even when it leads to no claim.
    SoundManager::PlaySfx(SoundManager::GameSoundData().buttonClicked);
    if (!screen) {
        Log::Error("MultiplierButton '{}': no screen to claim for", gameObject()->name());
        return;
    }
    screen->OnPressClaim();
}

}  // namespace pp
