#pragma once
// The skins screen: the camera moves close to the character, who slides out of view and back in
// wearing the next or previous skin; the screen names the skin, shows a lock when it is not
// owned, the mini objective that unlocks it with its progress, and a button to buy it for gems
// or to wear it. When a skin was unlocked since the screen last opened, it travels to that skin
// by itself and shows the new-skin modal with confetti.

#include "platform/math/Math.h"
#include "platform/scene/ObjectPtr.h"
#include "ui/Screen.h"

namespace pp {

class Button;
class GameObject;
class Image;
class PlayerSkin;
class SkinsManager;
class Text;
class Transform;

class SkinsScreen : public Cloneable<SkinsScreen, Screen> {
  public:
    Vec3 inMenuCameraPosition{0, 2.22f, -4.0f};
    // The character turns round to show the skin's front while the screen is up.
    float inMenuCharacterYaw = 180.0f;
    float cameraTransitionDuration = 1.0f;
    float skinTransitionDuration = 0.2f;  // each half of a slide; a step of the travel
    float offsetToHidePlayer = 2.5f;      // world metres along x
    static constexpr float kTravelStep = 0.1f;
    static constexpr float kLockAndBoxDuration = 0.3f;
    static constexpr float kProgressDuration = 0.75f;

    ObjectPtr<Transform> character;  // the player the screen moves and dresses
    ObjectPtr<GameObject> objectiveBox;
    ObjectPtr<Text> objectiveBoxText;
    ObjectPtr<Image> objectiveBoxProgressBar;
    ObjectPtr<Text> objectiveBoxProgressBarPercentage;
    ObjectPtr<Button> backToGameButton;
    ObjectPtr<Button> unlockSkinButton;
    ObjectPtr<Text> unlockSkinButtonGemsText;
    ObjectPtr<Text> skinNameText;
    ObjectPtr<Button> useSkinButton;
    ObjectPtr<Button> nextSkinBtn;
    ObjectPtr<Button> previousSkinBtn;
    ObjectPtr<Transform> skinLockedImage;

    // The screen manager switches it on (camera to the menu) and off (camera back).
    void ShowScreen() override;
    void WillRemoveScreen() override;

    void OnClickNextSkin();
    void OnClickPreviousSkin();
    // Slides the character without changing the index.
    void OnClickNavigation(bool forward);
    void OnClickBuySkin();
    void OnClickUseSkin();
    void OnClickBackGame();

    void RefreshUI();
    // Previews the shown skin on the character, owned or not.
    void UpdateCharacterSkin();
    // The travel to the skin unlocked last.
    void ShowUnlockedSkin();

    int currentSkinIndex() const { return currentSkinIndex_; }
    bool sliding() const { return sliding_; }
    bool travelling() const { return travelling_; }

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    SkinsManager* Skins() const;
    PlayerSkin* ShownSkin() const;
    int LastIndex() const;
    void Navigate(bool forward);
    void RefreshArrows();
    void RefreshButtons();
    void RefreshObjective(const PlayerSkin& skin);
    void SwitchCharacter(bool forward);
    void SwitchCharacterStep2(float x);
    void SetArrowsInteractable(bool on);
    void MoveCamera(Vec3 to);
    void TurnCharacter(float toYaw);
    void ShowUnlockedSkinModal();

    Vec3 initialPosition_{};
    bool hasInitialPosition_ = false;
    int currentSkinIndex_ = 0;
    float originalSkinTransitionDuration_ = 0.2f;
    float originalPlayerXPos_ = 0;
    bool started_ = false;
    bool sliding_ = false;
    bool travelling_ = false;
    float characterYaw_ = 0;
    RoutineId travelRoutine_ = 0;
};

}  // namespace pp
