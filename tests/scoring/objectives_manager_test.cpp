/*
 * Drives objectives through the statistics they watch and checks when they complete, what they
 * grant and how they are looked up. A statistic's change reaches the objectives manager, which
 * completes an objective only when the new value equals its required amount; that raises
 * OnObjectiveUnlocked, plays a sound and pays the reward. FinishObjective is the other path: it
 * writes the amount straight into the statistic and skips all of that. Start must run first in a
 * test, because it builds the hub around the given list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "collections/PlayerSkin.h"
#include "rewards/RewardKinds.h"
#include "scoring/ManagersFixture.h"

namespace pp::testing {
namespace {

class ObjectivesManagerTest : public ManagersTest {
  protected:
    // The list goes in through MakeHub's callback, so the hub is set up with it. The listener is
    // added after the first frame, and unlocked therefore holds the descriptions of objectives
    // completed from then on, in the order they were raised.
    void Start(std::vector<Objective> list) {
        MakeHub([this, list] {
            objectives->objectives = std::make_shared<Objectives>();
            objectives->objectives->objectives = list;
        });
        Frames(1);
        objectives->OnObjectiveUnlocked.Add(
            [this](const Objective& o) { unlocked.push_back(o.description); });
    }
    // Leaves reward unset; tests that need one assign it afterwards.
    static Objective Make(GameStatType stat, int amount, std::string description) {
        Objective o;
        o.stat = stat;
        o.amountRequired = amount;
        o.description = std::move(description);
        return o;
    }
    // Each call makes a new object, so two rewards can name the same skin and still differ by
    // address. The lookup tests depend on that.
    static std::shared_ptr<SkinReward> SkinFor(std::string name) {
        auto reward = std::make_shared<SkinReward>();
        reward->skinName = std::move(name);
        return reward;
    }
    std::vector<std::string> unlocked;
};

TEST_F(ObjectivesManagerTest, CompletesOnceAtTheExactAmount) {
    Start({Make(GameStatType::NUMBER_OF_PERFECTS, 50, "fifty")});
    auto& audio = dynamic_cast<NullAudioDevice&>(Audio::Device());
    // 49 of the 50 needed, so one more increment lands exactly on the amount and the one after it
    // goes past.
    for (int i = 0; i < 49; ++i)
        stats->increment(GameStatType::NUMBER_OF_PERFECTS, true);
    EXPECT_TRUE(unlocked.empty());
    EXPECT_EQ(audio.PlayCount("onUnlockObjective"), 0);
    stats->increment(GameStatType::NUMBER_OF_PERFECTS, true);
    EXPECT_EQ(unlocked, (std::vector<std::string>{"fifty"}));
    EXPECT_EQ(audio.PlayCount("onUnlockObjective"), 1) << "completing it is heard";
    // The value is now 51. Completion depends on equality, so passing the amount does not unlock
    // or sound again.
    stats->increment(GameStatType::NUMBER_OF_PERFECTS, true);
    EXPECT_EQ(unlocked.size(), 1u);
    EXPECT_EQ(audio.PlayCount("onUnlockObjective"), 1);
}

TEST_F(ObjectivesManagerTest, SeveralObjectivesOfOneStatisticCompleteInArrayOrder) {
    const auto p = GameStatType::NUMBER_OF_FEVERS;
    // "twenty" stands first in the list but needs a higher value, so array order decides only
    // between objectives met by the same change. "revives" has the same amount as the two tens and
    // must stay locked, because its own statistic never moves.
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
    // Collecting gems feeds the same statistic, taking it from 95 to 105 in one change. The value
    // is never exactly 100, so the objective stays open although the amount has been passed.
    gems->IncreaseGems(10, true);
    EXPECT_EQ(stats->get(g)->value, 105);
    EXPECT_TRUE(unlocked.empty());
}

TEST_F(ObjectivesManagerTest, FinishingStoresTheAmountWithoutACheck) {
    const auto p = GameStatType::NUMBER_OF_PERFECTS;
    Start({Make(p, 10, "ten")});
    for (int i = 0; i < 3; ++i)
        stats->increment(p, true);
    // A copy is enough: progression and finishing go through the shared statistic, not through
    // state kept in the objective. Three of ten gives 0.3.
    const Objective o = objectives->objectives->objectives[0];
    EXPECT_FLOAT_EQ(o.GetProgression(), 0.3f);
    EXPECT_FALSE(objectives->IsObjectiveFinished(o));
    o.FinishObjective();
    EXPECT_EQ(stats->get(p)->value, 10);
    EXPECT_EQ(Prefs::GetInt("NUMBER_OF_PERFECTS"), 10);
    EXPECT_FLOAT_EQ(o.GetProgression(), 1);
    EXPECT_TRUE(objectives->IsObjectiveFinished(o));
    // The value did reach 10, but FinishObjective set it without raising a completion, so the
    // listener heard nothing.
    EXPECT_TRUE(unlocked.empty());

    o.FinishObjective();  // already there: unchanged
    EXPECT_EQ(stats->get(p)->value, 10);
}

TEST_F(ObjectivesManagerTest, ProgressionIsCappedAtOne) {
    const auto p = GameStatType::NUMBER_OF_PERFECTS;
    // Nine of four would be 2.25 and is capped to 1. A required amount of zero also reads as fully
    // done, so the division must not be left to produce infinity or NaN.
    Start({Make(p, 4, "four"), Make(p, 0, "nothing")});
    for (int i = 0; i < 9; ++i)
        stats->increment(p, true);
    EXPECT_FLOAT_EQ(objectives->objectives->objectives[0].GetProgression(), 1);
    EXPECT_FLOAT_EQ(objectives->objectives->objectives[1].GetProgression(), 1);
}

TEST_F(ObjectivesManagerTest, FindObjectiveForRewardMatchesTheVeryRewardObject) {
    Objective a = Make(GameStatType::NUMBER_OF_REVIVES, 1, "a");
    a.reward = SkinFor("Astro");
    Objective b = Make(GameStatType::NUMBER_OF_REVIVES, 2, "b");
    b.reward = SkinFor("Astro");  // the same skin, another reward object
    // "none" has no reward and comes first, which makes it the wrong answer that a careless null
    // comparison would return.
    Start({Make(GameStatType::NUMBER_OF_REVIVES, 3, "none"), a, b});
    // The match is by address. Comparing skin names would find "a" first.
    EXPECT_EQ(objectives->FindObjectiveForReward(b.reward.get()).description, "b");
    // A null reward matches nothing, not even the objective without a reward; the result is an
    // objective with an empty description.
    EXPECT_EQ(objectives->FindObjectiveForReward(nullptr).description, "");
}

// The first objective in the list granting that skin; none for a skin no objective grants, nor
// for a reward of another kind.
TEST_F(ObjectivesManagerTest, FindObjectiveForSkinRewardTakesTheFirstGrantingThatSkin) {
    Objective gems = Make(GameStatType::NUMBER_OF_REVIVES, 1, "gems");
    gems.reward = std::make_shared<GemsReward>();
    Objective astroA = Make(GameStatType::NUMBER_OF_FEVERS, 2, "astro-a");
    astroA.reward = SkinFor("Astro");
    Objective astroB = Make(GameStatType::NUMBER_OF_PERFECTS, 3, "astro-b");
    astroB.reward = SkinFor("Astro");
    Objective chef = Make(GameStatType::NUMBER_OF_PERFECTS, 4, "chef");
    chef.reward = SkinFor("Chef");
    // The gems objective leads the list and the last one has no reward, so the search has to step
    // over a reward of another kind and a null one.
    Start({gems, astroA, astroB, chef, Make(GameStatType::NUMBER_OF_REVIVES, 5, "nothing")});
    const std::optional<Objective> astro = objectives->FindObjectiveForSkinReward("Astro");
    ASSERT_TRUE(astro.has_value());
    EXPECT_EQ(astro->description, "astro-a");
    EXPECT_EQ(astro->amountRequired, 2);
    // Comparing the shared pointers shows that the result refers to the same reward object, not to
    // a lookalike for the same skin.
    EXPECT_EQ(astro->reward, astroA.reward);
    EXPECT_EQ(objectives->FindObjectiveForSkinReward("Chef")->description, "chef");
    EXPECT_EQ(objectives->FindObjectiveForSkinReward("Nobody"), std::nullopt);
    EXPECT_EQ(objectives->FindObjectiveForSkinReward(""), std::nullopt);
}

// Completing an objective grants its skin through the skin reward, once, at the change that
// lands on the amount: the skin's key, the skins manager's flags and the objective's sound.
// Finishing one instead (a skin bought) grants nothing.
TEST_F(ObjectivesManagerTest, CompletingAnObjectiveGrantsItsSkin) {
    const auto f = GameStatType::NUMBER_OF_FEVERS;
    Objective o = Make(f, 3, "three fevers");
    o.reward = SkinFor("Astro");
    Objective bought = Make(GameStatType::NUMBER_OF_PERFECTS, 2, "bought");
    bought.reward = SkinFor("Chef");
    Start({o, bought});
    // The position in playerSkins is what gets stored as the latest skin: Classic is 0, Chef 1 and
    // Astro 2, hence the 2 expected below.
    for (const char* name : {"Classic", "Chef", "Astro"}) {
        auto* skin = hubObject->AddComponent<PlayerSkin>();
        skin->name = name;
        skins->playerSkins.push_back(skin);
    }
    auto& audio = dynamic_cast<NullAudioDevice&>(Audio::Device());
    stats->increment(f, true);
    stats->increment(f, true);
    // Two of three fevers: the key must be absent altogether, not merely zero.
    EXPECT_FALSE(Prefs::HasKey("Astro"));
    EXPECT_EQ(audio.PlayCount("onUnlockObjective"), 0);
    stats->increment(f, true);
    EXPECT_EQ(Prefs::GetInt("Astro"), 1);
    EXPECT_EQ(Prefs::GetInt("HAS_UNLOCKED_NEW_SKIN"), 1);
    EXPECT_EQ(Prefs::GetInt("SHOW_UNLOCKED_SKN"), 1);
    // The default of -1 keeps a missing key from passing as index 0.
    EXPECT_EQ(Prefs::GetInt("LATEST_SKIN_INDEX", -1), 2);
    EXPECT_EQ(Prefs::GetInt("NUMBER_OF_FEVERS"), 3);
    EXPECT_EQ(audio.PlayCount("onUnlockObjective"), 1);
    EXPECT_EQ(unlocked, (std::vector<std::string>{"three fevers"}));
    EXPECT_FALSE(Prefs::HasKey("Chef"));

    // Stores 2 for the perfects directly. The sound count stays at the 1 left by the Astro
    // objective.
    objectives->objectives->objectives[1].FinishObjective();
    EXPECT_EQ(Prefs::GetInt("NUMBER_OF_PERFECTS"), 2);
    EXPECT_FALSE(Prefs::HasKey("Chef")) << "a bought skin is the skins screen's to record";
    EXPECT_EQ(audio.PlayCount("onUnlockObjective"), 1);
}

}  // namespace
}  // namespace pp::testing
