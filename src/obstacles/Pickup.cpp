/*
 * Tells the player's body from other contacts and carries a touched pickup through sound, haptic
 * pulse and flight to the gem counter. PickUp looks up the services through the hub and hands over
 * to FlyToCounter, whose shrinking tween runs the callback when it completes.
 */
#include "obstacles/Pickup.h"

#include <utility>

#include "core/Hub.h"
#include "obstacles/GemsManager.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/tween/Tweens.h"
#include "services/HapticsManager.h"
#include "services/SoundManager.h"

namespace pp {

bool IsBodyTouch(const Collider* other) {
    return other && other->gameObject()->CompareTag("Player");
}

bool PickUp(GameObject& pickup, Animator* floating, const AudioClipRef& sound, PickupPulse pulse,
            std::function<void()> arrived) {
    IGameManager* gm = Hub();
    SoundManager::PlaySfx(sound);
    if (HapticsManager* haptics = gm ? gm->HapticsManager() : nullptr) {
        if (pulse == PickupPulse::Soft)
            haptics->SoftHaptic();
        else
            haptics->MediumHaptic();
    }
    // The float has to stop before the flight starts, or both would write the pickup's position.
    if (floating) floating->SetEnabled(false);
    GemsManager* gems = gm ? gm->GemsManager() : nullptr;
    if (!gems) {
        Log::Error("'{}' was picked up in a scene without a gem wallet: it stays where it is",
                   pickup.name());
        // The sound, the pulse and the stopped float have already happened by now, and `arrived`
        // never runs.
        return false;
    }
    FlyToCounter(pickup, gems->GemUIPosition(), std::move(arrived));
    return true;
}

void FlyToCounter(GameObject& pickup, Vec3 target, std::function<void()> arrived) {
    // Won: nothing touches it any more, and it leaves the body that carried its row.
    pickup.ForEachComponent<Collider>([](Collider* c) { c->SetEnabled(false); });
    Transform& t = pickup.transform();
    t.SetParent(nullptr, true);
    Tweens::Move(t, target, kPickupFlightSeconds);
    // The scale is read after the unparenting, so it no longer depends on the old parent: a size
    // of 2 shrinks to 1.1.
    Tweens::Scale(t, t.localScale() * kPickupFlightScale, kPickupFlightSeconds)
        .OnComplete(std::move(arrived));
}

}  // namespace pp
