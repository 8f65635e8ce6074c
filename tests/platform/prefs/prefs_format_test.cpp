/*
 * Checks the save file as an interface to other programs, in both directions: what the store
 * writes is read back with plain SQL, and a table made with plain SQL is read through the store.
 * In those two tests a scope closes the writing side before the other opens the file. The last
 * test looks at the write-ahead log while the store is still open.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <tuple>
#include <vector>

#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/PrefsTestSupport.h"

namespace pp {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// The save file read with plain SQLite, as any outside tool would.
class RawFile {
  public:
    explicit RawFile(const fs::path& file) { sqlite3_open(file.c_str(), &db_); }
    ~RawFile() { sqlite3_close(db_); }

    // Gives each column as text, so a stored 2.5 comes back as "2.5" and a null as "NULL". SQL
    // that fails to prepare fails the test and yields no rows.
    std::vector<std::vector<std::string>> Rows(const std::string& sql) {
        std::vector<std::vector<std::string>> rows;
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db_);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                const unsigned char* text = sqlite3_column_text(statement, c);
                row.push_back(text ? reinterpret_cast<const char*>(text) : "NULL");
            }
            rows.push_back(row);
        }
        sqlite3_finalize(statement);
        return rows;
    }
    int Exec(const std::string& sql) {
        return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    }

  private:
    sqlite3* db_ = nullptr;
};

using Rows = std::vector<std::vector<std::string>>;

TEST(PrefsFormat, TheFileHoldsOneTypedTableInWalMode) {
    TempFolder folder;
    const fs::path file = folder / "prefs.db";
    {
        auto store = PrefsStore::OpenFile(file);
        store->SetInt("KEY_CURRENT_LEVEL", -7);
        store->SetFloat("EndChestXp", 2.5f);
        store->SetString("PLAYER_NAME", "Zoé");
        store->SetInt("CURRENT_SKIN_INDEX", 1);
        store->SetString("CURRENT_SKIN_INDEX", "now a string");
    }
    RawFile raw(file);
    // The filter leaves out the index SQLite makes by itself for the text primary key, which has
    // no SQL of its own.
    EXPECT_EQ(raw.Rows("SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL"),
              (Rows{{"table", "prefs",
                     "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK "
                     "(kind IN ('int','float','string')), value NOT NULL)"}}));
    EXPECT_EQ(raw.Rows("PRAGMA journal_mode"), (Rows{{"wal"}}));
    // The value column has no declared type, so typeof shows the type each value was stored with.
    // The key written twice must appear once, with its later kind.
    EXPECT_EQ(raw.Rows("SELECT key, kind, typeof(value), value FROM prefs ORDER BY key"),
              (Rows{{"CURRENT_SKIN_INDEX", "string", "text", "now a string"},
                    {"EndChestXp", "float", "real", "2.5"},
                    {"KEY_CURRENT_LEVEL", "int", "integer", "-7"},
                    {"PLAYER_NAME", "string", "text", "Zoé"}}));
    // The table itself refuses what the format does not allow.
    EXPECT_EQ(raw.Exec("INSERT INTO prefs VALUES ('a', 'bool', 1)"), SQLITE_CONSTRAINT);
    EXPECT_EQ(raw.Exec("INSERT INTO prefs VALUES ('a', 'int', NULL)"), SQLITE_CONSTRAINT);
    // NOT NULL has to be spelled out on the key, since SQLite otherwise lets a text primary key be
    // null.
    EXPECT_EQ(raw.Exec("INSERT INTO prefs VALUES (NULL, 'int', 1)"), SQLITE_CONSTRAINT);
}

TEST(PrefsFormat, AFileWrittenByAnotherToolIsRead) {
    TempFolder folder;
    const fs::path file = folder / "prefs.db";
    {
        RawFile raw(file);
        // The 3 under 'whole' stays an integer because the column converts nothing, so GetFloat
        // must accept an integer for the float kind.
        ASSERT_EQ(raw.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL "
                           "CHECK (kind IN ('int','float','string')), value NOT NULL);"
                           "INSERT INTO prefs VALUES ('KEY_TOTAL_GEMS', 'int', 250),"
                           "('EndChestXp', 'float', 0.75), ('whole', 'float', 3),"
                           "('PLAYER_NAME', 'string', 'Ünal');"),
                  SQLITE_OK);
    }
    auto store = PrefsStore::OpenFile(file);
    EXPECT_EQ(store->GetInt("KEY_TOTAL_GEMS"), 250);
    EXPECT_EQ(store->GetFloat("EndChestXp"), 0.75f);
    EXPECT_EQ(store->GetFloat("whole"), 3.0f);
    EXPECT_EQ(store->GetString("PLAYER_NAME"), "Ünal");
}

TEST(PrefsFormat, WritesStayInTheLogUntilCheckpointed) {
    TempFolder folder;
    const fs::path file = folder / "prefs.db";
    const fs::path wal = folder / "prefs.db-wal";
    auto store = PrefsStore::OpenFile(file);
    for (int i = 0; i < 50; ++i)
        store->SetInt("KEY_TOTAL_GEMS", i);
    ASSERT_TRUE(fs::exists(wal));
    EXPECT_GT(fs::file_size(wal), 0u);
    store->Checkpoint();
    // The log must be emptied but stay in place, as file_size throws on a missing file.
    EXPECT_EQ(fs::file_size(wal), 0u);
    store->SetInt("KEY_TOTAL_GEMS", 99);
    // The store is still open, so 99 has to reach this second connection through the log.
    EXPECT_EQ(RawFile(file).Rows("SELECT value FROM prefs WHERE key = 'KEY_TOTAL_GEMS'"),
              (Rows{{"99"}}));
}

}  // namespace
}  // namespace pp
