/*
 * Unparents a won pickup in place, then moves and shrinks it over the same time, with the callback
 * attached to the shrink.
 */
#include "obstacles/PickupFlight.h"

#include <utility>

#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"

namespace pp {

void FlyToCounter(GameObject& pickup, Vec3 target, std::function<void()> arrived) {
    Transform& t = pickup.transform();
    t.SetParent(nullptr, true);
    Tweens::Move(t, target, kPickupFlightSeconds);
    Tweens::Scale(t, t.localScale() * kPickupFlightScale, kPickupFlightSeconds)
        .OnComplete(std::move(arrived));
}

}  // namespace pp
