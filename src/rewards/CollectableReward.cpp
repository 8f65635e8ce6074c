/*
 * Takes a pickup from touch to grant. A body touch calls Collect, which starts the flight and
 * returns; Collected runs later as the flight's callback, grants the reward, raises OnCollected
 * and deactivates the object.
 */
#include "rewards/CollectableReward.h"

#include <optional>
#include <string>

#include "core/Rewards.h"
#include "obstacles/Pickup.h"
#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Log.h"
#include "platform/scene/Random.h"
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
    if (!moveToRewardUI && IsBodyTouch(other)) Collect();
}

void CollectableReward::Collect() {
    // Set before the flight starts, so another body touch on the way is ignored by OnTriggerEnter.
    moveToRewardUI = true;
    // The callback outlives this call, so it holds a handle: if the pickup is gone by then,
    // nothing is granted.
    Handle<CollectableReward> self(this);
    PickUp(*gameObject(), GetComponent<Animator>(), SoundManager::GameSoundData().onCollectReward,
           PickupPulse::Medium, [self] {
               if (CollectableReward* pickup = self.Get()) pickup->Collected();
           });
}

void CollectableReward::Collected() {
    std::shared_ptr<Rewards> granted = reward;
    // An empty pool leaves `reward` in place; with three entries the index is 0, 1 or 2.
    if (randomReward && !rewardPool.empty())
        granted =
            rewardPool[static_cast<size_t>(Random::Range(0, static_cast<int>(rewardPool.size())))];
    if (granted) {
        std::optional<std::string> text;  // a pickup shows neither
        UiImageRef icon;
        granted->GetReward(text, icon);
        OnCollected.Raise();
    } else {
        Log::Error("CollectableReward '{}' has no reward to grant", gameObject()->name());
    }
    gameObject()->SetActive(false);
}

}  // namespace pp
