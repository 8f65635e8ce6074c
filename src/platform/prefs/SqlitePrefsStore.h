#pragma once
// The preference store on an SQLite file (see PrefsDatabase.h for the format).
// Each Set is one autocommitted upsert. A write that fails (disk full, I/O error, file locked)
// is kept in memory so the session stays consistent, logged once per run of failures, and
// retried with every later Set and Checkpoint until the file takes it.

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/PrefsValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace pp {

class SqlitePrefsStore final : public PrefsStore {
  public:
    // Takes ownership of `db`, opened by OpenPrefsDatabase. Null (and db closed) when the
    // statements cannot be prepared; `error` says why.
    static std::unique_ptr<SqlitePrefsStore> Create(sqlite3* db, std::filesystem::path file,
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
    void Checkpoint() override;
    std::size_t PendingWrites() const override { return pending_.size(); }

  private:
    SqlitePrefsStore(sqlite3* db, std::filesystem::path file);

    // Positions the lookup statement on `key`'s row; false when absent or on a read error.
    bool Lookup(std::string_view key);
    void Set(std::string_view key, PrefsValue value);
    int Upsert(std::string_view key, const PrefsValue& value);
    // Writes every pending value in one transaction; false (and all kept) when that fails.
    bool FlushPending();
    bool RowKindIs(const char* kind) const;
    // Steps and resets a statement that returns no row, keeping the error text on failure.
    int Step(sqlite3_stmt* statement);
    // Log once per run of failures.
    void WriteFailed(std::string_view key);
    void ReadFailed(std::string_view key);
    const PrefsValue* FindPending(std::string_view key) const;

    sqlite3* db_ = nullptr;
    std::filesystem::path file_;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    std::map<std::string, PrefsValue, std::less<>> pending_;
    bool writeFailing_ = false;
    bool readFailing_ = false;
    bool checkpointFailing_ = false;
    std::string lastError_;
};

}  // namespace pp
