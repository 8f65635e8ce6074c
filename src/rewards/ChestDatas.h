#pragma once
// The chest types and what opens them: each type has a name, pictures and the rewards it grants;
// a set pairs the types (cycled through as chests open) with the points each chest needs. The
// game holds three sets and the remote flags choose one.

#include <memory>
#include <string>
#include <vector>

#include "core/Rewards.h"

namespace pp {

// One reward as granted: its kind, its text and the gems it put in the wallet (a fallback's
// gems included).
struct GrantedReward {
    RewardType kind = RewardType::Gems;  // Gems when a fallback paid gems instead
    std::string name;  // the gems' count, the move, the environment collected or the skin
    std::string text;
    int gems = 0;
};

struct ChestDatas {
    std::string chestName;  // the title is the localized "Generic." + name
    UiImageRef icon;
    UiImageRef background;
    std::vector<std::shared_ptr<Rewards>> rewards;

    // Grants every reward in order: their texts one a line, their icons listed;
    // then the hub's confetti. `granted` (when given) lists each reward as granted.
    void GetReward(std::string& rewardsText, std::vector<UiImageRef>& rewardIcons,
                   std::vector<GrantedReward>* granted = nullptr) const;
};

struct ChestSet {
    std::vector<std::shared_ptr<const ChestDatas>> types;
    std::vector<int> levelRequired;  // points per chest; the last one repeats for ever
};

// The sets by remote flag: `counter` with CounterVersion on, `control` with both flags off,
// `newEnvironments` with CounterVersion off and NewEnvironments on.
struct ChestVariants {
    ChestSet counter;
    ChestSet control;
    ChestSet newEnvironments;
    // The reward pickup on the track: what it may grant (one drawn at the pickup) and how many
    // levels apart it lies (0: never).
    std::vector<std::shared_ptr<Rewards>> pickupRewards;
    int pickupLevelsApart = 0;

    const ChestSet& Chosen() const;
};

}  // namespace pp
