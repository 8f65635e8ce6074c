#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scoring/ManagersFixture.h"

namespace pp::testing {
namespace {

class ObjectivesManagerTest : public ManagersTest {
  protected:
    void Start(std::vector<Objective> list) {
        MakeHub([this, list] {
            objectives->objectives = std::make_shared<Objectives>();
            objectives->objectives->objectives = list;
        });
        Frames(1);
        objectives->OnObjectiveUnlocked.Add(
            [this](const Objective& o) { unlocked.push_back(o.description); });
    }
    static Objective Make(GameStatType stat, int amount, std::string description) {
        Objective o;
        o.stat = stat;
        o.amountRequired = amount;
        o.description = std::move(description);
        return o;
    }
    std::vector<std::string> unlocked;
};

TEST_F(ObjectivesManagerTest, CompletesOnceAtTheExactAmount) {
    Start({Make(GameStatType::NUMBER_OF_PERFECTS, 50, "fifty")});
    auto& audio = dynamic_cast<NullAudioDevice&>(Audio::Device());
    for (int i = 0; i < 49; ++i)
        stats->increment(GameStatType::NUMBER_OF_PERFECTS, true);
    EXPECT_TRUE(unlocked.empty());
    EXPECT_EQ(audio.PlayCount("onUnlockObjective"), 0);
    stats->increment(GameStatType::NUMBER_OF_PERFECTS, true);
    EXPECT_EQ(unlocked, (std::vector<std::string>{"fifty"}));
    EXPECT_EQ(audio.PlayCount("onUnlockObjective"), 1) << "completing it is heard";
    stats->increment(GameStatType::NUMBER_OF_PERFECTS, true);
    EXPECT_EQ(unlocked.size(), 1u);
    EXPECT_EQ(audio.PlayCount("onUnlockObjective"), 1);
}

TEST_F(ObjectivesManagerTest, SeveralObjectivesOfOneStatisticCompleteInArrayOrder) {
    const auto p = GameStatType::NUMBER_OF_FEVERS;
    Start({Make(p, 20, "twenty"), Make(p, 10, "ten-a"),
           Make(GameStatType::NUMBER_OF_REVIVES, 10, "revives"), Make(p, 10, "ten-b")});
    for (int i = 0; i < 10; ++i)
        stats->increment(p, true);
    EXPECT_EQ(unlocked, (std::vector<std::string>{"ten-a", "ten-b"}));
    for (int i = 0; i < 10; ++i)
        stats->increment(p, true);
    EXPECT_EQ(unlocked, (std::vector<std::string>{"ten-a", "ten-b", "twenty"}));
}

TEST_F(ObjectivesManagerTest, AJumpOverTheAmountDoesNotComplete) {
    const auto g = GameStatType::NUMBER_OF_GEMS_COLLECTED;
    Start({Make(g, 100, "hundred")});
    stats->increment(g, 95, true);
    gems->IncreaseGems(10, true);
    EXPECT_EQ(stats->get(g)->value, 105);
    EXPECT_TRUE(unlocked.empty());
}

TEST_F(ObjectivesManagerTest, FinishingStoresTheAmountWithoutACheck) {
    const auto p = GameStatType::NUMBER_OF_PERFECTS;
    Start({Make(p, 10, "ten")});
    for (int i = 0; i < 3; ++i)
        stats->increment(p, true);
    const Objective o = objectives->objectives->objectives[0];
    EXPECT_FLOAT_EQ(o.GetProgression(), 0.3f);
    EXPECT_FALSE(objectives->IsObjectiveFinished(o));
    o.FinishObjective();
    EXPECT_EQ(stats->get(p)->value, 10);
    EXPECT_EQ(Prefs::GetInt("NUMBER_OF_PERFECTS"), 10);
    EXPECT_FLOAT_EQ(o.GetProgression(), 1);
    EXPECT_TRUE(objectives->IsObjectiveFinished(o));
    EXPECT_TRUE(unlocked.empty());

    o.FinishObjective();  // already there: unchanged
    EXPECT_EQ(stats->get(p)->value, 10);
}

TEST_F(ObjectivesManagerTest, ProgressionIsCappedAtOne) {
    const auto p = GameStatType::NUMBER_OF_PERFECTS;
    Start({Make(p, 4, "four"), Make(p, 0, "nothing")});
    for (int i = 0; i < 9; ++i)
        stats->increment(p, true);
    EXPECT_FLOAT_EQ(objectives->objectives->objectives[0].GetProgression(), 1);
    EXPECT_FLOAT_EQ(objectives->objectives->objectives[1].GetProgression(), 1);
}

TEST_F(ObjectivesManagerTest, FindObjectiveForRewardMatchesTheVeryRewardObject) {
    auto* rewardA = reinterpret_cast<Rewards*>(0x10);
    auto* rewardB = reinterpret_cast<Rewards*>(0x20);
    Objective a = Make(GameStatType::NUMBER_OF_REVIVES, 1, "a");
    a.reward = rewardA;
    Objective b = Make(GameStatType::NUMBER_OF_REVIVES, 2, "b");
    b.reward = rewardB;
    Start({Make(GameStatType::NUMBER_OF_REVIVES, 3, "none"), a, b});
    EXPECT_EQ(objectives->FindObjectiveForReward(rewardB).description, "b");
    EXPECT_EQ(objectives->FindObjectiveForReward(nullptr).description, "");
}

}  // namespace
}  // namespace pp::testing
