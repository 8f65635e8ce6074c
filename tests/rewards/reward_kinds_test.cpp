// The four reward kinds granted in the real scene: what each changes in the save, the text and
// icon it returns, and the fallbacks once nothing is left to unlock.

#include "rewards/RewardKinds.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "collections/PlayerSkin.h"
#include "collections/SkinsManager.h"
#include "core/SaveKeys.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Random.h"
#include "platform/ui/UiShapes.h"
#include "support/GameSceneFixture.h"

namespace pp {
namespace {

struct Granted {
    std::optional<std::string> text;
    UiImageRef icon;
};

Granted Grant(Rewards& reward) {
    Granted g;
    g.icon = MakeCircle(8);  // a reward that returns none must clear it
    reward.GetReward(g.text, g.icon);
    return g;
}

class RewardKindsTest : public GameSceneFixture {
  protected:
    void SetUp() override {
        scene.Load();
        scene.RunFrames(1);
    }
    int Wallet() { return Saved::Get(SaveKeys::TotalGems); }
    std::shared_ptr<GemsReward> Gems(int n) {
        auto gems = std::make_shared<GemsReward>();
        gems->m_QuantityMin = gems->m_QuantityMax = n;
        gems->m_RewardIcon = gemIcon;
        return gems;
    }
    UiImageRef gemIcon = MakeCircle(16);
};

// The default draw is 8 to 12; the text names exactly what reached the wallet and the save.
TEST_F(RewardKindsTest, GemsGrantTheNumberTheirTextNames) {
    GemsReward gems;
    gems.m_RewardIcon = gemIcon;
    Random::InitState(3);
    std::set<int> drawn;
    for (int i = 0; i < 40; ++i) {
        const int before = Wallet();
        const Granted g = Grant(gems);
        const int n = Wallet() - before;
        drawn.insert(n);
        EXPECT_EQ(g.text, "You won " + std::to_string(n) + " gems");
        EXPECT_EQ(g.icon, gemIcon);
    }
    EXPECT_EQ(drawn, (std::set<int>{8, 9, 10, 11, 12}));
    EXPECT_EQ(Prefs::GetInt("KEY_TOTAL_GEMS"), Wallet());
}

// Not random: the first locked move of the list each time, unlocked, stored as the next move to
// play with the new-move flag; all unlocked: the fallback, and without one nothing at all.
TEST_F(RewardKindsTest, APoseRewardUnlocksTheFirstLockedMoveThenFallsBack) {
    PoseReward pose;
    const UiImageRef moonIcon = MakeCircle(12);
    pose.m_PosesAvailable = {{"Moonwalk", moonIcon, PlayerMode::Moonwalk},
                             {"YMCA", nullptr, PlayerMode::YMCA}};
    Granted g = Grant(pose);
    EXPECT_EQ(g.text, "You unlocked\nMoonwalk");
    EXPECT_EQ(g.icon, moonIcon);
    EXPECT_EQ(Prefs::GetInt("PlayerMode-Moonwalk"), 1);
    EXPECT_EQ(Prefs::GetInt("LatestPoseUsed"), static_cast<int>(PlayerMode::Moonwalk));
    EXPECT_EQ(Prefs::GetInt("HAS_UNLOCKED_NEW_POSE"), 1);
    EXPECT_EQ(scene.levelManager().CurrentPose(), PlayerMode::Moonwalk);

    g = Grant(pose);
    EXPECT_EQ(g.text, "You unlocked\nYMCA");
    EXPECT_EQ(Prefs::GetInt("LatestPoseUsed"), static_cast<int>(PlayerMode::YMCA));

    pose.m_OnNoPoseAvailable = Gems(5);
    int before = Wallet();
    g = Grant(pose);
    EXPECT_EQ(g.text, "You won 5 gems");
    EXPECT_EQ(g.icon, gemIcon);
    EXPECT_EQ(Wallet() - before, 5);
    EXPECT_EQ(Prefs::GetInt("LatestPoseUsed"), static_cast<int>(PlayerMode::YMCA));

    pose.m_OnNoPoseAvailable = nullptr;
    before = Wallet();
    g = Grant(pose);
    EXPECT_EQ(g.text, std::nullopt);
    EXPECT_EQ(g.icon, nullptr);
    EXPECT_EQ(Wallet(), before);
}

TEST_F(RewardKindsTest, ARandomPoseRewardDrawsAmongTheLockedMovesOnly) {
    PoseReward pose;
    pose.m_RandomSelect = true;
    pose.m_PosesAvailable = {{"Moonwalk", nullptr, PlayerMode::Moonwalk},
                             {"YMCA", nullptr, PlayerMode::YMCA},
                             {"Wave", nullptr, PlayerMode::Wave}};
    PlayerModeUtils::ModeLock(PlayerMode::YMCA, true);
    for (int i = 0; i < 2; ++i)
        Grant(pose);
    EXPECT_EQ(Prefs::GetInt("PlayerMode-Moonwalk"), 1);
    EXPECT_EQ(Prefs::GetInt("PlayerMode-Wave"), 1);
    PoseInfo next;
    EXPECT_FALSE(pose.GetNextPose(next));
}

// {Forest 1, Beach 2}: Forest one tile at a time until it is unlocked, then Beach two at a time;
// all unlocked: the fallback.
TEST_F(RewardKindsTest, TileRewardsFollowTheirTableAndThenFallBack) {
    EnvironmentTileReward tiles;
    tiles.EnvironmentTileRewards = {{Environment::Forest, 1}, {Environment::Beach, 2}};
    EXPECT_EQ(tiles.Quantity(), 1);
    Granted g = Grant(tiles);
    EXPECT_EQ(g.text, "");
    EXPECT_EQ(g.icon, nullptr);
    EXPECT_EQ(Prefs::GetInt("CurrentEnvironmentBeingUnlocked", -1), 1);

    Prefs::SetInt("Environment-Forest", 1);
    EXPECT_EQ(tiles.Quantity(), 2);
    Grant(tiles);
    EXPECT_EQ(Prefs::GetInt("CurrentEnvironmentBeingUnlocked", -1), 2);

    Prefs::SetInt("Environment-Beach", 1);
    EXPECT_EQ(tiles.Quantity(), 0);
    tiles.OnNoEnvionmentAvailable = Gems(9);
    const int before = Wallet();
    g = Grant(tiles);
    EXPECT_EQ(g.text, "You won 9 gems");
    EXPECT_EQ(Wallet() - before, 9);
    EXPECT_EQ(Prefs::GetInt("CurrentEnvironmentBeingUnlocked", -1), 2);

    tiles.OnNoEnvionmentAvailable = nullptr;
    g = Grant(tiles);
    EXPECT_EQ(g.text, std::nullopt);
    EXPECT_EQ(g.icon, nullptr);
}

// A skin reward unlocks the named skin, an owned one again; a name not in the list grants nothing.
TEST_F(RewardKindsTest, ASkinRewardUnlocksItsSkin) {
    SkinsManager& skins = *scene.hub().SkinsManager();
    skins.playerSkins.clear();  // this test's own list instead of the game's
    GameObject* holder = scene.engine().CreateGameObject("Skins");
    for (const char* name : {"Classic", "Astro"}) {
        auto* skin = holder->AddComponent<PlayerSkin>();
        skin->name = name;
        skins.playerSkins.push_back(skin);
    }
    SkinReward reward;
    reward.skinName = "Astro";
    reward._rewardIcon = MakeCircle(10);
    for (int round = 0; round < 2; ++round) {
        const Granted g = Grant(reward);
        EXPECT_EQ(g.text, "ASTRO");
        EXPECT_EQ(g.icon, reward._rewardIcon);
        EXPECT_EQ(Prefs::GetInt("Astro"), 1);
        EXPECT_EQ(Prefs::GetInt("HAS_UNLOCKED_NEW_SKIN"), 1);
        EXPECT_EQ(Prefs::GetInt("SHOW_UNLOCKED_SKN"), 1);
        EXPECT_EQ(Prefs::GetInt("LATEST_SKIN_INDEX", -1), skins.GetSkinIndex(skins.playerSkins[1]));
    }
    reward.skinName = "Nobody";
    const Granted g = Grant(reward);
    EXPECT_EQ(g.text, std::nullopt);
    EXPECT_EQ(g.icon, nullptr);
    EXPECT_FALSE(Prefs::HasKey("Nobody"));
}

}  // namespace
}  // namespace pp
