#include "obstacles/CollectableGem.h"

#include "core/Hub.h"
#include "obstacles/GemsManager.h"
#include "obstacles/PickupFlight.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Log.h"
#include "services/HapticsManager.h"
#include "services/SoundManager.h"

namespace pp {
namespace {

Animator* FloatAnimator(const Transform& gem) {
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
    if (moveToGemUI || !other || !other->gameObject()->CompareTag("Player")) return;
    Collect();
}

void CollectableGem::Collect() {
    IGameManager* gm = Hub();
    SoundManager::PlaySfx(SoundManager::GameSoundData().gemCollect);
    if (gm && gm->HapticsManager()) gm->HapticsManager()->SoftHaptic();
    if (Animator* animator = FloatAnimator(transform())) animator->SetEnabled(false);
    moveToGemUI = true;
    GemsManager* gems = gm ? gm->GemsManager() : nullptr;
    if (!gems) {
        Log::Error("CollectableGem.Collect: no gem wallet in the scene; the gem is not counted");
        return;
    }
    Handle<CollectableGem> self(this);
    FlyToCounter(*gameObject(), gems->GemUIPosition(), [self] {
        if (CollectableGem* gem = self.Get()) gem->CollectedGem();
    });
}

void CollectableGem::CollectedGem() {
    IGameManager* gm = Hub();
    if (GemsManager* gems = gm ? gm->GemsManager() : nullptr) gems->PickUpGem();
    gameObject()->SetActive(false);
}

}  // namespace pp
