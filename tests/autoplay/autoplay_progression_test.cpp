// Sixty levels of the real program at full skill on one save: thirty with the remote flags off
// (the chest's moves change the move between levels) and thirty with NewEnvironments on (the
// chests collect tiles; the moves then stay on the default one, so one setting cannot show
// both). What the lines report (chests opened, moves, pickups, an environment and a skin
// unlocked), and every key the save holds afterwards checked against the save's table: its
// name and its kind.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/PlayerMode.h"
#include "platform/prefs/PrefsTestSupport.h"
#include "support/JsonLines.h"
#include "support/ProgramRun.h"

namespace pp {
namespace {

using nlohmann::json;

// The run's lines; `wallet` takes the totals' stored wallet.
std::vector<json> Play(const test::TempFolder& data, int levels, int& wallet) {
    const test::ProgramResult run =
        test::RunGameProgram(POSEPASS_PROGRAM,
                             {"--headless", "--autoplay", "--levels", std::to_string(levels),
                              "--skill", "1", "--seed", "3", "--data-dir", data.path().string()},
                             300);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::vector<json> lines = test::JsonLines(run.out);
    if (lines.empty()) return lines;
    wallet = lines.back()["totals"]["wallet"].get<int>();
    lines.pop_back();
    return lines;
}

// Every row of the save: key → kind ("int", "float", "string").
std::map<std::string, std::string> SavedRows(const std::filesystem::path& file) {
    std::map<std::string, std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << file;
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, kind FROM prefs", -1, &query, nullptr);
    while (sqlite3_step(query) == SQLITE_ROW)
        rows[reinterpret_cast<const char*>(sqlite3_column_text(query, 0))] =
            reinterpret_cast<const char*>(sqlite3_column_text(query, 1));
    sqlite3_finalize(query);
    sqlite3_close(db);
    return rows;
}

int SavedInt(const std::filesystem::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?", -1, &query, nullptr);
    sqlite3_bind_text(query, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    const int value = sqlite3_step(query) == SQLITE_ROW ? sqlite3_column_int(query, 0) : -1;
    sqlite3_finalize(query);
    sqlite3_close(db);
    return value;
}

// The save's table of keys: the single keys with their kinds, then the families built from a
// prefix and a member's name. Skin names are whole keys of their own.
std::map<std::string, std::string> KeyTable(const std::set<std::string>& skins) {
    std::map<std::string, std::string> table = {
        {"KEY_CURRENT_LEVEL", "int"},
        {"KEY_TOTAL_GEMS", "int"},
        {"PLAYER_NAME", "string"},
        {"CURRENT_SKIN_INDEX", "int"},
        {"CURRENT_SKIN", "string"},
        {"HAS_UNLOCKED_NEW_SKIN", "int"},
        {"SHOW_UNLOCKED_SKN", "int"},
        {"LATEST_SKIN_INDEX", "int"},
        {"HAS_UNLOCKED_NEW_POSE", "int"},
        {"LatestPoseUsed", "int"},
        {"showBonusLevel", "int"},
        {"EndChestXp", "float"},
        {"EndChestLevel", "int"},
        {"CurrentEnvironment", "int"},
        {"CurrentEnvironmentBeingUnlocked", "int"},
        {"SoundActive", "int"},
        {"HapticActive", "int"},
    };
    for (const char* stat :
         {"NUMBER_OF_REVIVES", "NUMBER_OF_GEMS_COLLECTED", "NUMBER_OF_FEVERS", "NUMBER_OF_PERFECTS",
          "NUMBER_OF_CONSECUTIVE_PERFECTS", "NUMBER_OF_GAMES_WITHOUT_FEVER",
          "NUMBER_OFX_10_REACHED", "NUMBER_OF_ITEMS_HIT", "NUMBER_OF_POSES_UNLOCKED",
          "NUMBER_OF_SKINS_UNLOCKED", "NUMBER_OF_CHESTS_OPENED",
          "NUMBER_OF_LOSSES_AT_LAST_OBSTACLE", "NUMBER_OF_LEVELS_REACHED"})
        table[stat] = "int";
    for (int m = 0; m < kPlayerModeCount; ++m)
        table["PlayerMode-" + PlayerModeUtils::ModeName(static_cast<PlayerMode>(m))] = "int";
    for (const char* e : {"Home", "Forest", "Beach", "Gym", "Bonus"}) {
        table[std::string("Environment-") + e] = "int";
        table[std::string("Environment-") + e + "-tiles-"] = "int";
    }
    for (const std::string& skin : skins)
        table[skin] = "int";
    return table;
}

TEST(AutoplayProgression, SixtyLevelsOpenChestsChangeMovesUnlockAnEnvironmentAndASkin) {
    test::TempFolder data;
    int walletAfterFirst = 0, walletAfterSecond = 0;
    std::vector<json> lines = Play(data, 30, walletAfterFirst);
    {
        std::ofstream remote(data.path() / "remote-config.json");
        remote << R"({"RemoteConfigsAb": {"NewEnvironments": true}})";
    }
    const std::vector<json> second = Play(data, 30, walletAfterSecond);
    // A run on a save with gems counts only what its own levels added.
    int added = 0;
    for (const json& line : second)
        added += line["gemsAdded"].get<int>();
    EXPECT_EQ(added, walletAfterSecond - walletAfterFirst);
    ASSERT_FALSE(second.empty());
    EXPECT_TRUE(second.front()["skin"]["unlocked"].empty()) << "skins won before are not won again";
    lines.insert(lines.end(), second.begin(), second.end());
    ASSERT_EQ(lines.size(), 60u);

    std::set<std::string> moves, environments, skinsWon, kinds;
    int openings = 0, posesGranted = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const json& line = lines[i];
        SCOPED_TRACE(line.dump());
        EXPECT_EQ(line["index"], static_cast<int>(i));
        EXPECT_EQ(line["result"], "won");
        moves.insert(line["move"].get<std::string>());
        ASSERT_TRUE(line.contains("chest"));
        ASSERT_TRUE(line.contains("skin"));
        ASSERT_TRUE(line.contains("environment"));
        if (!line["rewards"].empty()) ++openings;
        // Every third regular level lays a reward pickup, and a flawless run takes it.
        const bool pickupLaid = i % 3 == 2 && !line["bonusLevel"].get<bool>();
        EXPECT_EQ(line["pickups"], pickupLaid ? 1 : 0);
        for (const json& reward : line["rewards"]) {
            kinds.insert(reward["kind"].get<std::string>());
            posesGranted += reward["kind"] == "Pose";
            EXPECT_FALSE(reward["name"].get<std::string>().empty());
        }
        for (const json& e : line["environment"]["unlocked"])
            environments.insert(e.get<std::string>());
        for (const json& s : line["skin"]["unlocked"])
            skinsWon.insert(s.get<std::string>());
    }
    EXPECT_GE(moves.size(), 3u);
    EXPECT_EQ(kinds, (std::set<std::string>{"Gems", "Pose", "EnvironmentTile"}));
    EXPECT_GE(environments.size(), 1u);
    EXPECT_TRUE(environments.count("Forest")) << "the tile table collects Forest first";
    // The first skin's objective is five won levels: the fifth line names it, no line before.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(lines[i]["skin"]["unlocked"].empty()) << i;
    const json& fifth = lines[4]["skin"]["unlocked"];
    EXPECT_NE(std::find(fifth.begin(), fifth.end(), "Sunny"), fifth.end()) << fifth.dump();
    EXPECT_GE(skinsWon.size(), 1u);
    EXPECT_EQ(lines.back()["skin"]["worn"], "Classic") << "won skins are not put on by themselves";

    const std::filesystem::path save = data.path() / "prefs.db";
    const std::map<std::string, std::string> rows = SavedRows(save);
    const std::map<std::string, std::string> table = KeyTable(skinsWon);
    for (const auto& [key, kind] : rows) {
        const auto known = table.find(key);
        if (known == table.end()) {
            ADD_FAILURE() << "\"" << key << "\" is not a key of the save's table";
            continue;
        }
        EXPECT_EQ(kind, known->second) << key;
    }
    // The progress the lines report is the progress the save holds.
    EXPECT_EQ(SavedInt(save, "KEY_CURRENT_LEVEL"), 60);
    EXPECT_EQ(SavedInt(save, "NUMBER_OF_LEVELS_REACHED"), 60);
    EXPECT_EQ(SavedInt(save, "NUMBER_OF_CHESTS_OPENED"), openings);
    EXPECT_EQ(SavedInt(save, "EndChestLevel"), openings);
    EXPECT_EQ(SavedInt(save, "Environment-Forest"), 1);
    EXPECT_EQ(SavedInt(save, "Environment-Forest-tiles-"), 4);
    EXPECT_EQ(SavedInt(save, "HAS_UNLOCKED_NEW_POSE"), 0)
        << "every level after a move's unlock was won";
    for (const std::string& skin : skinsWon)
        EXPECT_EQ(SavedInt(save, skin), 1) << skin;
    EXPECT_EQ(SavedInt(save, "HAS_UNLOCKED_NEW_SKIN"), 1);
    EXPECT_EQ(SavedInt(save, "SHOW_UNLOCKED_SKN"), 1) << "the skins screen has not shown it yet";
    int unlockedMoves = 0;
    for (int m = 0; m < kPlayerModeCount; ++m)
        unlockedMoves +=
            SavedInt(save, "PlayerMode-" + PlayerModeUtils::ModeName(static_cast<PlayerMode>(m))) ==
            1;
    EXPECT_EQ(unlockedMoves, 1 + posesGranted) << "the default move and one a pose reward";
}

}  // namespace
}  // namespace pp
