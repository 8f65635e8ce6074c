/*
 * Pins down the arithmetic that turns a level index into wall seeds, a wall count, a speed factor
 * and a step in a threshold table, together with the rounding of halves. The checks are plain
 * calls that need no scene and share no state. In the seed tests the text made from the level
 * index is handed to WallSeed, which joins the padded wall number to it and gives the number they
 * spell.
 */
#include "core/LevelRules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "game/ChangeableElement.h"

namespace pp {
namespace {

TEST(LevelSeed, PrefixPadsTheIndexOnTheRightToSixDigits) {
    EXPECT_EQ(LevelSeedPrefix(0), "000000");
    EXPECT_EQ(LevelSeedPrefix(7), "700000");
    EXPECT_EQ(LevelSeedPrefix(123), "123000");
    EXPECT_EQ(LevelSeedPrefix(1234567), "1234567");
}

// Padding on the right hides trailing zeros, so different levels can share their seeds: 2 and 200
// both become 200000.
TEST(LevelSeed, PowersOfTenShareOnePrefix) {
    for (int index : {1, 10, 100, 1000, 10000, 100000})
        EXPECT_EQ(LevelSeedPrefix(index), "100000") << index;
    EXPECT_EQ(LevelSeedPrefix(2), LevelSeedPrefix(200));
}

// The wall number is padded on the right too: 3 becomes 30, and after 700000 that reads 70000030.
// Leading zeros vanish in the number, so 000000 and 10 give 10.
TEST(LevelSeed, WallNumberPadsToTwoDigits) {
    EXPECT_EQ(WallSeed("000000", 1), 10);
    EXPECT_EQ(WallSeed("000000", 2), 20);
    EXPECT_EQ(WallSeed("000000", 12), 12);
    EXPECT_EQ(WallSeed("700000", 3), 70000030);
    EXPECT_EQ(WallSeed("700000", 12), 70000012);
    // 1 and 10 (2 and 20 ...) pad to the same text.
    EXPECT_EQ(WallSeed("100000", 1), WallSeed("100000", 10));
    EXPECT_EQ(WallSeed("100000", 3), WallSeed("100000", 30));
}

// The limit is 2147483647: wall 4 gives 2147483640 and fits, wall 5 would give 2147483650 and is
// folded.
TEST(LevelSeed, LargestIndexesStayInsideInt32AndStable) {
    // Below 1,000,000 every seed fits as it is.
    EXPECT_EQ(WallSeed(LevelSeedPrefix(999999), 99), 99999999);
    // 21474836 followed by 50 no longer fits an int32: folded, never a crash, always the same.
    const int32_t folded = WallSeed(LevelSeedPrefix(21474836), 5);
    EXPECT_GE(folded, 0);
    EXPECT_EQ(folded, WallSeed(LevelSeedPrefix(21474836), 5));
    EXPECT_NE(folded, WallSeed(LevelSeedPrefix(21474836), 6));
    EXPECT_EQ(WallSeed(LevelSeedPrefix(21474836), 4), 2147483640);  // just fits: untouched
}

TEST(WallCount, TableCoversAllButItsLastEntry) {
    const std::vector<int> amounts{2, 3, 4, 5, 6};
    EXPECT_EQ(WallCountForLevel(amounts, 9, 0), 2);
    EXPECT_EQ(WallCountForLevel(amounts, 9, 3), 5);
    EXPECT_EQ(WallCountForLevel(amounts, 9, 4), 9);  // the last entry is never used
    EXPECT_EQ(WallCountForLevel(amounts, 9, 50), 9);
    EXPECT_EQ(WallCountForLevel({}, 9, 0), 9);
    EXPECT_EQ(WallCountForLevel(amounts, 9, -1), 9);  // a damaged save never reads before the table
}

// The factor is 1 + level / 40, held at 2 from level 40 on.
TEST(SpeedFactor, GrowsToTwiceAtLevelForty) {
    EXPECT_FLOAT_EQ(SpeedFactorForLevel(0, 40), 1.0f);
    EXPECT_FLOAT_EQ(SpeedFactorForLevel(20, 40), 1.5f);
    EXPECT_FLOAT_EQ(SpeedFactorForLevel(40, 40), 2.0f);
    EXPECT_FLOAT_EQ(SpeedFactorForLevel(400, 40), 2.0f);
}

TEST(RoundHalfToEven, HalvesGoToTheEvenNeighbour) {
    struct Case {
        float value;
        int expected;
    };
    for (Case c : {Case{3.5f, 4}, Case{10.5f, 10}, Case{2.5f, 2}, Case{0.5f, 0}, Case{3.49f, 3},
                   Case{3.51f, 4}, Case{7.0f, 7}, Case{-2.5f, -2}, Case{-3.5f, -4}})
        EXPECT_EQ(RoundHalfToEven(c.value), c.expected) << c.value;
    // The share of walls computed in single precision lands exactly on the halves.
    EXPECT_EQ(RoundHalfToEven(0.7f * 5.0f), 4);
    EXPECT_EQ(RoundHalfToEven(0.7f * 15.0f), 10);
}

// The step is the index of the last threshold not above the level: 19 reaches 10 but not 20, so it
// is 1.
TEST(ChangeStep, PicksTheHighestThresholdReached) {
    const std::vector<int> table{0, 10, 20};
    struct Case {
        int level;
        int step;
        bool matched;
    };
    for (Case c : {Case{0, 0, true}, Case{9, 0, true}, Case{10, 1, true}, Case{19, 1, true},
                   Case{25, 2, true}, Case{1000, 2, true}, Case{-1, 0, false}}) {
        ChangeStep s = FindChangeStep(table, false, c.level);
        EXPECT_EQ(s.step, c.step) << c.level;
        EXPECT_EQ(s.matched, c.matched) << c.level;
    }
}

TEST(ChangeStep, CyclingUsesTheLastEntryAsTheLength) {
    const std::vector<int> table{0, 5, 12};
    EXPECT_EQ(FindChangeStep(table, true, 17).step, 1);  // 17 mod 12 = 5
    EXPECT_EQ(FindChangeStep(table, true, 11).step, 1);
    EXPECT_EQ(FindChangeStep(table, true, 12).step, 0);
    for (int level = 0; level < 100; ++level)
        EXPECT_NE(FindChangeStep(table, true, level).step, 2)
            << "the cycle length itself is never a step";
    // A last entry of 0 leaves the index as it is.
    EXPECT_EQ(FindChangeStep({0}, true, 17).step, 0);
    EXPECT_TRUE(FindChangeStep({0}, true, 17).matched);
}

// Step 0 is also what an unmatched level gets, so matched must be read first to tell it from a
// real first step.
TEST(ChangeStep, NothingMatchesBelowTheFirstThresholdOrWithNoTable) {
    ChangeStep s = FindChangeStep({5, 10}, false, 3);
    EXPECT_FALSE(s.matched);
    EXPECT_EQ(s.step, 0);
    EXPECT_FALSE(FindChangeStep({}, false, 3).matched);
}

}  // namespace
}  // namespace pp
