#include "rewards/CollectableReward.h"

#include <optional>
#include <string>

#include "core/Hub.h"
#include "obstacles/GemsManager.h"
#include "obstacles/PickupFlight.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Log.h"
#include "platform/scene/Random.h"
#include "rewards/Rewards.h"
#include "services/HapticsManager.h"
#include "services/SoundManager.h"

namespace pp {

void CollectableReward::Animate(float delay) {
    auto* animator = GetComponent<Animator>();
    if (!animator) {
        Log::Warning("CollectableReward '{}' has no animator to float with", gameObject()->name());
        return;
    }
    animator->Play("Float", 0, delay);
}

void CollectableReward::OnTriggerEnter(Collider* other) {
    if (moveToRewardUI || !other || !other->gameObject()->CompareTag("Player")) return;
    Collect();
}

void CollectableReward::Collect() {
    IGameManager* gm = Hub();
    SoundManager::PlaySfx(SoundManager::GameSoundData().onCollectReward);
    if (gm && gm->HapticsManager()) gm->HapticsManager()->MediumHaptic();
    if (auto* animator = GetComponent<Animator>()) animator->SetEnabled(false);
    moveToRewardUI = true;
    GemsManager* gems = gm ? gm->GemsManager() : nullptr;
    if (!gems) {
        Log::Error("CollectableReward.Collect: no gem wallet in the scene to fly to");
        return;
    }
    Handle<CollectableReward> self(this);
    FlyToCounter(*gameObject(), gems->GemUIPosition(), [self] {
        if (CollectableReward* pickup = self.Get()) pickup->Collected();
    });
}

void CollectableReward::Collected() {
    std::shared_ptr<Rewards> granted = reward;
    if (randomReward && !rewardPool.empty())
        granted =
            rewardPool[static_cast<size_t>(Random::Range(0, static_cast<int>(rewardPool.size())))];
    if (granted) {
        std::optional<std::string> text;  // a pickup shows neither
        UiImageRef icon;
        granted->GetReward(text, icon);
    } else {
        Log::Error("CollectableReward '{}' has no reward to grant", gameObject()->name());
    }
    gameObject()->SetActive(false);
}

}  // namespace pp
