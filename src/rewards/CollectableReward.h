#pragma once
// A reward pickup on the track: touched by the character's body, it flies to the gem counter
// like a gem and grants its reward on arrival. It floats on its own animator until then.

#include <memory>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

namespace pp {

class Rewards;

class CollectableReward : public Cloneable<CollectableReward> {
  public:
    // Class-wide: a pickup granted its reward (subscribe with an owner, or remove the token).
    static inline Event<> OnCollected;

    bool moveToRewardUI = false;  // touched: on its way, never granted again
    bool randomReward = false;    // grant one drawn from the pool instead of `reward`
    std::vector<std::shared_ptr<Rewards>> rewardPool;
    std::shared_ptr<Rewards> reward;
    int quantity = 0;  // not read by the game

    // Starts the float of its own animator at `delay` into its cycle (0..1).
    void Animate(float delay);
    // The pickup: its sound and pulse, then the flight; the reward is granted on arrival.
    void Collect();

    void OnTriggerEnter(Collider* other) override;

  private:
    void Collected();
};

}  // namespace pp
