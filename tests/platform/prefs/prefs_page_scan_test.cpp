// Reading the prefs rows straight from a file's pages: which page size, which version of a key,
// what counts as lost, and that no damage makes it read outside the bytes or loop.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <set>
#include <string>

#include "platform/prefs/PlayedSave.h"
#include "platform/prefs/PrefsDatabase.h"
#include "platform/prefs/PrefsPageScan.h"
#include "platform/prefs/PrefsTestSupport.h"

namespace pp {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::Row;
using test::TempFolder;
using RowMap = std::map<std::string, PrefsValue>;

// The rows of a save written by a plain connection, so the page size can be chosen.
void WriteRawSave(const fs::path& file, int pageSize, const std::vector<Row>& rows,
                  const std::string& extraSql = "") {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    const std::string setup =
        fmt::format("PRAGMA page_size={}; {}; BEGIN;", pageSize, kPrefsTableSql);
    ASSERT_EQ(sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_stmt* insert = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO prefs VALUES (?1, ?2, ?3)", -1, &insert, nullptr),
              SQLITE_OK);
    for (const Row& row : rows) {
        // SQLITE_TRANSIENT has SQLite copy the key, while SQLITE_STATIC on the next bind does not,
        // so the kind's name has to stay valid until the step.
        sqlite3_bind_text(insert, 1, row.first.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, PrefsKindName(row.second), -1, SQLITE_STATIC);
        if (const int* i = std::get_if<int>(&row.second)) {
            sqlite3_bind_int(insert, 3, *i);
        } else if (const float* f = std::get_if<float>(&row.second)) {
            sqlite3_bind_double(insert, 3, *f);
        } else {
            const std::string& text = std::get<std::string>(row.second);
            sqlite3_bind_text(insert, 3, text.c_str(), -1, SQLITE_TRANSIENT);
        }
        EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
        // A stepped statement refuses new bindings until it is reset, so without this only the
        // first row would go in.
        sqlite3_reset(insert);
    }
    // Finalized before the close, because sqlite3_close refuses a connection that still has a live
    // statement.
    sqlite3_finalize(insert);
    const std::string finish = "COMMIT; " + extraSql;
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, finish.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Sixty rows, three of them of different kinds. The 57 long ones add over 5,700 bytes, so at 512,
// 1024 or 4096 bytes a page the table needs several leaves. The first three must stay in front:
// the leftover test takes just those to get a table of a single page.
std::vector<Row> SmallRows() {
    std::vector<Row> rows = {{"KEY_CURRENT_LEVEL", test::kPlayedLevel},
                             {"EndChestXp", 2.5f},
                             {"PLAYER_NAME", std::string("Ana")}};
    for (int i = 0; i < 57; ++i)
        rows.emplace_back(fmt::format("SKIN_SEEN_{:02}", i), std::string(100, 'k'));
    return rows;
}

// Pages count from 1, as in SQLite, so page 1 starts at byte 0 and page 2 of a 4096-byte layout at
// byte 4096. The size of the string stays the same, which keeps the later pages where they were.
std::string WithPageZeroed(std::string bytes, std::size_t pageSize, std::size_t page = 1) {
    bytes.replace((page - 1) * pageSize, pageSize, std::string(pageSize, '\0'));
    return bytes;
}

TEST(PrefsPageScan, ThePageSizeIsFoundWithoutTheFileHeader) {
    // 512 and 65536 are the smallest and largest page sizes SQLite allows. The header's two-byte
    // field cannot hold 65536, so SQLite stores 1 there, and a reader has to translate it.
    for (int pageSize : {512, 1024, 8192, 65536}) {
        for (bool headerKept : {true, false}) {
            SCOPED_TRACE(
                fmt::format("{} bytes, header {}", pageSize, headerKept ? "kept" : "zeroed"));
            TempFolder folder;
            const fs::path file = folder / "prefs.db";
            WriteRawSave(file, pageSize, SmallRows());
            std::string bytes = ReadBytes(file);
            if (!headerKept) bytes = WithPageZeroed(bytes, pageSize);
            const PageScan scan = ScanPrefsPages(bytes, "");
            EXPECT_TRUE(scan.found);
            EXPECT_EQ(scan.pageSize, static_cast<std::uint32_t>(pageSize));
            // Compared as vectors, so the rows must also come back in the order they were
            // inserted. Zeroing page 1 costs the table list but no row, hence a known loss of 0 in
            // both header cases.
            EXPECT_EQ(scan.rows, SmallRows());
            EXPECT_EQ(scan.lost, 0);
            EXPECT_TRUE(scan.lostCountKnown) << scan.damage;
        }
    }
}

// dbstat has a row for each page, but QueryNumber yields one number, so the pages are fetched one
// by one; the ORDER BY keeps the offsets steady between queries. SQLite has to be able to open the
// file, so this is called before any damage is done.
std::vector<long long> OverflowPages(const fs::path& file) {
    std::vector<long long> pages;
    const long long count = test::QueryNumber(
        file, "SELECT count(*) FROM dbstat WHERE name = 'prefs' AND pagetype = 'overflow'");
    for (long long i = 0; i < count; ++i) {
        pages.push_back(test::QueryNumber(
            file, fmt::format("SELECT pageno FROM dbstat WHERE name = 'prefs' AND pagetype = "
                              "'overflow' ORDER BY pageno LIMIT 1 OFFSET {}",
                              i)));
    }
    return pages;
}

// Writes the most significant byte first, the order SQLite uses for page numbers: page 5 becomes
// 00 00 00 05. The caller must leave four bytes from the given position.
void Put32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

// The long statistics text spans overflow pages; their chain is then broken.
TEST(PrefsPageScan, ARowWhoseOverflowChainBreaksIsLostAndTheScanEnds) {
    struct Break {
        const char* name;
        bool toItself;  // else past the end of the file
    };
    for (const Break& b : {Break{"each page points to itself", true},
                           Break{"each page points past the end", false}}) {
        SCOPED_TRACE(b.name);
        TempFolder folder;
        const fs::path file = folder / "prefs.db";
        const std::vector<Row> rows = test::PlayedRows();
        test::WritePlayedSave(file, rows);
        const std::vector<long long> overflow = OverflowPages(file);
        ASSERT_EQ(overflow.size(), 2u);  // what 9,000 bytes leave past the leaf: 2 pages of 4,092
        std::string bytes = ReadBytes(file);
        for (long long page : overflow) {
            // An overflow page opens with the number of the next one. If the first page names
            // itself, reading it twice would supply enough bytes for the whole text, but the wrong
            // ones, so reaching the full length is no proof of a good chain.
            Put32(bytes, (page - 1) * 4096,
                  b.toItself ? static_cast<std::uint32_t>(page) : 0x7fffffffu);
        }
        const PageScan scan = ScanPrefsPages(bytes, "");
        // Only the long text depends on the broken chain. The rows that share its leaf page are
        // still readable and must not go down with it.
        std::vector<Row> expected;
        for (const Row& row : rows) {
            if (row.first != "STATS_HISTORY") expected.push_back(row);
        }
        EXPECT_EQ(scan.rows, expected);
        EXPECT_EQ(scan.lost, 1);
        EXPECT_TRUE(scan.lostCountKnown);
    }
}

// A leftover copy of the level's page, as another tool's freed page would leave it, holding 99
// under a higher rowid: appended as a page outside the tree.
TEST(PrefsPageScan, TheVersionInTheTreeBeatsALeftoverUnlessItIsUnreadable) {
    struct Case {
        const char* name;
        bool firstPageZeroed;
        bool treeCopyDamaged;
        int level;
    };
    const Case cases[] = {
        {"the table list names the tree", false, false, test::kPlayedLevel},
        {"without it the tree is the page leading to most rows", true, false, test::kPlayedLevel},
        {"the tree's copy holds no usable value", false, true, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const fs::path file = folder / "prefs.db";
        const std::vector<Row> rows = SmallRows();
        // Three rows fit one leaf, so the table's root is also its only page and can be copied
        // whole.
        WriteRawSave(file, 4096, std::vector<Row>(rows.begin(), rows.begin() + 3));
        std::string bytes = ReadBytes(file);
        ASSERT_EQ(bytes.size(), 3u * 4096);  // the table list, the table, its key index
        // Page 2 is the table's page. The copy therefore repeats the other two rows as well, and
        // those duplicates must be neither returned twice nor counted as lost.
        std::string leftover = bytes.substr(4096, 4096);
        // A record stores its texts back to back: 17 bytes of key and 3 of kind put the one-byte
        // level at offset 20.
        const std::size_t cell = leftover.find("KEY_CURRENT_LEVELint");
        ASSERT_NE(cell, std::string::npos);
        ASSERT_EQ(leftover[cell + 20], static_cast<char>(test::kPlayedLevel));
        leftover[cell + 20] = 99;
        ASSERT_EQ(leftover[cell - 5], 1);  // the rowid, before the 4-byte record header
        // The rowid is a variable-length number, and 100 is below 128, so it still fits its one
        // byte and nothing shifts. Being higher than the original 1, it would win if the scan
        // simply preferred the newest rowid.
        leftover[cell - 5] = 100;
        // The leftover was cut out before this change, so its own kind still reads "int" and it
        // can supply the 99.
        if (c.treeCopyDamaged) bytes[4096 + cell + 19] = 'X';  // kind "inX"
        if (c.firstPageZeroed) bytes = WithPageZeroed(bytes, 4096);
        // Becomes page 4, to which no page of the tree points.
        bytes += leftover;

        const PageScan scan = ScanPrefsPages(bytes, "");
        const RowMap expected = {{"EndChestXp", 2.5f},
                                 {"PLAYER_NAME", std::string("Ana")},
                                 {"KEY_CURRENT_LEVEL", c.level}};
        // The level's rowid differs between the cases, so the rows are compared as a map, without
        // regard to their order.
        EXPECT_EQ(RowMap(scan.rows.begin(), scan.rows.end()), expected);
        EXPECT_EQ(scan.lost, 0);
        EXPECT_TRUE(scan.lostCountKnown);
    }
}

TEST(PrefsPageScan, RowsHoldingNoUsableValueAreCountedLost) {
    TempFolder folder;
    const fs::path file = folder / "prefs.db";
    const std::vector<Row> rows = SmallRows();
    WriteRawSave(file, 1024, rows,
                 "PRAGMA ignore_check_constraints=ON; "
                 "INSERT INTO prefs VALUES ('KEY_TOTAL_GEMS', 'int', 'abc');"
                 "INSERT INTO prefs VALUES ('LATEST_SKIN_INDEX', 'int', 1099511627776);"
                 "INSERT INTO prefs VALUES ('SHOW_UNLOCKED_SKN', 'flag', 1);");
    const PageScan scan = ScanPrefsPages(WithPageZeroed(ReadBytes(file), 1024), "");
    EXPECT_EQ(scan.rows, rows);
    EXPECT_EQ(scan.lost, 3);
    EXPECT_TRUE(scan.lostCountKnown);
}

TEST(PrefsPageScan, BytesThatHoldNoPrefsTableGiveNothing) {
    TempFolder folder;
    const fs::path other = folder / "other.db";
    {
        // Rows of the same shape in a sound file whose table list names no prefs table.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE scores(name TEXT, kind TEXT, points);"
                               "INSERT INTO scores VALUES ('KEY_CURRENT_LEVEL', 'int', 9);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    // 0x0d is the byte with which SQLite marks a table leaf, so the third input looks like the
    // start of a leaf wherever a page is assumed to begin.
    const std::string inputs[] = {"", std::string(4096, '\0'), std::string(9000, '\x0d'),
                                  ReadBytes(other)};
    for (const std::string& bytes : inputs) {
        SCOPED_TRACE(bytes.size());
        // The same bytes serve as file and as log, so both readers have to cope with each input.
        const PageScan scan = ScanPrefsPages(bytes, bytes);
        EXPECT_FALSE(scan.found);
        EXPECT_TRUE(scan.rows.empty());
        EXPECT_EQ(scan.lost, 0);
    }
}

// The level was 37 in the file and 38 in a frame of the log.
struct LoggedSave {
    std::string file;
    std::string wal;
};

LoggedSave WriteLoggedSave(const TempFolder& folder) {
    const fs::path file = folder / "prefs.db";
    LoggedSave save;
    auto store = PrefsStore::OpenFile(file);
    for (const Row& row : SmallRows())
        test::WriteRow(*store, row);
    // Puts 37 into the file itself, so the next write is the only thing left in the log.
    store->Checkpoint();
    store->SetInt("KEY_CURRENT_LEVEL", 38);
    // Both files are read while the store is open: when the last connection closes, SQLite moves
    // the log into the file and the 38 would no longer be in a log alone.
    save.file = WithPageZeroed(ReadBytes(file), 4096);
    save.wal = ReadBytes(file.string() + "-wal");
    return save;
}

TEST(PrefsPageScan, TheLogIsReadAsSQLiteWouldApplyIt) {
    struct Case {
        const char* name;
        void (*damage)(std::string& wal);
        int level;
    };
    // The log is a 32-byte header, then a 24-byte frame header, then the page. Byte 24 thus lies
    // in the log header's checksum, 32 + 8 in the frame's salt and 32 + 24 + 4000 inside the page.
    // A frame that fails its salt, checksum or length is ignored, which brings back the file's
    // level.
    const Case cases[] = {
        {"an intact log", [](std::string&) {}, 38},
        // Without its header the frames are still taken by their salt.
        {"the header's checksum wrong", [](std::string& wal) { wal[24] ^= 0x5a; }, 38},
        {"the frame's page changed after it was written",
         [](std::string& wal) { wal[32 + 24 + 4000] ^= 0x01; }, test::kPlayedLevel},
        {"a frame of the log before it restarted", [](std::string& wal) { wal[32 + 8] ^= 0x01; },
         test::kPlayedLevel},
        {"a frame cut short", [](std::string& wal) { wal.resize(wal.size() - 1); },
         test::kPlayedLevel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        LoggedSave save = WriteLoggedSave(folder);
        ASSERT_EQ(save.wal.size(), 32u + 24 + 4096);  // one frame: the level's page
        c.damage(save.wal);
        const PageScan scan = ScanPrefsPages(save.file, save.wal);
        RowMap rows(scan.rows.begin(), scan.rows.end());
        // The size is checked first because the lookups below would insert a default value for a
        // missing key.
        EXPECT_EQ(rows.size(), SmallRows().size());
        EXPECT_EQ(rows["KEY_CURRENT_LEVEL"], PrefsValue(c.level));
        EXPECT_EQ(rows["PLAYER_NAME"], PrefsValue(std::string("Ana")));
        EXPECT_EQ(scan.lost, 0);
    }
}

// Cut anywhere, the bytes give a subset of the rows, each with its own value.
TEST(PrefsPageScan, EveryCutOfTheFileOrItsLogGivesOnlyTrueRows) {
    TempFolder folder;
    const LoggedSave save = WriteLoggedSave(folder);
    const std::vector<Row> rows = SmallRows();
    const RowMap truth(rows.begin(), rows.end());
    // An ASSERT inside leaves only this lambda, so the remaining cuts are still tried.
    const auto check = [&](std::string_view file, std::string_view wal) {
        const PageScan scan = ScanPrefsPages(file, wal);
        std::set<std::string> keys;
        for (const auto& [key, value] : scan.rows) {
            EXPECT_TRUE(keys.insert(key).second) << key << " twice";
            const auto it = truth.find(key);
            ASSERT_NE(it, truth.end()) << key;
            // The file's 37 when the log's frame is cut off, else the log's 38.
            if (value != it->second) {
                // The level's newer value is the one difference allowed; comparing whole rows
                // makes a failure print both key and value.
                EXPECT_EQ(Row(key, value), Row("KEY_CURRENT_LEVEL", 38));
            }
        }
    };
    // 61 shares no factor with the page size, so successive cuts fall at different offsets within
    // the pages.
    for (std::size_t size = 0; size <= save.file.size(); size += 61)
        check(std::string_view(save.file).substr(0, size), "");
    for (std::size_t size = 0; size <= save.wal.size(); size += 61)
        check(save.file, std::string_view(save.wal).substr(0, size));
}

}  // namespace
}  // namespace pp
