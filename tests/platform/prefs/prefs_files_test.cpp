// The save under names that hold something else: a named pipe, a link or a folder where the save
// or one of SQLite's files beside it should be. The game must not wait on it, write through it or
// move it: it says what is in the way and plays from memory. And a save the system will only open
// read-only is played from without saving, whoever runs the game.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/PrefsTestSupport.h"
#include "platform/scene/Log.h"
#include "support/Watchdog.h"

namespace pp {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

std::vector<std::string> SortedNames(const TempFolder& folder) {
    std::vector<std::string> names = folder.Names();
    std::sort(names.begin(), names.end());
    return names;
}

void SaveSomeProgress(const fs::path& file) {
    auto store = PrefsStore::OpenFile(file);
    store->SetInt("KEY_CURRENT_LEVEL", 42);
    store->SetString("PLAYER_NAME", "Ana");
}

enum class Plant { Pipe, LinkToASave, LinkToNothing, Folder };

struct InTheWay {
    const char* name;  // the save's own name, or a companion beside it
    Plant plant;
    const char* kind;  // as the reason words it
    bool saveBeside;   // a sound save is there too, and its values are played on
};

const InTheWay kInTheWay[] = {
    {"prefs.db", Plant::Pipe, "a named pipe", false},
    {"prefs.db-wal", Plant::Pipe, "a named pipe", true},
    {"prefs.db-shm", Plant::Pipe, "a named pipe", true},
    {"prefs.db-journal", Plant::Pipe, "a named pipe", true},
    {"prefs.db", Plant::LinkToASave, "a symbolic link", false},
    {"prefs.db", Plant::LinkToNothing, "a symbolic link", false},
    {"prefs.db-wal", Plant::LinkToNothing, "a symbolic link", true},
    {"prefs.db", Plant::Folder, "a folder", false},
};

TEST(PrefsFilesInTheWay, AreNamedAndLeftAloneAndTheGamePlaysFromMemory) {
    for (const InTheWay& c : kInTheWay) {
        SCOPED_TRACE(std::string(c.name) + " is " + c.kind);
        TempFolder folder;
        const fs::path file = folder / "prefs.db";
        const fs::path at = folder / c.name;
        // A save somewhere else that a planted link could lead the game into.
        const fs::path elsewhere = folder / "elsewhere.db";
        SaveSomeProgress(elsewhere);
        const std::string elsewhereBytes = ReadBytes(elsewhere);
        if (c.saveBeside) SaveSomeProgress(file);
        switch (c.plant) {
            case Plant::Pipe:
                ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0);
                break;
            case Plant::LinkToASave:
                fs::create_symlink(elsewhere, at);
                break;
            case Plant::LinkToNothing:
                fs::create_symlink(folder / "new.db", at);
                break;
            case Plant::Folder:
                fs::create_directory(at);
                break;
        }
        const std::vector<std::string> before = SortedNames(folder);
        const std::string saveBytes = c.saveBeside ? ReadBytes(file) : "";

        ScopedLogCapture log;
        PrefsFileOpening opening;
        {
            test::Watchdog watchdog(20);
            opening = OpenPrefsFile(file);
        }
        const std::string reason = at.string() + " is " + c.kind + ", not a file";
        EXPECT_FALSE(opening.saving);
        EXPECT_EQ(opening.notSavingReason, reason);
        EXPECT_TRUE(log.Contains(LogLevel::Error, reason));
        ASSERT_NE(opening.store, nullptr);
        EXPECT_EQ(opening.store->GetInt("KEY_CURRENT_LEVEL"), c.saveBeside ? 42 : 0);
        EXPECT_EQ(opening.store->GetString("PLAYER_NAME"), c.saveBeside ? "Ana" : "");
        opening.store->SetInt("KEY_CURRENT_LEVEL", 43);  // this run only
        EXPECT_EQ(opening.store->GetInt("KEY_CURRENT_LEVEL"), 43);
        opening.store.reset();

        EXPECT_EQ(SortedNames(folder), before);  // nothing set aside, nothing new
        EXPECT_EQ(ReadBytes(elsewhere), elsewhereBytes);
        if (c.saveBeside) {
            EXPECT_EQ(ReadBytes(file), saveBytes);
        }
    }
}

// Only a link at the save itself is refused: a data folder reached through a link (a home
// folder moved to another disk) is the player's own choice and saves as usual.
TEST(PrefsFilesInTheWay, ASaveFolderReachedThroughALinkSaves) {
    TempFolder folder;
    fs::create_directory(folder / "real");
    fs::create_directory_symlink(folder / "real", folder / "via");
    {
        PrefsFileOpening opening = OpenPrefsFile(folder / "via" / "prefs.db");
        EXPECT_TRUE(opening.saving) << opening.notSavingReason;
        opening.store->SetInt("KEY_CURRENT_LEVEL", 42);
    }
    EXPECT_EQ(PrefsStore::OpenFile(folder / "real" / "prefs.db")->GetInt("KEY_CURRENT_LEVEL"), 42);
}

// A file system that opens the save read-only whatever its permissions say, the way a read-only
// folder does for a player (and never does for root, which the tests may run as).
class ReadOnlySaves {
  public:
    ReadOnlySaves() {
        real_ = sqlite3_vfs_find(nullptr);
        shim_ = *real_;
        shim_.zName = "posepass-read-only-saves";
        shim_.pAppData = real_;
        shim_.pNext = nullptr;
        shim_.xOpen = [](sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags,
                         int* outFlags) {
            auto* real = static_cast<sqlite3_vfs*>(vfs->pAppData);
            if ((flags & SQLITE_OPEN_MAIN_DB) != 0) {
                flags &= ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
                flags |= SQLITE_OPEN_READONLY;
            }
            return real->xOpen(real, name, file, flags, outFlags);
        };
        EXPECT_EQ(sqlite3_vfs_register(&shim_, /*makeDflt=*/1), SQLITE_OK);
    }
    ~ReadOnlySaves() { sqlite3_vfs_unregister(&shim_); }
    ReadOnlySaves(const ReadOnlySaves&) = delete;
    ReadOnlySaves& operator=(const ReadOnlySaves&) = delete;

  private:
    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs shim_{};
};

TEST(PrefsNotSaving, ASaveThatOpensOnlyReadOnlyIsPlayedFromWithoutSaving) {
    TempFolder folder;
    const fs::path file = folder / "prefs.db";
    SaveSomeProgress(file);
    const std::string bytes = ReadBytes(file);
    ScopedLogCapture log;
    {
        ReadOnlySaves readOnly;
        PrefsFileOpening opening = OpenPrefsFile(file);
        EXPECT_FALSE(opening.saving);
        EXPECT_EQ(opening.notSavingReason, "the file is read-only");
        EXPECT_EQ(opening.store->GetInt("KEY_CURRENT_LEVEL"), 42);
        EXPECT_EQ(opening.store->GetString("PLAYER_NAME"), "Ana");
        opening.store->SetInt("KEY_CURRENT_LEVEL", 43);
        EXPECT_EQ(opening.store->PendingWrites(), 0u);  // not queued for a file it cannot write
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Playing on its 2 saved values"));
    EXPECT_EQ(ReadBytes(file), bytes);
    EXPECT_EQ(PrefsStore::OpenFile(file)->GetInt("KEY_CURRENT_LEVEL"), 42);
}

}  // namespace
}  // namespace pp
