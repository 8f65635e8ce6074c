/*
 * Brings the lose panel in and out, timing the entrance from the moment of the loss instead of the
 * moment of showing. Awake subscribes to the loss and finds the parts; ShowScreen works out what
 * is left of the wait and gives the panel's pop and the backdrop's fade the same delay.
 */
#include "ui/LevelFailedScreen.h"

#include <algorithm>

#include "core/Hub.h"
#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "ui/ScreenAnimations.h"

namespace pp {

void LevelFailedScreen::Awake() {
    IGameManager* gm = Hub();
    if (ILevelManager* lm = gm ? gm->LevelManager() : nullptr)
        lm->OnLose.Add(this, [this] { lostAt_ = Time::time(); });
    panel_ = transform().Find("Panel");
    if (Transform* backdrop = transform().Find("Backdrop")) {
        backdrop_ = backdrop->gameObject()->GetComponent<Image>();
        if (backdrop_) backdropAlpha_ = backdrop_->color.a;
    }
}

void LevelFailedScreen::ShowScreen() {
    if (animator) animator->Play("ShowLevelFailed");
    // Lost at 10.0 s and shown at 10.4 s, 0.6 s remain; shown at 12 s the difference is negative
    // and the maximum makes it 0.
    const float delay =
        lostAt_ < 0 ? kEntranceDelay
                    : std::max(0.0f, kEntranceDelay - static_cast<float>(Time::time() - lostAt_));
    if (panel_) PopIn(*panel_, delay);
    if (backdrop_) {
        Image* backdrop = backdrop_;
        Tweens::Kill(backdrop->gameObject());
        // Cleared now, because the fade starts only after the delay.
        backdrop->color.a = 0;
        Tweens::Float(
            0, backdropAlpha_, kBackdropFadeSeconds, [backdrop](float a) { backdrop->color.a = a; },
            backdrop->gameObject())
            .SetDelay(delay);
    }
}

void LevelFailedScreen::WillRemoveScreen() {
    if (animator) animator->Play("LevelFailed");
    if (panel_) ShrinkOut(*panel_);
}

}  // namespace pp
