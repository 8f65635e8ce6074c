#pragma once
// The settings panel: the sound switch, the privacy button and a close button. The haptics
// switch is built too but kept hidden, so haptics stay at their stored value (off unless stored
// on). The panel keeps no state: each switch image follows SoundManager / HapticsManager, which
// store the switches.

#include "platform/math/Math.h"
#include "platform/scene/ObjectPtr.h"
#include "platform/ui/UiDrawList.h"
#include "ui/Screen.h"

namespace pp {

class GameObject;
class Image;

class SettingsScreen : public Cloneable<SettingsScreen, Screen> {
  public:
    ObjectPtr<Image> hapticButtonImage;
    ObjectPtr<Image> soundButtonImage;
    ObjectPtr<GameObject> soundButton;
    ObjectPtr<GameObject> hapticButton;
    UiImageRef activeHapticSprite;
    UiImageRef disabledHapticSprite;
    UiImageRef activeSoundSprite;
    UiImageRef disabledSoundSprite;
    // The switches' pills, tinted with their state so on and off read from across the room.
    ObjectPtr<Image> soundBackground;
    ObjectPtr<Image> hapticBackground;
    Color activeColor{0.18f, 0.75f, 0.41f, 1};
    Color disabledColor{0.36f, 0.33f, 0.46f, 1};

    void ShowScreen() override;
    void WillRemoveScreen() override {}

    void OnSoundButtonClicked();
    void OnHapticButtonClicked();
    // The switch images from the stored switches.
    void Refresh();

  protected:
    void Awake() override;
    void Update() override;  // Escape (a phone's back button) closes the panel
};

}  // namespace pp
