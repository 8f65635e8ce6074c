// The fold of the save's log at a scene load runs on the store's own thread: the main thread
// writes, the worker syncs the log and the file to the disk, and what was folded is in the file.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/PrefsTestSupport.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "platform/scene/Log.h"

namespace pp {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// A file system that notes which thread asks for each sync to the disk.
class SyncRecorder {
  public:
    // Copies the default VFS and replaces its name, its open call and its file size, so everything
    // else still runs the real code. Registering it as the default routes connections opened
    // without a VFS name through it, so a recorder must exist before the store is opened and
    // outlive it.
    SyncRecorder() {
        real_ = sqlite3_vfs_find(nullptr);
        shim_ = *real_;
        shim_.zName = "posepass-sync-recorder";
        shim_.pAppData = this;
        shim_.pNext = nullptr;
        // SQLite allocates this many bytes for each open file: our File first, then the room the
        // real VFS needs for its own.
        shim_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        shim_.xOpen = Open;
        EXPECT_EQ(sqlite3_vfs_register(&shim_, /*makeDflt=*/1), SQLITE_OK);
    }
    ~SyncRecorder() { sqlite3_vfs_unregister(&shim_); }
    SyncRecorder(const SyncRecorder&) = delete;
    SyncRecorder& operator=(const SyncRecorder&) = delete;

    // Returns a copy made under the lock, so the caller can go through it while another thread is
    // still syncing.
    std::vector<std::thread::id> syncs() {
        std::lock_guard<std::mutex> lock(mutex_);
        return syncs_;
    }
    void Forget() {
        std::lock_guard<std::mutex> lock(mutex_);
        syncs_.clear();
    }

  private:
    struct File {
        // Must stay the first member: SQLite hands back a pointer to base, and the callbacks cast
        // it to File.
        sqlite3_file base;
        sqlite3_io_methods methods;
        sqlite3_file* real;
        SyncRecorder* recorder;
    };
    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    // Opens the real file in the space behind the shim, then gives SQLite a method table that
    // forwards each call. Only xSync does more than forward.
    static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags,
                    int* outFlags) {
        auto* self = static_cast<SyncRecorder*>(vfs->pAppData);
        auto* shim = reinterpret_cast<File*>(file);
        shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
        shim->recorder = self;
        const int rc = self->real_->xOpen(self->real_, name, shim->real, flags, outFlags);
        // SQLite calls xClose whenever pMethods is set, even after a failed open. The shim
        // therefore copies the real file's choice: null here means nothing to close, and otherwise
        // the wrapper is installed whatever rc says.
        if (shim->real->pMethods == nullptr) {
            shim->base.pMethods = nullptr;
            return rc;
        }
        // Starting from a copy keeps the real iVersion, which tells SQLite which of the later
        // methods it may call.
        shim->methods = *shim->real->pMethods;
        sqlite3_io_methods& m = shim->methods;
        // Each forwarder passes Real(f), not f, because the real methods expect their own
        // structure at that address.
        m.xClose = [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); };
        m.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
            return Real(f)->pMethods->xRead(Real(f), b, n, o);
        };
        m.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
            return Real(f)->pMethods->xWrite(Real(f), b, n, o);
        };
        m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            return Real(f)->pMethods->xTruncate(Real(f), size);
        };
        m.xSync = [](sqlite3_file* f, int syncFlags) {
            SyncRecorder* r = reinterpret_cast<File*>(f)->recorder;
            {
                // The inner block releases the mutex before the real sync, so a slow disk does not
                // hold up syncs() or Forget().
                std::lock_guard<std::mutex> lock(r->mutex_);
                r->syncs_.push_back(std::this_thread::get_id());
            }
            return Real(f)->pMethods->xSync(Real(f), syncFlags);
        };
        m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return Real(f)->pMethods->xFileSize(Real(f), size);
        };
        m.xLock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); };
        m.xUnlock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); };
        m.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
        };
        m.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return Real(f)->pMethods->xFileControl(Real(f), op, arg);
        };
        m.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
        m.xDeviceCharacteristics = [](sqlite3_file* f) {
            return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
        };
        m.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
            return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
        };
        m.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
            return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
        };
        m.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
        m.xShmUnmap = [](sqlite3_file* f, int deleteFlag) {
            return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
        };
        m.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** out) {
            return Real(f)->pMethods->xFetch(Real(f), o, n, out);
        };
        m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
            return Real(f)->pMethods->xUnfetch(Real(f), o, p);
        };
        // The table lives inside the file's own allocation, so it lasts as long as SQLite uses the
        // file.
        shim->base.pMethods = &shim->methods;
        return rc;
    }

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs shim_{};
    std::mutex mutex_;
    std::vector<std::thread::id> syncs_;
};

// The rows of `file` on its own, as the disk holds it without its log.
int LevelInFileAlone(const fs::path& file, const fs::path& copyFolder) {
    // The log is left behind on purpose: opening the original beside its log would also show
    // values not yet folded. A result of -1 means the copy has no such key.
    fs::create_directories(copyFolder);
    fs::copy_file(file, copyFolder / "prefs.db", fs::copy_options::overwrite_existing);
    return PrefsStore::OpenFile(copyFolder / "prefs.db")->GetInt("KEY_CURRENT_LEVEL", -1);
}

TEST(PrefsBackgroundCheckpoint, TheFoldSyncsOnItsOwnThreadAndLeavesTheValuesInTheFile) {
    TempFolder folder;
    const fs::path file = folder / "prefs.db";
    // Declared outside the block so that it is the default VFS before the store opens and is still
    // registered when the store closes.
    SyncRecorder recorder;
    {
        auto store = PrefsStore::OpenFile(file);
        // WaitForBackgroundCheckpoint is called on the concrete type, so the test stops here if
        // OpenFile returned another kind of store.
        auto* sqlite = dynamic_cast<SqlitePrefsStore*>(store.get());
        ASSERT_NE(sqlite, nullptr);
        store->SetInt("KEY_CURRENT_LEVEL", 7);
        store->Checkpoint();
        store->SetInt("KEY_CURRENT_LEVEL", 8);
        EXPECT_EQ(LevelInFileAlone(file, folder / "before"), 7) << "8 is only in the log";

        // Drops the syncs noted so far. The plain checkpoint and the store opened on the copy both
        // ran from this thread, and their entries could break the zero count below.
        recorder.Forget();
        store->CheckpointInBackground();
        sqlite->WaitForBackgroundCheckpoint();
        // Taken after the wait, so the fold's syncs are in it, and before the next
        // LevelInFileAlone, which opens another store through the same recorder on this thread.
        const std::vector<std::thread::id> syncs = recorder.syncs();
        // Without this check, a fold that synced nothing would pass the zero count that follows.
        EXPECT_FALSE(syncs.empty()) << "the fold reached the disk";
        EXPECT_EQ(std::count(syncs.begin(), syncs.end(), std::this_thread::get_id()), 0)
            << "no sync on the thread that plays";
        EXPECT_EQ(LevelInFileAlone(file, folder / "after"), 8);

        // Writes go on while folds are asked for; the store still reads and keeps them all.
        for (int level = 9; level < 30; ++level) {
            store->SetInt("KEY_CURRENT_LEVEL", level);
            store->CheckpointInBackground();
        }
        EXPECT_EQ(store->GetInt("KEY_CURRENT_LEVEL"), 29);
        EXPECT_TRUE(store->Saving());
    }
    // The block has closed the store, so this reads 29 back through a fresh connection.
    EXPECT_EQ(PrefsStore::OpenFile(file)->GetInt("KEY_CURRENT_LEVEL"), 29);
}

// A plain checkpoint after one asked for in the background waits for it, and then folds what
// came after: the file alone holds the latest value.
TEST(PrefsBackgroundCheckpoint, APlainCheckpointAfterwardsFoldsEverything) {
    TempFolder folder;
    const fs::path file = folder / "prefs.db";
    auto store = PrefsStore::OpenFile(file);
    store->SetInt("KEY_CURRENT_LEVEL", 3);
    store->CheckpointInBackground();
    // The background fold may or may not pick up this 4, depending on timing, so the checks wait
    // for the plain checkpoint.
    store->SetInt("KEY_CURRENT_LEVEL", 4);
    store->Checkpoint();
    // Measured while the store is open, since SQLite normally deletes the log when the last
    // connection closes and file_size would then throw. Zero bytes shows the log was truncated as
    // well as copied.
    EXPECT_EQ(fs::file_size(folder / "prefs.db-wal"), 0u);
    EXPECT_EQ(LevelInFileAlone(file, folder / "copy"), 4);
}

}  // namespace
}  // namespace pp
