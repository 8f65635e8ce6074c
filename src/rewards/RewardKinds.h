#pragma once
// The four kinds of reward. The pose and tile kinds name a fallback granted instead once nothing
// is left to unlock; each kind reaches the hub's managers when it is granted.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "collections/Environment.h"
#include "core/PlayerMode.h"
#include "core/Rewards.h"

namespace pp {

class GemsReward : public Rewards {
  public:
    UiImageRef m_RewardIcon;
    int m_QuantityMin = 8;
    int m_QuantityMax = 12;  // included

    // A fresh draw at every read.
    int Quantity() override;
    RewardType Type() const override { return RewardType::Gems; }
    void GetReward(std::optional<std::string>& rewardText, UiImageRef& rewardIcon) override;
};

struct PoseInfo {
    std::string _PoseName;  // "Poses." + name is its localized name
    UiImageRef _PoseIcon;
    PlayerMode _PoseMode = PlayerMode::Simple_flip;
};

class PoseReward : public Rewards {
  public:
    // Draws a move's picture for an entry without an icon: the character in the move (set by
    // the scene's builder, which knows the rig).
    static inline std::function<UiImageRef(PlayerMode)> DrawMove;

    bool m_RandomSelect = false;
    std::vector<PoseInfo> m_PosesAvailable;
    std::shared_ptr<Rewards> m_OnNoPoseAvailable;

    // A locked entry of the list (the first one, or a drawn one with m_RandomSelect); false
    // when every entry is unlocked.
    bool GetNextPose(PoseInfo& result) const;
    int Quantity() override { return 1; }
    RewardType Type() const override { return RewardType::Pose; }
    void GetReward(std::optional<std::string>& rewardText, UiImageRef& rewardIcon) override;
};

struct EnvironmentTileRewardInfo {
    Environment environment = Environment::Forest;
    int quantity = 1;  // tiles per grant
};

class EnvironmentTileReward : public Rewards {
  public:
    // The order of the table is the order environments are collected in.
    std::vector<EnvironmentTileRewardInfo> EnvironmentTileRewards;
    std::shared_ptr<Rewards> OnNoEnvionmentAvailable;

    // The first entry whose environment is still locked; false when none is.
    bool GetNextEnvironment(EnvironmentTileRewardInfo& result) const;
    // The next entry's tiles per grant; 0 when none is left.
    int Quantity() override;
    RewardType Type() const override { return RewardType::EnvironmentTile; }
    // Names the environment being collected; the chest shows and counts the tiles.
    void GetReward(std::optional<std::string>& rewardText, UiImageRef& rewardIcon) override;
};

class SkinReward : public Rewards {
  public:
    std::string skinName;  // a skin of the skins manager's list
    UiImageRef _rewardIcon;

    int Quantity() override { return 1; }
    RewardType Type() const override { return RewardType::Skin; }
    std::string_view SkinName() const override { return skinName; }
    // Unlocks the skin even when owned (the skins manager repeats its steps).
    void GetReward(std::optional<std::string>& rewardText, UiImageRef& rewardIcon) override;
};

}  // namespace pp
