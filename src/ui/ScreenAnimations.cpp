/*
 * Every animation first kills the tweens running on the object, so a new one does not fight an old
 * one over the same transform.
 */
#include "ui/ScreenAnimations.h"

#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"

namespace pp {

void PopIn(Transform& t, float delay, float duration) {
    Tweens::Kill(t.gameObject());
    // Set at once, so the object is invisible during the delay too.
    t.SetLocalScale({0, 0, 1});
    Tweens::Scale(t, Vec3{1, 1, 1}, duration).SetEase(Ease::OutBack).SetDelay(delay);
}

void Pulse(Transform& t, float amount, float period) {
    Tweens::Kill(t.gameObject());
    t.SetLocalScale({1, 1, 1});
    // Yoyo plays each leg back, so a leg is half the period: 0.45 s out and 0.45 s back for 0.9.
    Tweens::Scale(t, Vec3{1 + amount, 1 + amount, 1}, period * 0.5f)
        .SetEase(Ease::InOutQuad)
        .SetLoops(-1, LoopType::Yoyo);
}

void SlideHint(Transform& t, float distance, float period) {
    Tweens::Kill(t.gameObject());
    Vec3 p = t.localPosition();
    p.x = -distance;
    t.SetLocalPosition(p);
    Tweens::LocalMoveAxis(t, Axis::X, distance, period * 0.5f)
        .SetEase(Ease::InOutCubic)
        .SetLoops(-1, LoopType::Yoyo);
}

void ShrinkOut(Transform& t, float duration) {
    Tweens::Kill(t.gameObject());
    Tweens::Scale(t, Vec3{0, 0, 1}, duration).SetEase(Ease::InBack);
}

}  // namespace pp
