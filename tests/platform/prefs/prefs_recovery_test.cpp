/*
 * Opens damaged files, an unusable folder and a locked database through the store, then checks the
 * values, the bytes on disk and the log entries. The recovery tests write a bad file, open it, and
 * find the original again by its dated name to compare it byte for byte. The write-failure tests
 * hold a lock on the file so that writes fail, and release it to see whether the held values land.
 * A log capture has to exist before the step whose report is checked, and a store is closed before
 * its file is opened again, so that the second one reads from disk.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cctype>
#include <ctime>
#include <functional>
#include <string>

#include "platform/prefs/DamagedFile.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/PrefsTestSupport.h"
#include "platform/scene/Log.h"

namespace pp {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;
using test::WriteLock;

// Works on the file without the store, to build databases the store itself would not write. The
// connection is closed on return, so a caller can read or cut the bytes straight away.
void RawExec(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// "prefs.db.damaged-YYYYMMDD-HHMMSS", nothing more.
bool IsDamagedName(const std::string& name) {
    const std::string prefix = "prefs.db.damaged-";
    const std::string digits = "dddddddd-dddddd";
    // Equal length keeps the indexing below in range and also rejects names with an ending such as
    // "-wal", so only the main file matches: 17 characters of prefix and 15 of pattern make 32.
    if (name.size() != prefix.size() + digits.size() || name.rfind(prefix, 0) != 0) return false;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const char c = name[prefix.size() + i];
        // std::isdigit is undefined for negative values, which a plain char may hold, hence the
        // cast.
        if (digits[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(c)) : c != '-')
            return false;
    }
    return true;
}

// The one error entry that names both files, or null.
const LogEntry* ErrorNaming(const ScopedLogCapture& log, const fs::path& a, const fs::path& b) {
    for (const LogEntry& entry : log.entries()) {
        if (entry.level == LogLevel::Error && entry.message.find(a.string()) != std::string::npos &&
            entry.message.find(b.string()) != std::string::npos) {
            return &entry;
        }
    }
    return nullptr;
}

// The function receives a path where nothing exists yet and must leave a file there.
struct DamageCase {
    const char* name;
    std::function<void(const fs::path&)> make;
};

// The cases go from bytes that are no database at all to sound databases with the wrong contents.
// SQLite opens the last three without complaint, so they can be told apart only by looking at what
// "prefs" is.
const DamageCase kDamageCases[] = {
    {"text",
     [](const fs::path& f) { WriteBytes(f, "these are not the prefs you are looking for\n"); }},
    {"binary",
     [](const fs::path& f) {
         // The length is given because the text begins with a zero byte, at which the string would
         // otherwise end, leaving it empty.
         WriteBytes(f, std::string("\x00\x01\xff\xfe garbage", 12) + std::string(5000, '\x7f'));
     }},
    {"header only",
     [](const fs::path& f) {
         // 16 bytes of correct signature and 84 of filler make exactly the 100 bytes of SQLite's
         // file header, with no page behind it.
         WriteBytes(f, std::string("SQLite format 3\0", 16) + std::string(84, '\xee'));
     }},
    {"truncated database",
     [](const fs::path& f) {
         // 400 values of 100 bytes fill many pages, so the half that is kept refers to pages that
         // are gone. None of the keys is KEY_TOTAL_GEMS, so the test's check for its absence holds
         // even if some rows are brought back.
         std::string sql =
             "BEGIN; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK "
             "(kind IN ('int','float','string')), value NOT NULL);";
         for (int i = 0; i < 400; ++i)
             sql += fmt::format("INSERT INTO prefs VALUES ('key{}', 'string', '{}');", i,
                                std::string(100, 'v'));
         RawExec(f, sql + "COMMIT;");
         const std::string bytes = ReadBytes(f);
         WriteBytes(f, bytes.substr(0, bytes.size() / 2));
     }},
    {"another program's database",
     [](const fs::path& f) {
         RawExec(
             f,
             "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1);");
     }},
    {"prefs table of another shape",
     [](const fs::path& f) {
         // This table does hold KEY_TOTAL_GEMS, but with no kind column; the 5 must not turn up in
         // the fresh store.
         RawExec(f,
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY, value); INSERT INTO prefs VALUES "
                 "('KEY_TOTAL_GEMS', 5);");
     }},
    {"prefs is a view",
     [](const fs::path& f) {
         // The name exists but belongs to a view, so finding "prefs" by name is not enough.
         RawExec(f, "CREATE TABLE t(x); CREATE VIEW prefs AS SELECT x FROM t;");
     }},
};

TEST(PrefsRecovery, ADamagedFileIsKeptAsideAndAFreshStoreStarts) {
    for (const DamageCase& c : kDamageCases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const fs::path file = folder / "prefs.db";
        c.make(file);
        // Read before the store touches the file, as the reference for both later comparisons.
        const std::string original = ReadBytes(file);

        ScopedLogCapture log;
        auto store = PrefsStore::OpenFile(file);
        ASSERT_NE(store, nullptr);
        EXPECT_FALSE(store->HasKey("KEY_TOTAL_GEMS"));
        store->SetInt("KEY_TOTAL_GEMS", 40);

        fs::path aside;
        for (const std::string& name : folder.Names()) {
            if (IsDamagedName(name)) aside = folder / name;
        }
        ASSERT_FALSE(aside.empty()) << "no file set aside";
        EXPECT_EQ(ReadBytes(aside), original) << "the damaged file changed";
        EXPECT_NE(ErrorNaming(log, file, aside), nullptr) << "no error names both files";

        // Closed first, so the 40 has to come from the fresh file; the copy is then compared again
        // after two stores have run beside it.
        store.reset();
        EXPECT_EQ(PrefsStore::OpenFile(file)->GetInt("KEY_TOTAL_GEMS"), 40);
        EXPECT_EQ(ReadBytes(aside), original);
    }
}

TEST(PrefsRecovery, ItsLogFilesMoveAsideWithIt) {
    TempFolder folder;
    const fs::path file = folder / "prefs.db";
    WriteBytes(file, "garbage");
    WriteBytes(folder / "prefs.db-wal", "old log");
    WriteBytes(folder / "prefs.db-shm", "old index");
    ScopedLogCapture log;
    auto store = PrefsStore::OpenFile(file);
    // Had the old log stayed behind, it would bear the very name SQLite uses for the fresh file's
    // log.
    store->SetInt("x", 1);
    fs::path aside;
    for (const std::string& name : folder.Names()) {
        if (IsDamagedName(name)) aside = folder / name;
    }
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(ReadBytes(aside.string() + "-wal"), "old log");
    EXPECT_TRUE(fs::exists(aside.string() + "-shm"));  // an index SQLite may rebuild
    EXPECT_EQ(store->GetInt("x"), 1);
}

TEST(PrefsRecovery, DamagedNamesNeverReuseAnExistingFile) {
    TempFolder folder;
    const fs::path file = folder / "prefs.db";
    // std::tm counts years from 1900 and months from 0, so month 2 is March and the name gets
    // 20240305.
    std::tm when{};
    when.tm_year = 2024 - 1900;
    when.tm_mon = 2;
    when.tm_mday = 5;
    when.tm_hour = 7;
    when.tm_min = 8;
    when.tm_sec = 9;
    const std::string base = (folder / "prefs.db.damaged-20240305-070809").string();
    EXPECT_EQ(DamagedFileName(file, when).string(), base);
    WriteBytes(base, "first");
    // Choosing a name creates nothing; the suffix appears only because the file was written in
    // between.
    EXPECT_EQ(DamagedFileName(file, when).string(), base + "-1");
    WriteBytes(base + "-1-wal", "a log alone still takes the name");
    EXPECT_EQ(DamagedFileName(file, when).string(), base + "-2");

    WriteBytes(file, "second damaged save");
    std::string error;
    // The plain name is taken by a file and "-1" by a log alone, so the move ends at "-2".
    EXPECT_EQ(SetAsideDamagedFile(file, when, error).string(), base + "-2");
    EXPECT_EQ(ReadBytes(base), "first");
    EXPECT_EQ(ReadBytes(base + "-2"), "second damaged save");
    EXPECT_FALSE(fs::exists(file));
}

TEST(PrefsRecovery, AFolderThatCannotHoldTheFileFallsBackToMemory) {
    TempFolder folder;
    // A plain file in the folder's place makes creating the folder fail whatever rights the test
    // runs with.
    WriteBytes(folder / "not-a-folder", "a file where the data folder should be");
    const fs::path file = folder.path() / "not-a-folder" / "prefs.db";
    ScopedLogCapture log;
    auto store = PrefsStore::OpenFile(file);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, file.string()));
    store->SetString("PLAYER_NAME", "Ana");
    EXPECT_EQ(store->GetString("PLAYER_NAME"), "Ana");
    EXPECT_EQ(ReadBytes(folder / "not-a-folder"), "a file where the data folder should be");
}

// A held lock is the point of these tests: waiting the game's seconds for it only slows them.
std::unique_ptr<PrefsStore> OpenImpatient(const fs::path& file) {
    PrefsFileOptions options;
    // The test below makes 32 writes under a lock, and each may wait this long.
    options.busyTimeoutMs = 20;
    return OpenPrefsFile(file, options).store;
}

int Errors(const ScopedLogCapture& log) {
    int n = 0;
    for (const LogEntry& entry : log.entries())
        n += entry.level == LogLevel::Error ? 1 : 0;
    return n;
}

TEST(PrefsWriteFailure, FailedWritesStayVisibleAreReportedOnceAndSavedLater) {
    TempFolder folder;
    const fs::path file = folder / "prefs.db";
    auto store = OpenImpatient(file);
    store->SetInt("KEY_TOTAL_GEMS", 10);

    ScopedLogCapture log;
    // Taken after the 10 was saved, so the file holds an older value than the ones that follow.
    WriteLock lock(file);
    ASSERT_TRUE(lock.held());
    for (int gems = 11; gems <= 40; ++gems)
        store->SetInt("KEY_TOTAL_GEMS", gems);
    store->SetString("PLAYER_NAME", "Ana");
    store->SetFloat("EndChestXp", 1.5f);
    EXPECT_EQ(Errors(log), 1) << "one error per run of failures, not per write";
    EXPECT_TRUE(log.Contains(LogLevel::Error, file.string()));
    // Held values are counted by key: 30 writes of the gems leave one entry, and the name and the
    // float make three.
    EXPECT_EQ(store->PendingWrites(), 3u);
    EXPECT_EQ(store->GetInt("KEY_TOTAL_GEMS"), 40);
    EXPECT_EQ(store->GetString("PLAYER_NAME"), "Ana");
    // Held values keep their kind, so asking for the name as an int gives the default.
    EXPECT_EQ(store->GetInt("PLAYER_NAME", -1), -1);
    EXPECT_TRUE(store->HasKey("EndChestXp"));
    store->Checkpoint();  // must not throw away what is pending
    EXPECT_EQ(store->PendingWrites(), 3u);

    lock.Release();
    // One successful write takes the three held values along with its own, hence the 4 in the log
    // entry.
    store->SetInt("KEY_CURRENT_LEVEL", 3);
    EXPECT_EQ(store->PendingWrites(), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Saved 4 preference values"));

    // A new run of failures is reported again.
    WriteLock again(file);
    store->SetInt("KEY_CURRENT_LEVEL", 4);
    EXPECT_EQ(Errors(log), 2);
    again.Release();
    // With no further write, the checkpoint alone has to land the held value.
    store->Checkpoint();
    EXPECT_EQ(store->PendingWrites(), 0u);

    store.reset();
    auto reopened = PrefsStore::OpenFile(file);
    EXPECT_EQ(reopened->GetInt("KEY_TOTAL_GEMS"), 40);
    EXPECT_EQ(reopened->GetString("PLAYER_NAME"), "Ana");
    EXPECT_EQ(reopened->GetFloat("EndChestXp"), 1.5f);
    EXPECT_EQ(reopened->GetInt("KEY_CURRENT_LEVEL"), 4);
}

TEST(PrefsWriteFailure, ValuesStillUnsavedAtCloseAreReportedLost) {
    TempFolder folder;
    const fs::path file = folder / "prefs.db";
    auto store = OpenImpatient(file);
    store->SetInt("KEY_TOTAL_GEMS", 10);
    WriteLock lock(file);
    ScopedLogCapture log;
    store->SetInt("KEY_TOTAL_GEMS", 11);
    // The lock is still held here, so the last attempt at closing fails too; releasing it earlier
    // would let the 11 through.
    store.reset();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "1 preference values could not be saved"));
    lock.Release();
    EXPECT_EQ(PrefsStore::OpenFile(file)->GetInt("KEY_TOTAL_GEMS"), 10);
}

}  // namespace
}  // namespace pp
