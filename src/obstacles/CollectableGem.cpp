/*
 * Carries a gem from touch to wallet: the body's touch starts the flight to the counter, and only
 * the flight's end credits the gem and hides it.
 */
#include "obstacles/CollectableGem.h"

#include "core/Hub.h"
#include "obstacles/GemsManager.h"
#include "obstacles/Pickup.h"
#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Log.h"
#include "services/SoundManager.h"

namespace pp {
namespace {

Animator* FloatAnimator(const Transform& gem) {
    // A gem without children yields null here, which Animate reports with a warning and Collect
    // hands on to PickUp.
    return gem.childCount() > 0 ? gem.GetChild(0)->gameObject()->GetComponent<Animator>() : nullptr;
}

}  // namespace

void CollectableGem::Animate(float delay) {
    Animator* animator = FloatAnimator(transform());
    if (!animator) {
        Log::Warning("CollectableGem '{}': its first child has no animator to float with",
                     gameObject()->name());
        return;
    }
    animator->Play("Float", 0, delay);
}

void CollectableGem::OnTriggerEnter(Collider* other) {
    if (!moveToGemUI && IsBodyTouch(other)) Collect();
}

void CollectableGem::Collect() {
    // Set before the flight starts, so a second touch on the way fails the check in OnTriggerEnter
    // and the gem is credited once.
    moveToGemUI = true;
    // The callback runs later, when the gem may already be gone; it then does nothing.
    Handle<CollectableGem> self(this);
    PickUp(*gameObject(), FloatAnimator(transform()), SoundManager::GameSoundData().gemCollect,
           PickupPulse::Soft, [self] {
               if (CollectableGem* gem = self.Get()) gem->CollectedGem();
           });
}

void CollectableGem::CollectedGem() {
    IGameManager* gm = Hub();
    if (GemsManager* gems = gm ? gm->GemsManager() : nullptr) gems->PickUpGem();
    gameObject()->SetActive(false);
}

}  // namespace pp
