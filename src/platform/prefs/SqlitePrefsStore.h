#pragma once
// The preference store on an SQLite file (see PrefsDatabase.h for the format).
// Each Set is one autocommitted upsert. A write that fails (disk full, I/O error, file locked)
// is kept in memory so the session stays consistent, logged once per run of failures, and
// retried with every later Set, Checkpoint and Flush until the file takes it, and once more at
// the close. A retried value never replaces one that another program wrote to the file in
// the meantime: that one is kept.
// Opened exclusive, every row is read once at open and reads are served from memory.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/prefs/PrefsRowDecoding.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/PrefsValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace pp {

class BackgroundCheckpoint;

class SqlitePrefsStore final : public PrefsStore {
  public:
    // Takes ownership of `db`, opened by OpenPrefsDatabase. Null (and db closed) when the
    // statements cannot be prepared or the rows read; `error` says why.
    static std::unique_ptr<SqlitePrefsStore> Create(sqlite3* db, std::filesystem::path file,
                                                    const PrefsFileOptions& options,
                                                    std::string& error);
    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) override;
    float GetFloat(std::string_view key, float defaultValue = 0) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) override;
    // Waits for a fold in the background first.
    void Checkpoint() override;
    void CheckpointInBackground() override;
    // Until the fold asked for last has run (tests).
    void WaitForBackgroundCheckpoint();
    std::size_t PendingWrites() const override { return pending_.size(); }
    bool Saving() const override { return pending_.empty(); }
    std::string NotSavingReason() const override;
    bool Flush() override;

    // Writes `rows` in one transaction (values saved from a damaged copy). False when the file
    // refused them; they stay pending like any failed write.
    bool Import(std::vector<std::pair<std::string, PrefsValue>> rows);

  private:
    struct PendingWrite {
        PrefsValue value;
        bool baseKnown = false;
        std::optional<StoredRow> base;  // the file's row when this value was queued
    };

    SqlitePrefsStore(sqlite3* db, std::filesystem::path file, const PrefsFileOptions& options);

    bool LoadAllRows(std::string& error);
    // The file's row for `key`: from memory when exclusive, else read now. `ok` false on a read
    // error (logged once per run of failures).
    std::optional<StoredRow> FileRow(std::string_view key, bool& ok);
    // The value stored under `key` when it has kind `kind` and is usable; warns once per key
    // about an unusable one.
    std::optional<PrefsValue> Read(std::string_view key, const char* kind);
    void Set(std::string_view key, PrefsValue value);
    // The in-memory copy of a row just written.
    void Remember(std::string_view key, const PrefsValue& value);
    void Queue(std::string_view key, PrefsValue value);
    int Upsert(std::string_view key, const PrefsValue& value);
    // Writes every pending value in one transaction; false (and all kept) when that fails.
    bool FlushPending();
    // Steps and resets a statement that returns no row, keeping the error text on failure.
    int Step(sqlite3_stmt* statement);
    // Log once per run of failures.
    void WriteFailed(std::string_view key);
    void ReadFailed(std::string_view key);
    void WritesRecovered(std::size_t saved);
    const PendingWrite* FindPending(std::string_view key) const;

    sqlite3* db_ = nullptr;
    std::filesystem::path file_;
    std::unique_ptr<BackgroundCheckpoint> background_;  // made at the first fold asked for
    PrefsFileOptions options_;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    std::map<std::string, PendingWrite, std::less<>> pending_;
    std::map<std::string, StoredRow, std::less<>> rows_;  // exclusive: the whole file
    std::set<std::string, std::less<>> warned_;           // keys whose unusable value was reported
    bool writeFailing_ = false;
    bool readFailing_ = false;
    bool checkpointFailing_ = false;
    std::string lastError_;
    std::string firstRefusal_;  // what the first failed write of the current run of failures met
};

}  // namespace pp
