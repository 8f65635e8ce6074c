/*
 * Runs the skins screen around one index into the skins manager's list: name, lock, arrows,
 * buttons and objective box are redrawn from the skin it points at. Enabling the screen sets the
 * index to the selected skin and, after a new unlock, starts a timed travel that ends on that skin
 * with a modal. An arrow press moves the index by one and slides the character out and back in,
 * changing its skin in between. Showing the screen moves the camera and turns the character;
 * removing it undoes both. A travel shortens the slide duration, so each way out of it restores
 * the old value.
 */
#include "ui/SkinsScreen.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "collections/PlayerSkin.h"
#include "collections/SkinsManager.h"
#include "core/Hub.h"
#include "obstacles/GemsManager.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scoring/ObjectivesManager.h"
#include "services/AdManager.h"
#include "services/SoundManager.h"
#include "ui/ModalManager.h"
#include "ui/NewSkinUnlockedModal.h"
#include "ui/ScreenManager.h"

namespace pp {
namespace {

// The objective whose reward is that skin; none without a hub or objectives in the scene.
std::optional<Objective> ObjectiveForSkin(IGameManager* gm, const std::string& skinName) {
    const ObjectivesManager* objectives = gm ? gm->ObjectivesManager() : nullptr;
    if (!objectives) return std::nullopt;
    return objectives->FindObjectiveForSkinReward(skinName);
}

Transform* CameraTransform() {
    IGameManager* gm = Hub();
    Camera* camera = gm ? gm->camera.Get() : nullptr;
    return camera ? &camera->transform() : nullptr;
}

void SetShown(Button* button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}

}  // namespace

SkinsManager* SkinsScreen::Skins() const {
    IGameManager* gm = Hub();
    return gm ? gm->SkinsManager() : nullptr;
}

// Null without a manager or when the index lies outside the list, as with an empty one, so callers
// check before use. The skin stays the manager's.
PlayerSkin* SkinsScreen::ShownSkin() const {
    SkinsManager* skins = Skins();
    if (!skins || currentSkinIndex_ < 0 ||
        currentSkinIndex_ >= static_cast<int>(skins->playerSkins.size()))
        return nullptr;
    return skins->playerSkins[currentSkinIndex_];
}

int SkinsScreen::LastIndex() const {
    SkinsManager* skins = Skins();
    return skins ? static_cast<int>(skins->playerSkins.size()) - 1 : -1;
}

void SkinsScreen::Awake() {
    if (Transform* camera = CameraTransform()) {
        // Remembered before the menu moves the camera, as WillRemoveScreen sends it back here;
        // MoveCamera makes up for a camera missing at this point.
        initialPosition_ = camera->position();
        hasInitialPosition_ = true;
    }
}

void SkinsScreen::Start() {
    if (backToGameButton) backToGameButton->onClick.Add(this, [this] { OnClickBackGame(); });
    if (unlockSkinButton) unlockSkinButton->onClick.Add(this, [this] { OnClickBuySkin(); });
    if (useSkinButton) useSkinButton->onClick.Add(this, [this] { OnClickUseSkin(); });
    if (nextSkinBtn) nextSkinBtn->onClick.Add(this, [this] { OnClickNextSkin(); });
    if (previousSkinBtn) previousSkinBtn->onClick.Add(this, [this] { OnClickPreviousSkin(); });
    started_ = true;
    // A travel begun as the screen woke has the last word on the index.
    if (!travelling_)
        if (SkinsManager* skins = Skins()) currentSkinIndex_ = skins->GetCurrentSelectedSkinIndex();
    // The place each slide returns to, read before the arrows can move the character.
    if (character) originalPlayerXPos_ = character->localPosition().x;
    UpdateCharacterSkin();
    RefreshUI();
}

void SkinsScreen::OnEnable() {
    SkinsManager* skins = Skins();
    if (!skins) {
        Log::Error("The skins screen has no skins manager to show");
        return;
    }
    skins->RequestLogos();  // the new-skin modal shows one
    // Browsing starts again from the skin in use. This must be set before ShowUnlockedSkin, which
    // counts its travel from this index.
    currentSkinIndex_ = skins->GetCurrentSelectedSkinIndex();
    RefreshUI();
    if (skins->showUnlockedSkin()) ShowUnlockedSkin();
}

void SkinsScreen::OnDisable() {
    // The travel's routine stops with the screen; its step duration must not stay short.
    if (!travelling_) return;
    travelling_ = false;
    skinTransitionDuration = originalSkinTransitionDuration_;
}

void SkinsScreen::ShowScreen() {
    if (!gameObject()->activeInHierarchy()) {
        // The screen manager's switch-off calls this hook too.
        WillRemoveScreen();
        return;
    }
    MoveCamera(inMenuCameraPosition);
    TurnCharacter(inMenuCharacterYaw);
    // The cross-promotion card would cover the buy and wear button; back brings it again.
    IGameManager* gm = Hub();
    if (gm && gm->ScreenManager() && gm->ScreenManager()->flowStarted())
        AdManager::SetShowCrossPromo(false);
}

void SkinsScreen::WillRemoveScreen() {
    if (travelling_) {
        // Left in the middle of the travel: no modal over the next screen.
        StopRoutine(travelRoutine_);
        travelling_ = false;
        skinTransitionDuration = originalSkinTransitionDuration_;
    }
    // Without a remembered position the camera stays put, where it would otherwise fly to the zero
    // vector.
    if (hasInitialPosition_) MoveCamera(initialPosition_);
    TurnCharacter(0);
}

// Tweens a plain yaw number and rebuilds the rotation from it at each step. characterYaw_ keeps
// the latest value, so a screen left mid-turn, say at 70 degrees, turns back from 70 and not from
// 180.
void SkinsScreen::TurnCharacter(float toYaw) {
    if (!character) return;
    Tweens::Float(
        characterYaw_, toYaw, cameraTransitionDuration,
        [this](float yaw) {
            characterYaw_ = yaw;
            if (character) character->SetLocalRotation(Quat::Euler(0, yaw, 0));
        },
        this)
        .SetEase(Ease::InOutCubic);
}

void SkinsScreen::MoveCamera(Vec3 to) {
    Transform* camera = CameraTransform();
    if (!camera) return;
    if (!hasInitialPosition_) {
        initialPosition_ = camera->position();
        hasInitialPosition_ = true;
    }
    // Ends a move still under way, so that opening and leaving in quick succession does not set
    // two tweens pulling the camera to different places.
    Tweens::Kill(camera->gameObject());
    Tweens::Move(*camera, to, cameraTransitionDuration).SetEase(Ease::InOutCubic);
}

void SkinsScreen::OnClickNextSkin() {
    Navigate(true);
}

void SkinsScreen::OnClickPreviousSkin() {
    Navigate(false);
}

// The swipe sound plays even at the end of the list, where nothing moves. The index changes before
// the slide starts, so the name and buttons already describe the new skin while the character
// still wears the old one.
void SkinsScreen::Navigate(bool forward) {
    SoundManager::PlaySfx(SoundManager::GameSoundData().onSwipe);
    const bool canMove = forward ? currentSkinIndex_ < LastIndex() : currentSkinIndex_ > 0;
    if (canMove) {
        currentSkinIndex_ += forward ? 1 : -1;
        SetArrowsInteractable(false);
        SwitchCharacter(forward);
    }
    RefreshArrows();
    RefreshButtons();
}

void SkinsScreen::OnClickNavigation(bool forward) {
    SetArrowsInteractable(false);
    SwitchCharacter(forward);
}

void SkinsScreen::SwitchCharacter(bool forward) {
    RefreshUI();
    if (!character) {
        UpdateCharacterSkin();
        SetArrowsInteractable(true);
        return;
    }
    sliding_ = true;
    const float x = forward ? -offsetToHidePlayer : offsetToHidePlayer;
    Tweens::Kill(character->gameObject());
    Tweens::LocalMoveAxis(*character, Axis::X, x, skinTransitionDuration).OnComplete([this, x] {
        SwitchCharacterStep2(-x);
    });
}

// Runs when the character is out of view, so neither the jump to the other side nor the change of
// skin is seen. The slide back runs even if the screen has closed, or the character would stay off
// to the side.
void SkinsScreen::SwitchCharacterStep2(float x) {
    Vec3 p = character->localPosition();
    p.x = x;
    character->SetLocalPosition(p);
    // Left through another way meanwhile: the character comes back as it is.
    if (gameObject()->activeInHierarchy()) UpdateCharacterSkin();
    Tweens::LocalMoveAxis(*character, Axis::X, originalPlayerXPos_, skinTransitionDuration)
        .OnComplete([this] {
            sliding_ = false;
            SetArrowsInteractable(true);
        });
}

void SkinsScreen::SetArrowsInteractable(bool on) {
    if (nextSkinBtn) nextSkinBtn->interactable = on;
    if (previousSkinBtn) previousSkinBtn->interactable = on;
}

void SkinsScreen::OnClickBuySkin() {
    PlayerSkin* skin = ShownSkin();
    if (!skin || !skin->BuySkin()) return;  // short of gems: the button was faded anyway
    IGameManager* gm = Hub();
    // The objective that would have unlocked it shows as done.
    if (auto objective = ObjectiveForSkin(gm, skin->name)) objective->FinishObjective();
    SoundManager::PlaySfx(SoundManager::GameSoundData().onUnlockItem);
    gm->PlayConfetti();
    // Comes last, so that the lock, buttons and progress are drawn from the state after the
    // purchase.
    RefreshUI();
}

void SkinsScreen::OnClickUseSkin() {
    SkinsManager* skins = Skins();
    PlayerSkin* skin = ShownSkin();
    if (!skins || !skin) return;
    SoundManager::PlaySfx(SoundManager::GameSoundData().buttonClicked);
    skins->UseSkin(skin, currentSkinIndex_);
    SetShown(useSkinButton.get(), false);
}

void SkinsScreen::OnClickBackGame() {
    SoundManager::PlaySfx(SoundManager::GameSoundData().buttonClicked);
    IGameManager* gm = Hub();
    if (gm && gm->ScreenManager()) gm->ScreenManager()->ShowStartLevelScreen();
    AdManager::SetShowCrossPromo(true);
    // Browsing previews skins on the character, locked ones too, so leaving has the manager return
    // to the current skin.
    if (SkinsManager* skins = Skins()) skins->ChangeToCurrentSkin();
}

void SkinsScreen::UpdateCharacterSkin() {
    SkinsManager* skins = Skins();
    if (PlayerSkin* skin = ShownSkin(); skins && skin) skins->ChangeSkin(skin->name);
}

void SkinsScreen::RefreshUI() {
    PlayerSkin* skin = ShownSkin();
    if (!skin) return;
    if (skinNameText) skinNameText->SetText(skin->name);
    RefreshArrows();
    if (skinLockedImage)
        Tweens::Scale(*skinLockedImage, skin->isUnlocked() ? 0.0f : 1.0f, kLockAndBoxDuration);
    RefreshButtons();
    RefreshObjective(*skin);
}

void SkinsScreen::RefreshArrows() {
    SetShown(nextSkinBtn.get(), currentSkinIndex_ < LastIndex());
    SetShown(previousSkinBtn.get(), currentSkinIndex_ > 0);
}

// Shows one button at most: buy for a locked skin, use for an owned one that is not selected,
// neither for the selected one. When gems are short, buy stays visible but cannot be pressed: a
// price of 300 needs a total of at least 300.
void SkinsScreen::RefreshButtons() {
    PlayerSkin* skin = ShownSkin();
    SkinsManager* skins = Skins();
    if (!skin || !skins) return;
    if (skin->isUnlocked()) {
        SetShown(unlockSkinButton.get(), false);
        SetShown(useSkinButton.get(), skins->GetCurrentSelectedSkinIndex() != currentSkinIndex_);
        return;
    }
    SetShown(useSkinButton.get(), false);
    SetShown(unlockSkinButton.get(), true);
    if (unlockSkinButtonGemsText) unlockSkinButtonGemsText->SetText(std::to_string(skin->price));
    IGameManager* gm = Hub();
    GemsManager* gems = gm ? gm->GemsManager() : nullptr;
    if (unlockSkinButton) unlockSkinButton->interactable = gems && gems->TotalGems() >= skin->price;
}

void SkinsScreen::RefreshObjective(const PlayerSkin& skin) {
    SkinsManager* skins = Skins();
    const bool isDefault = skins && skin.name == skins->defaultSkinName;
    if (objectiveBox)
        Tweens::Scale(objectiveBox->transform(), isDefault ? 0.0f : 1.0f, kLockAndBoxDuration);
    IGameManager* gm = Hub();
    const auto objective = ObjectiveForSkin(gm, skin.name);
    if (!objective) return;  // the box keeps what it showed
    const float progression = objective->GetProgression();
    if (objectiveBoxText) objectiveBoxText->SetText(objective->description);
    if (objectiveBoxProgressBar) {
        Tweens::Kill(objectiveBoxProgressBar.get());
        // Starts from empty, so the bar fills afresh on each refresh and does not carry on from
        // the previous skin's value.
        objectiveBoxProgressBar->fillAmount = 0;
        Tweens::Fill(*objectiveBoxProgressBar, progression, kProgressDuration);
    }
    // Rounded down, so that 100% does not show early: 0.996 reads 99%.
    if (objectiveBoxProgressBarPercentage)
        objectiveBoxProgressBarPercentage->SetText(
            std::to_string(static_cast<int>(std::floor(progression * 100.0f))) + "%");
}

void SkinsScreen::ShowUnlockedSkin() {
    SkinsManager* skins = Skins();
    if (!skins) return;
    // Saved before it is shortened; the modal step, an early exit and the bad-index branch below
    // each put this value back.
    originalSkinTransitionDuration_ = skinTransitionDuration;
    skinTransitionDuration = kTravelStep;
    // Cleared before the index is checked, so a bad index does not start the same travel again at
    // the next opening.
    skins->SetShowUnlockedSkin(false);
    int target = skins->latestSkinIndex();
    if (target < 0 || target > LastIndex()) {
        // A save from a build with other skins: nothing to travel to.
        Log::Warning("The skin unlocked last ({}) is not in the list of {} skins", target,
                     LastIndex() + 1);
        skinTransitionDuration = originalSkinTransitionDuration_;
        return;
    }
    travelling_ = true;
    const int from = currentSkinIndex_;
    // One step per skin from the one shown to the new one, both counted.
    const int waits = target == from ? 0 : std::abs(target - from) + 1;
    // From skin 2 to skin 5 that makes 4 waits of 0.1, or 0.4 seconds; if the new skin is already
    // shown there are none. The skins between are not displayed: the index jumps once, after the
    // last wait.
    Routine travel;
    for (int i = 0; i < waits; ++i)
        travel.Wait(skinTransitionDuration);
    travel.Then([this, target] {
        currentSkinIndex_ = target;
        RefreshUI();
        UpdateCharacterSkin();
        ShowUnlockedSkinModal();
    });
    travelRoutine_ = StartRoutine(std::move(travel));
}

void SkinsScreen::ShowUnlockedSkinModal() {
    travelling_ = false;
    IGameManager* gm = Hub();
    if (gm) gm->PlayConfetti();
    if (ModalManager* modals = gm ? gm->ModalManager() : nullptr) {
        // The cast gives null for a modal of another type; the modal manager is still asked to
        // open it, only without the skin being passed in first.
        auto* unlocked = dynamic_cast<NewSkinUnlockedModal*>(modals->newSkinModal);
        if (PlayerSkin* skin = ShownSkin(); unlocked && skin) unlocked->SetUnlockedSkin(*skin);
        modals->ShowUnlockSkinModal();
    }
    skinTransitionDuration = originalSkinTransitionDuration_;
}

}  // namespace pp
