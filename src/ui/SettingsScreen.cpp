/*
 * Turns presses on the settings panel into changes of the stored sound and haptics switches, and
 * redraws the panel from them. Awake subscribes the two handlers; each handler changes the value
 * in its manager first and then calls Refresh, which reads the managers again. The panel holds no
 * copy of its own, so any new path that changes a switch must also call Refresh.
 */
#include "ui/SettingsScreen.h"

#include "core/Hub.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "services/HapticsManager.h"
#include "services/SoundManager.h"
#include "ui/ModalManager.h"
#include "ui/ScreenManager.h"

namespace pp {
namespace {
// Null both without a game manager and without haptics in the scene; Refresh shows that as off,
// while a press logs an error.
HapticsManager* Haptics() {
    IGameManager* gm = Hub();
    return gm ? gm->HapticsManager() : nullptr;
}
}  // namespace

void SettingsScreen::Awake() {
    auto bind = [this](GameObject* go, const char* what, void (SettingsScreen::*handler)()) {
        // A missing object and an object without a Button end in the same error, and the other
        // switch is still bound.
        Button* button = go ? go->GetComponent<Button>() : nullptr;
        if (!button) {
            Log::Error("SettingsScreen '{}': the {} switch has no button", gameObject()->name(),
                       what);
            return;
        }
        button->onClick.Add(this, [this, handler] { (this->*handler)(); });
    };
    bind(soundButton, "sound", &SettingsScreen::OnSoundButtonClicked);
    bind(hapticButton, "haptics", &SettingsScreen::OnHapticButtonClicked);
}

void SettingsScreen::Update() {
    if (!Input::GetKeyDown(Key::Escape)) return;
    IGameManager* gm = Hub();
    if (!gm || !gm->ScreenManager()) return;  // no flow to go back to
    // A question open over the panel takes the key first.
    const class ModalManager* modals = gm->ModalManager();
    const GameObject* question = modals ? modals->confirmModal : nullptr;
    // Without this return, one Escape would act on the panel while the question still stands over
    // it.
    if (question && question->activeInHierarchy()) return;
    SoundManager::PlaySfx(SoundManager::GameSoundData().buttonClicked);
    // The same toggle the gear uses: called while the panel is up, it closes it.
    gm->ScreenManager()->ShowSettingsScreen();
}

void SettingsScreen::ShowScreen() {
    // Haptics are not offered here: the switch stays hidden whatever is stored.
    if (hapticButton) hapticButton->SetActive(false);
    Refresh();
}

void SettingsScreen::Refresh() {
    const HapticsManager* haptics = Haptics();
    const bool hapticOn = haptics && haptics->HapticActive();
    const bool soundOn = SoundManager::SoundActive();
    if (hapticButtonImage)
        hapticButtonImage->sprite = hapticOn ? activeHapticSprite : disabledHapticSprite;
    if (soundButtonImage)
        soundButtonImage->sprite = soundOn ? activeSoundSprite : disabledSoundSprite;
    if (hapticBackground) hapticBackground->color = hapticOn ? activeColor : disabledColor;
    // The pill's colour and the sprite come from the same flag, so they cannot disagree.
    if (soundBackground) soundBackground->color = soundOn ? activeColor : disabledColor;
}

void SettingsScreen::OnSoundButtonClicked() {
    SoundManager::ChangeSoundValue();
    Refresh();
    // After the switch: switching sound on is heard, switching it off is silent.
    SoundManager::PlaySfx(SoundManager::GameSoundData().buttonClicked);
}

void SettingsScreen::OnHapticButtonClicked() {
    HapticsManager* haptics = Haptics();
    if (!haptics) {
        Log::Error("SettingsScreen: the scene has no haptics to switch");
        return;
    }
    haptics->ChangeHapticValue();
    Refresh();
    SoundManager::PlaySfx(SoundManager::GameSoundData().buttonClicked);
}

}  // namespace pp
