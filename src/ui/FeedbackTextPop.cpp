#include "ui/FeedbackTextPop.h"

#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "ui/ScreenAnimations.h"

namespace pp {

void FeedbackTextPop::Awake() {
    animator_ = GetComponent<Animator>();
    if (!animator_) return;  // shown by its object's activation only
    // Nothing shows until the first pop.
    transform().SetLocalScale({0, 0, 1});
    animator_->OnStateEnter.Add(this, [this](const std::string& state, int layer) {
        if (layer == 0 && state == popState) Pop();
    });
}

void FeedbackTextPop::OnEnable() {
    if (!popOnEnable) return;
    PopIn(transform(), 0, popSeconds);
    Tweens::DelayedCall(
        popSeconds, [this] { Pulse(transform()); }, false, this);
}

void FeedbackTextPop::OnDisable() {
    // A hidden text keeps no pending step that would wake it half-way through a pop.
    Tweens::Kill(this);
    Tweens::Kill(gameObject());
    if (animator_) {
        transform().SetLocalScale({0, 0, 1});
        animator_->Play(restState);
    }
}

void FeedbackTextPop::Pop() {
    Tweens::Kill(this);
    PopIn(transform(), 0, popSeconds);
    Tweens::DelayedCall(
        popSeconds + holdSeconds,
        [this] {
            ShrinkOut(transform(), shrinkSeconds);
            Tweens::DelayedCall(
                shrinkSeconds, [this] { animator_->Play(restState); }, false, this);
        },
        false, this);
}

}  // namespace pp
