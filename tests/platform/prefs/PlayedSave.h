#pragma once
// A save as a player's file holds it after a while: the hub's keys, a statistics text long
// enough to need overflow pages, and a few hundred more rows so the table spans many pages.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/PrefsValue.h"

namespace pp::test {

using Row = std::pair<std::string, PrefsValue>;

inline constexpr int kPlayedLevel = 37;

inline std::vector<Row> PlayedRows() {
    std::string history;
    for (int run = 0; history.size() < 9000; ++run)
        history += fmt::format("run {} level {} gems {};", run, run % 40, run * 7 % 300);
    std::vector<Row> rows = {
        {"KEY_CURRENT_LEVEL", kPlayedLevel},    {"KEY_TOTAL_GEMS", 1234},
        {"PLAYER_NAME", std::string("Ana")},    {"EndChestXp", 2.5f},
        {"CURRENT_SKIN", std::string("Robot")}, {"STATS_HISTORY", history},
    };
    for (int i = 0; i < 400; ++i) {
        rows.emplace_back(fmt::format("SKIN_SEEN_{:03}", i),
                          std::string(80, static_cast<char>('a' + i % 26)));
    }
    return rows;
}

inline void WriteRow(PrefsStore& store, const Row& row) {
    if (const int* i = std::get_if<int>(&row.second)) {
        store.SetInt(row.first, *i);
    } else if (const float* f = std::get_if<float>(&row.second)) {
        store.SetFloat(row.first, *f);
    } else {
        store.SetString(row.first, std::get<std::string>(row.second));
    }
}

// The row as the store reads it back under the row's own kind, or nullopt when it is absent.
inline std::optional<PrefsValue> ReadRow(PrefsStore& store, const Row& row) {
    if (!store.HasKey(row.first)) return std::nullopt;
    if (std::holds_alternative<int>(row.second)) return PrefsValue(store.GetInt(row.first, -1));
    if (std::holds_alternative<float>(row.second)) {
        return PrefsValue(store.GetFloat(row.first, -1.0f));
    }
    return PrefsValue(store.GetString(row.first, "<absent>"));
}

// Writes the rows through the game's store and closes it, which folds its log into the file.
inline void WritePlayedSave(const std::filesystem::path& file, const std::vector<Row>& rows) {
    auto store = PrefsStore::OpenFile(file);
    for (const Row& row : rows)
        WriteRow(*store, row);
}

// One number from a query on a plain connection (SQLite's dbstat table says which page holds
// what, so tests can tell which rows a cut file still has).
inline long long QueryNumber(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_stmt* s = nullptr;
    long long value = -1;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW) {
        value = sqlite3_column_int64(s, 0);
    }
    EXPECT_NE(value, -1) << sql << ": " << sqlite3_errmsg(db);
    sqlite3_finalize(s);
    sqlite3_close(db);
    return value;
}

}  // namespace pp::test
