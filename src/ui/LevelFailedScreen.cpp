#include "ui/LevelFailedScreen.h"

#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "ui/ScreenAnimations.h"

namespace pp {

void LevelFailedScreen::Awake() {
    _panel = transform().Find("Panel");
    if (Transform* backdrop = transform().Find("Backdrop")) {
        _backdrop = backdrop->gameObject()->GetComponent<Image>();
        if (_backdrop) _backdropAlpha = _backdrop->color.a;
    }
}

void LevelFailedScreen::ShowScreen() {
    if (_animator) _animator->Play("ShowLevelFailed");
    if (_panel) PopIn(*_panel, kEntranceDelay);
    if (_backdrop) {
        Image* backdrop = _backdrop;
        Tweens::Kill(backdrop->gameObject());
        backdrop->color.a = 0;
        Tweens::Float(
            0, _backdropAlpha, kBackdropFadeSeconds, [backdrop](float a) { backdrop->color.a = a; },
            backdrop->gameObject())
            .SetDelay(kEntranceDelay);
    }
}

void LevelFailedScreen::WillRemoveScreen() {
    if (_animator) _animator->Play("LevelFailed");
    if (_panel) ShrinkOut(*_panel);
}

}  // namespace pp
