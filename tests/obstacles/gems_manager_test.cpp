/*
 * Checks the gem accounting: buying, capping at the int limit, the separate tallies of a level,
 * the end-of-level multiplier, and the hand-over to a gem path generator. The fixture builds the
 * hub and hooks counters to the gain and loss events. Tests then drive the manager directly and
 * compare its total with the events, the statistics and the stored prefs. Those that count gains
 * reset the counter after seeding the total.
 */
#include <gtest/gtest.h>

#include <climits>

#include "obstacles/IGemPathGenerator.h"
#include "scoring/ManagersFixture.h"

namespace pp::testing {
namespace {

class GemsManagerTest : public ManagersTest {
  protected:
    void SetUp() override {
        ManagersTest::SetUp();
        MakeHub();
        Frames(1);
        // Subscribed after the hub's first frame, so events raised while it starts up are not
        // counted.
        gems->OnGemsGained.Add([this] { ++gained; });
        gems->OnGemsLost.Add([this] { ++lost; });
    }
    int gained = 0;
    int lost = 0;
};

TEST_F(GemsManagerTest, BuyWithExactlyTheTotalLeavesZeroAndStoresIt) {
    gems->SetTotalGems(25);
    EXPECT_TRUE(gems->Buy(25));
    EXPECT_EQ(gems->TotalGems(), 0);
    EXPECT_EQ(lost, 1);
    // The fallback of -1 tells a stored zero from a key that was never written.
    EXPECT_EQ(Prefs::GetInt("KEY_TOTAL_GEMS", -1), 0);
}

TEST_F(GemsManagerTest, BuyWithOneMoreThanTheTotalFailsSilently) {
    gems->SetTotalGems(25);
    gained = 0;
    EXPECT_FALSE(gems->Buy(26));
    EXPECT_EQ(gems->TotalGems(), 25);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(gained, 0);
    EXPECT_EQ(Prefs::GetInt("KEY_TOTAL_GEMS", -1), 25);
}

// A stored total near the top of the int range stops there instead of wrapping negative; the
// gem statistic counted with it does too.
TEST_F(GemsManagerTest, TotalsSaturateAtTheTopOfTheRange) {
    gems->SetTotalGems(INT_MAX - 5);
    gems->IncreaseGems(100, false);
    EXPECT_EQ(gems->TotalGems(), INT_MAX);
    EXPECT_EQ(Prefs::GetInt("KEY_TOTAL_GEMS", -1), INT_MAX);
    // The statistic already counts the gems added above, so adding INT_MAX to it would overflow
    // without the cap.
    stats->increment(GameStatType::NUMBER_OF_GEMS_COLLECTED, INT_MAX, false);
    EXPECT_EQ(stats->get(GameStatType::NUMBER_OF_GEMS_COLLECTED)->value, INT_MAX);
}

TEST_F(GemsManagerTest, MultipliedAndUnmultipliedGemsAreCountedApart) {
    gems->SetTotalGems(100);
    gained = 0;
    for (int i = 0; i < 7; ++i)
        gems->IncreaseGems(1, false);
    gems->IncreaseGems(30, true);

    EXPECT_EQ(gems->TotalGems(), 137);
    EXPECT_EQ(gems->CurrentLevelGemsObtained(), 7);
    EXPECT_EQ(gems->UnMultiplyedGems(), 30);
    // One event per call, not per gem: seven single gems and one batch of 30 make 8.
    EXPECT_EQ(gained, 8);
    // The statistic counts 7 + 30 and leaves out the 100 the total was seeded with.
    EXPECT_EQ(stats->get(GameStatType::NUMBER_OF_GEMS_COLLECTED)->value, 37);
    EXPECT_EQ(Prefs::GetInt("NUMBER_OF_GEMS_COLLECTED"), 37);
    EXPECT_EQ(Prefs::GetInt("KEY_TOTAL_GEMS"), 137);
}

TEST_F(GemsManagerTest, LevelChangeClearsTheLevelsGemsButNotTheTotal) {
    gems->IncreaseGems(5, false);
    gems->IncreaseGems(3, true);
    levelManager->OnLevelChanged.Raise();
    EXPECT_EQ(gems->CurrentLevelGemsObtained(), 0);
    // Only the multiplied tally restarts with a level; the unmultiplied one carries over.
    EXPECT_EQ(gems->UnMultiplyedGems(), 3);
    EXPECT_EQ(gems->TotalGems(), 8);
}

TEST_F(GemsManagerTest, WonLevelWithoutMultiplierScreenMultipliesOnlyTheCollectedGems) {
    gems->SetTotalGems(0);
    for (int i = 0; i < 7; ++i)
        gems->IncreaseGems(1, false);
    gems->IncreaseGems(30, true);  // a chest reward: never multiplied
    ASSERT_NE(level(), nullptr);
    level()->currentBonusMultiplier = 4;  // three gates passed: x3
    hub->HandleBonusGems();
    // The 7 collected gems become 21, so 14 are added, and the 30 stay as they are. Multiplying
    // everything would give 111.
    EXPECT_EQ(gems->TotalGems(), 21 + 30);
    EXPECT_EQ(gems->CurrentLevelGemsObtained(), 7);
}

// A generator with one settable path: null until a test sets it, and found only by its exact name.
struct OnePath : IGemPathGenerator {
    const GameObject* path = nullptr;
    const GameObject* GetRandomPath() override { return path; }
    const GameObject* FindPath(std::string_view name) const override {
        return path && path->name() == name ? path : nullptr;
    }
};

TEST_F(GemsManagerTest, GemPathComesFromTheGeneratorWhenThereIsOne) {
    EXPECT_EQ(gems->GetRandomGemPath(), nullptr);
    EXPECT_EQ(gems->FindGemPath("GemPath"), nullptr);
    OnePath generator;
    generator.path = engine->CreatePrototype("GemPath");
    gems->gemPathGenerator = &generator;
    EXPECT_EQ(gems->GetRandomGemPath(), generator.path);
    EXPECT_EQ(gems->FindGemPath("GemPath"), generator.path);
    EXPECT_EQ(gems->FindGemPath("Other"), nullptr);
}

}  // namespace
}  // namespace pp::testing
