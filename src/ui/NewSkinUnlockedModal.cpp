/*
 * Shows and hides the unlocked-skin modal: the close button found under "Panel/Close" is wired on
 * waking, and hiding deactivates the object only after the panel's shrink has had its time.
 */
#include "ui/NewSkinUnlockedModal.h"

#include "collections/PlayerSkin.h"
#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/SoundManager.h"
#include "ui/ScreenAnimations.h"

namespace pp {

void NewSkinUnlockedModal::Awake() {
    if (Transform* t = transform().Find("Panel/Close"))
        if (auto* button = t->gameObject()->GetComponent<Button>())
            button->onClick.Add(this, [this] { HideModal(); });
}

void NewSkinUnlockedModal::ShowModal() {
    // The modal manager calls this on the way out too.
    if (!gameObject()->activeInHierarchy()) return;
    SoundManager::PlaySfx(SoundManager::GameSoundData().onUnlockItem);
    if (panel) PopIn(*panel);
}

void NewSkinUnlockedModal::HideModal() {
    SoundManager::PlaySfx(SoundManager::GameSoundData().buttonClicked);
    if (animator) animator->Play("HideUnlockedSkin");
    // With no panel there is nothing to shrink, so the object goes inactive at once instead of
    // after the delay.
    if (!panel) {
        gameObject()->SetActive(false);
        return;
    }
    ShrinkOut(*panel, kHideDuration);
    // The wait equals the shrink's length, 0.2 s; deactivating sooner would cut the animation off.
    Tweens::DelayedCall(
        kHideDuration, [this] { gameObject()->SetActive(false); }, false, this);
}

void NewSkinUnlockedModal::SetUnlockedSkin(const PlayerSkin& skin) {
    if (skinNameText) skinNameText->SetText(skin.name);
}

}  // namespace pp
