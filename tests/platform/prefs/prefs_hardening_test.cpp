// The save under the faults a player meets: values another tool or a bad disk left behind,
// another writer on the same file, damage that leaves rows readable, a file that cannot be
// written, a commit refused as busy.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <csignal>
#include <string>
#include <vector>

#include "platform/prefs/PrefsDatabase.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/PrefsTestSupport.h"
#include "platform/scene/Log.h"

namespace pp {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// A plain SQLite connection, as another program (or a second copy of the game) would hold.
class Other {
  public:
    explicit Other(const fs::path& file) { sqlite3_open(file.c_str(), &db_); }
    ~Other() { sqlite3_close(db_); }
    void Exec(const std::string& sql) {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
            << sql << ": " << (error ? error : "");
        sqlite3_free(error);
    }
    std::string One(const std::string& sql) {
        std::string out;
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW && sqlite3_column_text(s, 0) != nullptr) {
            out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        }
        sqlite3_finalize(s);
        return out;
    }

  private:
    sqlite3* db_ = nullptr;
};

void CreateSave(const fs::path& file, const std::string& rows) {
    Other db(file);
    db.Exec(std::string(kPrefsTableSql) + ";" + rows);
}

int Count(const ScopedLogCapture& log, LogLevel level) {
    int n = 0;
    for (const LogEntry& entry : log.entries())
        n += entry.level == level ? 1 : 0;
    return n;
}

std::unique_ptr<PrefsStore> Open(const fs::path& file, bool owned, int busyTimeoutMs = 20) {
    PrefsFileOptions options;
    options.exclusive = owned;
    options.busyTimeoutMs = busyTimeoutMs;
    return OpenPrefsFile(file, options).store;
}

struct UnusableValue {
    const char* name;
    const char* kind;
    const char* sqlValue;
};

// Each reads as the caller's default, with one warning however often it is read.
const UnusableValue kUnusableValues[] = {
    {"int past 32 bits", "int", "4294967299"},
    {"int64 max", "int", "9223372036854775807"},
    {"one past int max", "int", "2147483648"},
    {"one below int min", "int", "-2147483649"},
    {"text under int", "int", "'abc'"},
    {"real under int", "int", "2.5"},
    {"blob under int", "int", "x'0102'"},
    {"text under float", "float", "'fast'"},
    {"float past the float range", "float", "1e300"},
    {"int under string", "string", "7"},
};

TEST(PrefsValues, UnusableStoredValuesReadAsTheDefaultWithOneWarning) {
    for (bool owned : {false, true}) {
        for (const UnusableValue& c : kUnusableValues) {
            SCOPED_TRACE(std::string(c.name) + (owned ? " (owned)" : ""));
            TempFolder folder;
            const fs::path file = folder / "prefs.db";
            // The kind check stays on for other writers: turn it off to plant the odd kind.
            CreateSave(file, fmt::format("PRAGMA ignore_check_constraints=ON; INSERT INTO prefs "
                                         "VALUES ('KEY_CURRENT_LEVEL', '{}', {});",
                                         c.kind, c.sqlValue));
            ScopedLogCapture log;
            auto store = Open(file, owned);
            const std::string kind = c.kind;
            for (int read = 0; read < 3; ++read) {
                if (kind == "int") {
                    EXPECT_EQ(store->GetInt("KEY_CURRENT_LEVEL", 17), 17);
                } else if (kind == "float") {
                    EXPECT_EQ(store->GetFloat("KEY_CURRENT_LEVEL", 1.5f), 1.5f);
                } else {
                    EXPECT_EQ(store->GetString("KEY_CURRENT_LEVEL", "dflt"), "dflt");
                }
            }
            EXPECT_EQ(Count(log, LogLevel::Warning), 1);
            EXPECT_TRUE(log.Contains(LogLevel::Warning, "KEY_CURRENT_LEVEL"));
        }
    }
}

TEST(PrefsValues, IntegersStoredAsRealsAreFloats) {
    TempFolder folder;
    const fs::path file = folder / "prefs.db";
    CreateSave(file, "INSERT INTO prefs VALUES ('EndChestXp', 'float', 2);");
    EXPECT_EQ(Open(file, true)->GetFloat("EndChestXp"), 2.0f);
}

// The case of two copies of the game: this one read 120 gems, its write-back was refused while
// another writer held the file, and that writer then committed 500.
TEST(PrefsConcurrency, AQueuedWriteNeverOverwritesAValueChangedInTheFile) {
    for (bool owned : {false, true}) {
        SCOPED_TRACE(owned ? "owned" : "shared");
        TempFolder folder;
        const fs::path file = folder / "prefs.db";
        auto store = Open(file, owned);
        store->SetInt("KEY_TOTAL_GEMS", 120);
        store->SetInt("KEY_CURRENT_LEVEL", 4);
        ASSERT_EQ(store->GetInt("KEY_TOTAL_GEMS"), 120);

        ScopedLogCapture log;
        {
            Other other(file);
            other.Exec("BEGIN IMMEDIATE");
            store->SetInt("KEY_TOTAL_GEMS", 120);  // refused as busy, queued
            store->SetInt("KEY_CURRENT_LEVEL", 5);
            EXPECT_EQ(store->PendingWrites(), 2u);
            other.Exec("UPDATE prefs SET value = 500 WHERE key = 'KEY_TOTAL_GEMS'; COMMIT");
        }
        store->SetString("PLAYER_NAME", "Ana");  // the retry
        EXPECT_EQ(store->PendingWrites(), 0u);
        EXPECT_EQ(store->GetInt("KEY_TOTAL_GEMS"), 500);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "KEY_TOTAL_GEMS"));
        store.reset();
        auto reopened = Open(file, owned);
        EXPECT_EQ(reopened->GetInt("KEY_TOTAL_GEMS"), 500);
        EXPECT_EQ(reopened->GetInt("KEY_CURRENT_LEVEL"), 5);  // unchanged by the other: ours
        EXPECT_EQ(reopened->GetString("PLAYER_NAME"), "Ana");
    }
}

TEST(PrefsConcurrency, AWriterHoldingTheFileBrieflyIsWaitedFor) {
    TempFolder folder;
    const fs::path file = folder / "prefs.db";
    auto store = Open(file, false, /*busyTimeoutMs=*/3000);
    store->SetInt("KEY_TOTAL_GEMS", 1);
    Other other(file);
    other.Exec("BEGIN IMMEDIATE");
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.Exec("COMMIT");
    });
    store->SetInt("KEY_TOTAL_GEMS", 2);
    release.join();
    EXPECT_EQ(store->PendingWrites(), 0u);
    EXPECT_EQ(other.One("SELECT value FROM prefs WHERE key = 'KEY_TOTAL_GEMS'"), "2");
}

// Journal mode DELETE: a reader's shared lock makes COMMIT fail as busy. The failed transaction
// must be rolled back, or every later write would fail inside it.
TEST(PrefsConcurrency, ACommitRefusedAsBusyIsRolledBackAndRetried) {
    TempFolder folder;
    const fs::path file = folder / "prefs.db";
    PrefsFileOptions options;
    options.writeAheadLog = false;
    options.busyTimeoutMs = 20;
    auto store = OpenPrefsFile(file, options).store;
    store->SetInt("KEY_TOTAL_GEMS", 1);
    {
        Other reader(file);
        reader.Exec("BEGIN");
        EXPECT_EQ(reader.One("SELECT value FROM prefs WHERE key = 'KEY_TOTAL_GEMS'"), "1");
        store->SetInt("KEY_TOTAL_GEMS", 2);
        store->SetInt("KEY_CURRENT_LEVEL", 3);  // a second failure, inside FlushPending's COMMIT
        EXPECT_EQ(store->PendingWrites(), 2u);
        reader.Exec("COMMIT");
    }
    store->SetString("PLAYER_NAME", "Ana");
    EXPECT_EQ(store->PendingWrites(), 0u);
    store.reset();
    auto reopened = OpenPrefsFile(file, options).store;
    EXPECT_EQ(reopened->GetInt("KEY_TOTAL_GEMS"), 2);
    EXPECT_EQ(reopened->GetInt("KEY_CURRENT_LEVEL"), 3);
    EXPECT_EQ(reopened->GetString("PLAYER_NAME"), "Ana");
}

TEST(PrefsDatabaseSetup, SynchronousIsNormalWithTheLogAndFullWithout) {
    for (bool wal : {true, false}) {
        SCOPED_TRACE(wal ? "write-ahead log" : "rollback journal");
        TempFolder folder;
        PrefsFileOptions options;
        options.writeAheadLog = wal;
        PrefsOpenResult opened = OpenPrefsDatabase(folder / "prefs.db", options);
        ASSERT_EQ(opened.status, PrefsOpenStatus::Ok) << opened.reason;
        sqlite3_stmt* s = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(opened.db, "PRAGMA synchronous", -1, &s, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(s, 0), wal ? 1 : 2);
        sqlite3_finalize(s);
        sqlite3_close(opened.db);
    }
}

fs::path DamagedCopy(const TempFolder& folder) {
    for (const std::string& name : folder.Names())
        if (name.rfind("prefs.db.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos)
            return folder / name;
    return {};
}

const char* kSomeProgress =
    "INSERT INTO prefs VALUES ('KEY_CURRENT_LEVEL', 'int', 42);"
    "INSERT INTO prefs VALUES ('KEY_TOTAL_GEMS', 'int', 1234);"
    "INSERT INTO prefs VALUES ('PLAYER_NAME', 'string', 'Ana');"
    "INSERT INTO prefs VALUES ('EndChestXp', 'float', 2.5);";

void ExpectSomeProgress(PrefsStore& store) {
    EXPECT_EQ(store.GetInt("KEY_CURRENT_LEVEL"), 42);
    EXPECT_EQ(store.GetInt("KEY_TOTAL_GEMS"), 1234);
    EXPECT_EQ(store.GetString("PLAYER_NAME"), "Ana");
    EXPECT_EQ(store.GetFloat("EndChestXp"), 2.5f);
}

// A file that opens but fails the integrity check is damaged, not merely unusable: it goes aside
// and a fresh store that can be written takes its place, with the rows that still read.
TEST(PrefsSalvage, DamageThatStillOpensIsSetAsideAndTheRowsCopied) {
    struct Damage {
        const char* name;
        void (*make)(const fs::path&);
    };
    const Damage damages[] = {
        {"one row no longer matches its index",
         [](const fs::path& f) {
             CreateSave(f, kSomeProgress);
             std::string bytes = ReadBytes(f);
             const auto at = bytes.find("PLAYER_NAME");  // the table's copy comes first
             ASSERT_NE(at, std::string::npos);
             bytes[at] = 'Q';
             WriteBytes(f, bytes);
         }},
        {"the index page cut off at 9000 bytes",
         [](const fs::path& f) {
             CreateSave(f, kSomeProgress);
             WriteBytes(f, ReadBytes(f).substr(0, 9000));
         }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        TempFolder folder;
        const fs::path file = folder / "prefs.db";
        d.make(file);
        ScopedLogCapture log;
        PrefsFileOpening opening = OpenPrefsFile(file);
        ASSERT_TRUE(opening.saving) << opening.notSavingReason;
        const fs::path aside = DamagedCopy(folder);
        ASSERT_FALSE(aside.empty());
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Copied"));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, aside.string()));
        EXPECT_EQ(opening.store->GetInt("KEY_CURRENT_LEVEL"), 42);
        opening.store->SetInt("KEY_TOTAL_GEMS", 1300);
        opening.store.reset();
        auto reopened = PrefsStore::OpenFile(file);
        EXPECT_EQ(reopened->GetInt("KEY_CURRENT_LEVEL"), 42);
        EXPECT_EQ(reopened->GetInt("KEY_TOTAL_GEMS"), 1300);
        EXPECT_EQ(reopened->GetFloat("EndChestXp"), 2.5f);
    }
}

TEST(PrefsSalvage, TheIndexPageCutOffLosesNoRow) {
    TempFolder folder;
    const fs::path file = folder / "prefs.db";
    CreateSave(file, kSomeProgress);
    WriteBytes(file, ReadBytes(file).substr(0, 9000));
    ScopedLogCapture log;
    auto store = PrefsStore::OpenFile(file);
    ExpectSomeProgress(*store);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Copied 4 values"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "0 were lost"));
}

// A file size limit (or a full disk) at start: the save is intact but cannot be written.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }

  private:
    rlimit saved_{};
};

TEST(PrefsNotSaving, AFileThatCannotBeWrittenIsPlayedFromWithoutSaving) {
    TempFolder folder;
    const fs::path file = folder / "prefs.db";
    {
        auto store = PrefsStore::OpenFile(file);
        store->SetInt("KEY_CURRENT_LEVEL", 42);
        store->SetInt("KEY_TOTAL_GEMS", 1234);
        store->SetString("PLAYER_NAME", "Ana");
        store->SetFloat("EndChestXp", 2.5f);
    }
    const std::string before = ReadBytes(file);
    ScopedLogCapture log;
    {
        FileSizeLimit limit(1024);
        PrefsFileOpening opening = OpenPrefsFile(file);
        EXPECT_FALSE(opening.saving);
        EXPECT_FALSE(opening.notSavingReason.empty());
        ExpectSomeProgress(*opening.store);
        opening.store->SetInt("KEY_CURRENT_LEVEL", 43);  // kept for this run only
        EXPECT_EQ(opening.store->GetInt("KEY_CURRENT_LEVEL"), 43);
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "will not be saved"));
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_EQ(PrefsStore::OpenFile(file)->GetInt("KEY_CURRENT_LEVEL"), 42);
}

TEST(PrefsNotSaving, AReadOnlyFolderIsPlayedFromWithoutSaving) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    TempFolder folder;
    const fs::path dir = folder / "data";
    const fs::path file = dir / "prefs.db";
    {
        auto store = PrefsStore::OpenFile(file);
        store->SetInt("KEY_CURRENT_LEVEL", 42);
    }
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    PrefsFileOpening opening = OpenPrefsFile(file);
    EXPECT_FALSE(opening.saving);
    EXPECT_EQ(opening.store->GetInt("KEY_CURRENT_LEVEL"), 42);
    opening.store.reset();
    fs::permissions(dir, fs::perms::owner_all);
}

// A log whose header was damaged is dropped by SQLite with its commits: the open says so.
TEST(PrefsWal, ALogThatWasNotAppliedIsReported) {
    TempFolder folder;
    const fs::path file = folder / "prefs.db";
    const fs::path copy = folder / "copy.db";
    {
        auto store = PrefsStore::OpenFile(file);
        store->SetInt("KEY_CURRENT_LEVEL", 1);
        store->Checkpoint();
        store->SetInt("KEY_CURRENT_LEVEL", 2);  // stays in the log
        // Copy the file and its log while the log is live, as a crash would leave them.
        fs::copy_file(file, copy);
        fs::copy_file(file.string() + "-wal", copy.string() + "-wal");
    }
    std::string wal = ReadBytes(copy.string() + "-wal");
    ASSERT_GT(wal.size(), 32u);
    wal[20] ^= 0x5a;  // the header's checksum no longer matches
    WriteBytes(copy.string() + "-wal", wal);
    ScopedLogCapture log;
    auto store = PrefsStore::OpenFile(copy);
    EXPECT_EQ(store->GetInt("KEY_CURRENT_LEVEL"), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "was not applied"));

    // An intact log is applied and says nothing.
    fs::copy_file(file, folder / "intact.db");
    ScopedLogCapture quiet;
    EXPECT_EQ(PrefsStore::OpenFile(folder / "intact.db")->GetInt("KEY_CURRENT_LEVEL"), 2);
    EXPECT_EQ(Count(quiet, LogLevel::Warning), 0);
}

}  // namespace
}  // namespace pp
