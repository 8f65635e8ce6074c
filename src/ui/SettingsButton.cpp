/*
 * Turns clicks on two buttons into calls: one toggles the settings panel through the scene's
 * screen manager, the other has PublisherSdk open its privacy settings. Each component subscribes
 * in Start to the Button on its own object, so that Button must be there by then. Without one, an
 * error is logged and the component stays idle.
 */
#include "ui/SettingsButton.h"

#include "core/Hub.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/ui/Button.h"
#include "services/PublisherSdk.h"
#include "services/SoundManager.h"
#include "ui/ScreenManager.h"

namespace pp {
namespace {
// The click listener of the button on the same object.
template <class Handler>
void ListenToOwnButton(Component& component, const char* what, Handler handler) {
    Button* button = component.GetComponent<Button>();
    if (!button) {
        Log::Error("{} '{}' has no button to listen to", what, component.gameObject()->name());
        return;
    }
    button->onClick.Add(&component, handler);
}
}  // namespace

void SettingsButton::Start() {
    ListenToOwnButton(*this, "SettingsButton", [this] { ToggleSettings(); });
}

void SettingsButton::ToggleSettings() {
    // Played before the lookup, so the press is heard even when there is no screen manager to open
    // the panel.
    SoundManager::PlaySfx(SoundManager::GameSoundData().buttonClicked);
    IGameManager* gm = Hub();
    class ScreenManager* screens = gm ? gm->ScreenManager() : nullptr;
    if (!screens) {
        Log::Error("SettingsButton: the scene has no screen manager to open the settings with");
        return;
    }
    screens->ShowSettingsScreen();
}

void PrivacyPolicyButton::Start() {
    ListenToOwnButton(*this, "PrivacyPolicyButton", [this] { OpenPrivacyPolicy(); });
}

void PrivacyPolicyButton::OpenPrivacyPolicy() {
    SoundManager::PlaySfx(SoundManager::GameSoundData().buttonClicked);
    PublisherSdk::OpenPrivacySettings();
}

}  // namespace pp
