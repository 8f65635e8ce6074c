#include "gameplay/SlowMotion.h"

#include "core/Hub.h"
#include "core/SingleInstance.h"
#include "gameplay/Player.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/scene/Time.h"
#include "platform/tween/Tweens.h"

namespace pp {

void SlowMotion::Start() {
    if (IGameManager* gm = Hub()) initSpeedMultiplierValue = gm->speedMultiplier;
    if (Player* player = SingleInstance<Player>::Get())
        initSlideSmoothness = player->slideSmoothness;
}

bool SlowMotion::Tagged(const Collider* other) const {
    return other && other->gameObject()->tag() == tag;
}

void SlowMotion::OnTriggerEnter(Collider* other) {
    if (!Tagged(other) || ++inside_ > 1) return;
    Transition(true);
    OnSlowedChange.Raise(true);
}

void SlowMotion::OnTriggerExit(Collider* other) {
    // An exit with nothing inside follows a restore on the way out: it is already done.
    if (!Tagged(other) || inside_ == 0 || --inside_ > 0) return;
    Transition(false);
    OnSlowedChange.Raise(false);
}

void SlowMotion::OnDisable() {
    // The body may have left as the zone's collider went: the way out ends now, not never (a
    // destroyed owner's tweens stop where they are).
    Tweens::Kill(this, /*complete=*/true);
    if (inside_ == 0) return;
    inside_ = 0;
    RestoreNow();
    OnSlowedChange.Raise(false);
}

void SlowMotion::RestoreNow() {
    Tweens::Kill(this);
    if (scaleTime) {
        Time::SetTimeScale(1);
        return;
    }
    if (IGameManager* gm = Hub()) gm->speedMultiplier = initSpeedMultiplierValue;
    if (Player* player = SingleInstance<Player>::Get())
        player->slideSmoothness = initSlideSmoothness;
}

void SlowMotion::Transition(bool entering) {
    // A way out that starts before the way in ended takes over from it.
    Tweens::Kill(this);
    if (scaleTime) {
        // On real time: a tween on the game clock would slow itself down as it went.
        Tweens::Float(
            entering ? 1.0f : slowMotionSpeed, entering ? slowMotionSpeed : 1.0f, transitionSpeed,
            [](float v) { Time::SetTimeScale(v); }, this)
            .SetRealtime();
        return;
    }
    IGameManager* gm = Hub();
    Player* player = SingleInstance<Player>::Get();
    if (!gm || !player) {
        Log::Error("SlowMotion '{}': no hub or player to slow down", gameObject()->name());
        return;
    }
    const float speedFrom = entering ? initSpeedMultiplierValue : slowMotionSpeed;
    const float speedTo = entering ? slowMotionSpeed : initSpeedMultiplierValue;
    const float slideFrom = entering ? initSlideSmoothness : kSlowSlideSmoothness;
    const float slideTo = entering ? kSlowSlideSmoothness : initSlideSmoothness;
    Handle<Player> held(player);
    Tweens::Float(
        speedFrom, speedTo, transitionSpeed,
        [](float v) {
            if (IGameManager* hub = Hub()) hub->speedMultiplier = v;
        },
        this);
    Tweens::Float(
        slideFrom, slideTo, transitionSpeed,
        [held](float v) {
            if (Player* p = held.Get()) p->slideSmoothness = v;
        },
        this);
}

}  // namespace pp
