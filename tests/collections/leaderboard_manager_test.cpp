/*
 * Checks the opponent rows built around the player's score and where the player lands among them.
 * GenerateLeaderboardEntries takes a row count and a score, returns the rows and updates
 * PlayerEntry; GenerateLeaderboard feeds it the level's gems, keeps the rows in currentEntries and
 * raises an event. Names come from an OpponentNameList, whose own drawing rules are tested last.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/scene/Random.h"
#include "scoring/ManagersFixture.h"

namespace pp::testing {
namespace {

class LeaderboardManagerTest : public ManagersTest {
  protected:
    void SetUp() override {
        ManagersTest::SetUp();
        MakeHub([this] {
            auto list = std::make_shared<OpponentNameList>();
            // Forty names are more than the 30 rows of a board, so unique drawing never has to
            // start over.
            for (int i = 0; i < 40; ++i)
                list->names.push_back("Opponent" + std::to_string(i));
            leaderboard->playerNameList = list;
        });
        Frames(1);
    }
};

// Scores run from S + 10 down towards S - 10, with the lower end held at 0, so S = 1 spans 11 to
// 0. Several rows can share the player's score, and the first of them is the player's.
TEST_F(LeaderboardManagerTest, PlayerRowLandsAtTheFirstRowWithItsScore) {
    struct Case {
        int score;
        int position;
        int top;
        int bottom;
    };
    for (const Case& c :
         {Case{0, 29, 10, 0}, Case{1, 26, 11, 0}, Case{100, 15, 110, 90}, Case{10, 15, 20, 0}}) {
        const auto rows = leaderboard->GenerateLeaderboardEntries(30, c.score);
        ASSERT_EQ(rows.size(), 30u);
        EXPECT_EQ(rows.front().score, c.top) << "S=" << c.score;
        EXPECT_EQ(rows.back().score, c.bottom) << "S=" << c.score;
        EXPECT_EQ(leaderboard->PlayerEntry().position, c.position) << "S=" << c.score;
        int players = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            // Positions count from 1 while the vector counts from 0.
            EXPECT_EQ(rows[i].position, static_cast<int>(i) + 1);
            if (i > 0) {
                EXPECT_LE(rows[i].score, rows[i - 1].score);
            }
            if (rows[i].name == "Player") {
                ++players;
                EXPECT_EQ(rows[i].position, c.position);
                EXPECT_EQ(rows[i].score, c.score);
            }
        }
        EXPECT_EQ(players, 1) << "S=" << c.score;
        // The next row with the same score is an opponent.
        const LeaderboardEntryInfo& after = rows[static_cast<size_t>(c.position)];
        EXPECT_NE(after.name, "Player");
    }
}

TEST_F(LeaderboardManagerTest, EveryRowValueOfTheDefaultSpread) {
    struct Case {
        int score;
        std::vector<int> values;  // top first
    };
    // The values fit top - i × (top - bottom) / rows, cut to a whole number. For S = 100 the step
    // is 20 / 30: row index 1 is 109.33, shown as 109, and index 14 is 100.67, shown as 100. The
    // last index gives 90.67, so the lower end is reached only by the cut.
    const Case cases[] = {
        {0, {10, 9, 9, 9, 8, 8, 8, 7, 7, 7, 6, 6, 6, 5, 5,
             5,  4, 4, 4, 3, 3, 3, 2, 2, 2, 1, 1, 1, 0, 0}},
        {1, {11, 10, 10, 9, 9, 9, 8, 8, 8, 7, 7, 6, 6, 6, 5,
             5,  5,  4,  4, 4, 3, 3, 2, 2, 2, 1, 1, 1, 0, 0}},
        {10, {20, 19, 18, 18, 17, 16, 16, 15, 14, 14, 13, 12, 12, 11, 10,
              10, 9,  8,  8,  7,  6,  6,  5,  4,  4,  3,  2,  2,  1,  0}},
        {100, {110, 109, 108, 108, 107, 106, 106, 105, 104, 104, 103, 102, 102, 101, 100,
               100, 99,  98,  98,  97,  96,  96,  95,  94,  94,  93,  92,  92,  91,  90}},
    };
    for (const Case& c : cases) {
        const auto rows = leaderboard->GenerateLeaderboardEntries(30, c.score);
        std::vector<int> values;
        for (const auto& r : rows)
            values.push_back(r.score);
        EXPECT_EQ(values, c.values) << "S=" << c.score;
    }
}

TEST_F(LeaderboardManagerTest, ScoreOneHasThreeRowsOfOneAndOnlyTheFirstIsThePlayer) {
    // With S = 1 the step is 11 / 30, so indices 25 to 27 give 1.83, 1.47 and 1.1, which all
    // become 1.
    const auto rows = leaderboard->GenerateLeaderboardEntries(30, 1);
    for (int position : {26, 27, 28})
        EXPECT_EQ(rows[position - 1].score, 1);
    EXPECT_EQ(rows[25].name, "Player");
    EXPECT_NE(rows[26].name, "Player");
    EXPECT_NE(rows[27].name, "Player");
}

TEST_F(LeaderboardManagerTest, NoOpponentNameRepeats) {
    const auto rows = leaderboard->GenerateLeaderboardEntries(30, 100);
    std::set<std::string> names;
    for (const auto& r : rows)
        names.insert(r.name);
    // The player's name is in the set too, so this also rules out an opponent called "Player".
    EXPECT_EQ(names.size(), rows.size());
}

TEST_F(LeaderboardManagerTest, AScoreSkippedByLargeStepsPlacesNoPlayer) {
    // Three rows over a span of 20 give steps of about 6.67, which jump over 50. The player is
    // placed only on an exact match, and position 0 means not placed.
    const auto rows = leaderboard->GenerateLeaderboardEntries(3, 50);
    // 60, 53, 46: never 50.
    EXPECT_EQ(rows[1].score, 53);
    for (const auto& r : rows)
        EXPECT_NE(r.name, "Player");
    EXPECT_EQ(leaderboard->PlayerEntry().position, 0);
}

TEST_F(LeaderboardManagerTest, NoRowsForANonPositiveAmount) {
    EXPECT_TRUE(leaderboard->GenerateLeaderboardEntries(0, 5).empty());
    EXPECT_TRUE(leaderboard->GenerateLeaderboardEntries(-3, 5).empty());
}

TEST_F(LeaderboardManagerTest, GenerateUsesTheLevelsGemsAndTheStoredName) {
    PreferencesManager::SetPlayerName("Ann");
    // Both calls count towards the score whatever their flag: 60 + 40 = 100, which puts the player
    // at index 14.
    gems->IncreaseGems(60, false);
    gems->IncreaseGems(40, true);
    int raised = 0;
    leaderboard->OnGenerateLeaderBoard.Add([&] { ++raised; });
    leaderboard->GenerateLeaderboard();
    EXPECT_EQ(raised, 1);
    ASSERT_EQ(leaderboard->currentEntries.size(), 30u);
    EXPECT_EQ(leaderboard->PlayerEntry().score, 100);
    EXPECT_EQ(leaderboard->PlayerEntry().name, "Ann");
    EXPECT_EQ(leaderboard->currentEntries[14].name, "Ann");
}

TEST_F(LeaderboardManagerTest, ABlankNameIsShownAsPlayerAndALongOneIsCutToTheRow) {
    struct Case {
        const char* stored;
        const char* shown;
    };
    // The limit is 16 characters, not bytes. The shortened "Zoë" name has 16 characters but 17
    // bytes in UTF-8, so a cut by bytes would lose its last letter. A name of exactly 16 stays
    // whole.
    for (const Case& c :
         {Case{"", "Player"}, Case{"   ", "Player"}, Case{"Zoë from the North", "Zoë from the Nor"},
          Case{"Sixteen_letters_", "Sixteen_letters_"}}) {
        PreferencesManager::SetPlayerName(c.stored);
        const auto rows = leaderboard->GenerateLeaderboardEntries(30, 100);
        EXPECT_EQ(leaderboard->PlayerEntry().name, c.shown) << c.stored;
        EXPECT_EQ(rows[14].name, c.shown) << c.stored;
    }
}

TEST(OpponentNameListTest, UniqueDrawsUseEveryNameBeforeRepeating) {
    OpponentNameList list;
    list.names = {"a", "b", "c"};
    Random::InitState(5);
    // Seven draws from three names make two full rounds and one extra. Each round holds every name
    // once, while a name may return in the next round.
    const auto drawn = list.GetRandomNames(7, true);
    ASSERT_EQ(drawn.size(), 7u);
    EXPECT_EQ(std::set<std::string>(drawn.begin(), drawn.begin() + 3).size(), 3u);
    EXPECT_EQ(std::set<std::string>(drawn.begin() + 3, drawn.begin() + 6).size(), 3u);
    // The source list keeps its order, so drawing does not shuffle it in place. An empty list
    // still returns the requested number of entries, all blank.
    EXPECT_EQ(list.names, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(OpponentNameList{}.GetRandomNames(2, true), (std::vector<std::string>{"", ""}));
}

}  // namespace
}  // namespace pp::testing
