#pragma once
// The player's save: a persistent key-value store of 32-bit ints, 32-bit floats and strings.
// A stored value the format cannot mean (an int outside 32 bits, text under kind int, a float
// out of the float range) reads as the default, with one warning per key.
// Every Set is durable when it returns (the game never flushes). A read of an absent key, or of
// a key stored under another kind, gives the default. Nothing is ever deleted.
// Keys are arbitrary text and are always bound as parameters. A NaN float is refused with an
// error (the file cannot hold it). A write the file refuses at run time is logged, kept in memory
// (reads see it) and retried; see PendingWrites.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace pp {

struct PrefsFileOptions {
    // This process owns the file (it holds the data folder's lock, see DataFolderLock), so it is
    // the file's only writer and reads are served from memory.
    bool exclusive = false;
    // How long a write or the open waits for another connection's lock before failing.
    int busyTimeoutMs = 3000;
    // Off only where a file system cannot share memory between processes; then a rollback
    // journal keeps every write, more slowly.
    bool writeAheadLog = true;
};

class PrefsStore;

// What opening the save gave: a store, always, and whether this run's writes reach the file.
struct PrefsFileOpening {
    std::unique_ptr<PrefsStore> store;
    bool saving = false;
    std::string notSavingReason;  // when not saving: why, in words for the player's log
};

class PrefsStore {
  public:
    virtual ~PrefsStore() = default;

    virtual int GetInt(std::string_view key, int defaultValue = 0) = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = "") = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) = 0;
    // Folds the write-ahead log back into the file: call at calm moments (scene loads).
    virtual void Checkpoint() = 0;
    // The same fold without waiting for the disk: what is pending is written now, and the log
    // is folded into the file on a thread of the store's own (scene loads).
    virtual void CheckpointInBackground() { Checkpoint(); }
    // Values set this session that have not reached the file yet because writing failed (disk
    // full, I/O error, file locked). Reads still see them; every later Set, Checkpoint and Flush
    // retries.
    virtual std::size_t PendingWrites() const { return 0; }
    // Whether everything set so far is in the file: false from a refused write until a retry
    // lands it, and all along for a store that cannot write its file. Drivers report it.
    virtual bool Saving() const { return true; }
    // When not saving, why: the first refusal since the file last took every value.
    virtual std::string NotSavingReason() const { return {}; }
    // Retries the pending writes now (before a run reports its end); true when everything set
    // so far is in the file.
    virtual bool Flush() { return Saving(); }

    // Opens (or creates) the store at `file`. A damaged file is renamed aside as
    // "<file>.damaged-YYYYMMDD-HHMMSS", an error naming both files is logged, a fresh store
    // starts in its place and every row that can still be read is copied into it. A file that
    // can be read but not written (read-only folder, full disk) gives its values in memory.
    static std::unique_ptr<PrefsStore> OpenFile(const std::filesystem::path& file);
    // A store that lives in memory only (tests, and a last resort when no file can be written).
    static std::unique_ptr<PrefsStore> OpenInMemory();
};

PrefsFileOpening OpenPrefsFile(const std::filesystem::path& file,
                               const PrefsFileOptions& options = {});

// The store the game uses, reached class-wide like the platform's preference facility.
// Until one is installed, an in-memory store is used.
class Prefs {
  public:
    // Replaces the current store (closing it); nullptr goes back to a fresh in-memory store.
    static void Install(std::unique_ptr<PrefsStore> store);
    static PrefsStore& Store();

    static int GetInt(std::string_view key, int defaultValue = 0) {
        return Store().GetInt(key, defaultValue);
    }
    static float GetFloat(std::string_view key, float defaultValue = 0) {
        return Store().GetFloat(key, defaultValue);
    }
    static std::string GetString(std::string_view key, std::string_view defaultValue = "") {
        return Store().GetString(key, defaultValue);
    }
    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) {
        Store().SetString(key, value);
    }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void Checkpoint() { Store().Checkpoint(); }
    static void CheckpointInBackground() { Store().CheckpointInBackground(); }
    static bool Flush() { return Store().Flush(); }
};

// Where the save lives: `cliDataDir` when given, else $POSEPASS_DATA_DIR, else
// $XDG_DATA_HOME/posepass, else ~/.local/share/posepass.
std::filesystem::path ResolveDataDir(const std::string& cliDataDir);

}  // namespace pp
