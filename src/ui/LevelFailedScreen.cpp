#include "ui/LevelFailedScreen.h"

#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "ui/ScreenAnimations.h"

namespace pp {

void LevelFailedScreen::Awake() {
    panel_ = transform().Find("Panel");
    if (Transform* backdrop = transform().Find("Backdrop")) {
        backdrop_ = backdrop->gameObject()->GetComponent<Image>();
        if (backdrop_) backdropAlpha_ = backdrop_->color.a;
    }
}

void LevelFailedScreen::ShowScreen() {
    if (animator) animator->Play("ShowLevelFailed");
    if (panel_) PopIn(*panel_, kEntranceDelay);
    if (backdrop_) {
        Image* backdrop = backdrop_;
        Tweens::Kill(backdrop->gameObject());
        backdrop->color.a = 0;
        Tweens::Float(
            0, backdropAlpha_, kBackdropFadeSeconds, [backdrop](float a) { backdrop->color.a = a; },
            backdrop->gameObject())
            .SetDelay(kEntranceDelay);
    }
}

void LevelFailedScreen::WillRemoveScreen() {
    if (animator) animator->Play("LevelFailed");
    if (panel_) ShrinkOut(*panel_);
}

}  // namespace pp
