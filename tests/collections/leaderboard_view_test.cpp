/*
 * Checks the leaderboard panel from the manager's rows to what the player sees. Generating a
 * leaderboard on the manager makes the panel rebuild its rows, draw one rank offset for all of
 * them and glide from the top to the player's row. The tests read the texts, container height and
 * scroll position back from the built UI. The last test covers reading the opponent names from
 * JSON.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "collections/Leaderboard.h"
#include "collections/LeaderboardEntry.h"
#include "platform/json/JsonFields.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "scoring/ManagersFixture.h"
#include "ui/LeaderboardPanel.h"
#include "ui/OfferScreens.h"

namespace pp::testing {
namespace {

// The multiplier screen's leaderboard panel as the game builds it, over the hub's manager.
class LeaderboardViewTest : public ManagersTest {
  protected:
    void SetUp() override {
        ManagersTest::SetUp();
        MakeHub([this] {
            auto list = std::make_shared<OpponentNameList>();
            for (int i = 0; i < 40; ++i)
                list->names.push_back("Rival" + std::to_string(i));
            leaderboard->playerNameList = list;
            CreateOfferScreens(*screens, screens->startLevelScreen->transform().parent());
            // The panel is built inside the hub callback, after the name list is set, so it is
            // there before a test generates its first leaderboard.
            board = BuildLeaderboardPanel(*screens);
        });
        Frames(1);
    }

    struct Row {
        std::string name;
        int score = 0;
        int rank = 0;
        bool playerLook = false;
    };
    // The rows under the container that are still shown (replaced ones go at the frame's end).
    std::vector<Row> Rows() {
        std::vector<Row> rows;
        Transform& parent = board->entryParent->transform();
        for (int i = 0; i < parent.childCount(); ++i) {
            GameObject* go = parent.GetChild(i)->gameObject();
            // Replaced rows are switched off at once but stay children until the frame ends, so
            // without this test a second generation would be counted on top of the first.
            if (!go->activeSelf()) continue;
            auto* entry = go->GetComponent<LeaderboardEntry>();
            // std::stoi throws on text that is not a number, so an unfilled score or rank label
            // fails the test instead of reading as 0.
            rows.push_back({entry->nameText->text(), std::stoi(entry->scoreText->text()),
                            std::stoi(entry->rankText->text()),
                            go->name() == "LeaderboardPlayerRow"});
        }
        return rows;
    }
    // 1 is the top of the list and 0 the bottom.
    float Scroll() { return board->scrollRect->verticalNormalizedPosition(); }

    Leaderboard* board = nullptr;
};

TEST_F(LeaderboardViewTest, ShowsEveryRowWithOneRankOffsetAndThePlayersRowInItsOwnLook) {
    PreferencesManager::SetPlayerName("Ann");
    gems->IncreaseGems(100, false);
    leaderboard->GenerateLeaderboard();

    const std::vector<Row> rows = Rows();
    ASSERT_EQ(rows.size(), 30u);
    // The offset is drawn once per generation and shared by the rows. With an offset of 1500 the
    // first row shows rank 1501 and the player, at index 14, shows 1515.
    const int offset = board->rankOffset();
    EXPECT_GE(offset, 1500);
    EXPECT_LT(offset, 1600);
    std::set<std::string> names;
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& info = leaderboard->currentEntries[i];
        EXPECT_EQ(rows[i].rank, offset + static_cast<int>(i) + 1) << i;
        EXPECT_EQ(rows[i].name, info.name) << i;
        EXPECT_EQ(rows[i].score, info.score) << i;
        EXPECT_EQ(rows[i].playerLook, i == 14) << i;
        names.insert(rows[i].name);
    }
    EXPECT_EQ(names.size(), 30u);  // no opponent twice, and the player once
    EXPECT_EQ(rows[14].name, "Ann");
    EXPECT_EQ(rows[14].score, 100);
    // The row below has the player's score too, so the player's look must follow the placed entry
    // and not the score.
    EXPECT_EQ(rows[15].score, 100);
    EXPECT_NE(rows[15].name, "Ann");
    EXPECT_EQ(rows.front().score, 110);
    EXPECT_EQ(rows.back().score, 90);
    // (spacing 6 + row 58) × 30.
    EXPECT_EQ(board->entryParent->sizeDelta.y, 1920.0f);
}

TEST_F(LeaderboardViewTest, GlidesFromTheTopToThePlayerInTwoSeconds) {
    gems->IncreaseGems(100, false);
    leaderboard->GenerateLeaderboard();
    // Read before any frame has run: the glide starts from the top whatever was shown before.
    EXPECT_EQ(Scroll(), 1.0f);
    Seconds(1);
    // Cubic ease-out at half time: 7/8 of the way from 1 to 0.5.
    EXPECT_NEAR(Scroll(), 0.5625f, 1e-4f);
    // The total is now 2.1 seconds, just past the end, so the exact comparison holds only if the
    // glide finishes on its target value.
    Seconds(1.1f);
    EXPECT_EQ(Scroll(), 0.5f);  // (30 − 15) / 30
}

TEST_F(LeaderboardViewTest, ANewGenerationReplacesTheRowsAndDrawsItsOwnOffset) {
    gems->IncreaseGems(3, false);
    leaderboard->GenerateLeaderboard();
    // This frame lets the first board settle, so the second generation has real rows to replace.
    Frames(1);
    leaderboard->GenerateLeaderboard();
    const std::vector<Row> rows = Rows();
    ASSERT_EQ(rows.size(), 30u);
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].rank, board->rankOffset() + static_cast<int>(i) + 1);
    // One more frame removes the rows that were switched off, which leaves 30 children and not 60.
    Frames(1);
    EXPECT_EQ(board->entryParent->transform().childCount(), 30);
}

TEST_F(LeaderboardViewTest, NoRowsSizeTheContainerToNothing) {
    // With no rows there is no player position to divide by the row count, so the scroll must stay
    // at the top instead of going to an undefined place.
    leaderboard->leaderboardSize = 0;
    leaderboard->GenerateLeaderboard();
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(board->entryParent->sizeDelta.y, 0.0f);
    EXPECT_EQ(Scroll(), 1.0f);
}

// The upper bound is normally left out, as the 1500 to 1600 check above shows. Equal bounds would
// then be an empty range, yet they must still give 7, which makes the first rank 7 + 0 + 1 = 8.
TEST_F(LeaderboardViewTest, EqualOffsetBoundsGiveThatOffset) {
    board->offsetPositionMin = 7;
    board->offsetPositionMax = 7;
    leaderboard->GenerateLeaderboard();
    EXPECT_EQ(board->rankOffset(), 7);
    EXPECT_EQ(Rows().front().rank, 8);
}

TEST(OpponentNamesReaderTest, RefusesAListThatCouldNotFillABoard) {
    struct Case {
        const char* json;
        const char* error;  // empty: accepted
    };
    // Positions in the messages count from 0, so names[1] is the second name. Where only "names: "
    // or "names[1]: " is expected, the test fixes the place of the fault and leaves the wording
    // open. A repeated name is refused because a board must not show one opponent twice.
    const Case cases[] = {
        {R"({"names": ["Ann", "Bo"]})", ""},
        {R"({"names": ["Zoë_ÅÄÖ_Ünïcødé1"]})", ""},  // 16 characters, more bytes
        {R"([])", "expected an object"},
        {R"({})", "names: missing"},
        {R"({"names": []})", "names: no names"},
        {R"({"names": "Ann"})", "names: "},
        {R"({"names": ["Ann", 3]})", "names[1]: "},
        {R"({"names": ["Ann", ""]})", "names[1]: an empty name"},
        {R"({"names": ["Ann", "Ann"]})", "names[1]: \"Ann\" is listed twice"},
        {R"({"names": ["ABCDEFGHIJKLMNOPQ"]})",
         "names[0]: \"ABCDEFGHIJKLMNOPQ\" is longer than 16 characters"},
    };
    for (const Case& c : cases) {
        std::string error;
        // Parsing runs inside the callback, so ParseFile can turn a failure into an empty result
        // and an error text that starts with the file name.
        const auto list = json::ParseFile("opponent-names.json", error, [&] {
            return OpponentNameList::FromJson(Json::parse(c.json));
        });
        if (std::string(c.error).empty()) {
            EXPECT_TRUE(list.has_value()) << c.json << ": " << error;
        } else {
            EXPECT_FALSE(list.has_value()) << c.json;
            // rfind with position 0 matches at the start only, so this is a prefix test; the check
            // below accepts the expected text anywhere.
            EXPECT_EQ(error.rfind("opponent-names.json: ", 0), 0u) << error;
            EXPECT_NE(error.find(c.error), std::string::npos) << c.json << " gave " << error;
        }
    }
    const auto list = OpponentNameList::FromJson(Json::parse(R"({"names": ["Ann", "Bo"]})"));
    EXPECT_EQ(list.names, (std::vector<std::string>{"Ann", "Bo"}));
}

}  // namespace
}  // namespace pp::testing
