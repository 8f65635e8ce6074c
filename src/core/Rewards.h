#pragma once
// A reward: granting it changes the player's progress and says what was won. Gems, the next
// locked pose, environment tiles and a skin are its kinds (rewards/RewardKinds); the chest, the
// mini objectives and the reward pickups on the track grant them. The base lives in core/ so the
// objectives, below the rewards' folder, can grant one.

#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/UiDrawList.h"

namespace pp {

enum class RewardType { Gems = 0, Pose = 1, EnvironmentTile = 2, Skin = 3 };

constexpr const char* RewardTypeName(RewardType type) {
    switch (type) {
        case RewardType::Gems:
            return "Gems";
        case RewardType::Pose:
            return "Pose";
        case RewardType::EnvironmentTile:
            return "EnvironmentTile";
        case RewardType::Skin:
            return "Skin";
    }
    return "";
}

class Rewards {
  public:
    virtual ~Rewards() = default;
    virtual int Quantity() = 0;
    virtual RewardType Type() const = 0;
    // Grants the reward; `rewardText` and `rewardIcon` describe it (either may be left none).
    virtual void GetReward(std::optional<std::string>& rewardText, UiImageRef& rewardIcon) = 0;
    // The skin a skin reward grants; empty for the other kinds. The objectives find a skin's
    // objective by it, from below the skins' folder.
    virtual std::string_view SkinName() const { return {}; }
};

}  // namespace pp
