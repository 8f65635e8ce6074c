#include "platform/prefs/SqlitePrefsStore.h"

#include <sqlite3.h>

#include <cmath>
#include <cstring>

#include "platform/scene/Log.h"

namespace pp {
namespace {

// The engine checkpoints at scene loads; this only stops the log growing without bound in a
// host that never does (one frame is about a page, so this is some 40 MB).
constexpr int kRunawayWalFrames = 10000;

int CheckpointRunawayWal(void*, sqlite3* db, const char* name, int frames) {
    if (frames >= kRunawayWalFrames) {
        sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
    return SQLITE_OK;
}

// An empty string_view may carry a null pointer, which SQLite would bind as NULL.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.data() != nullptr ? text.data() : "",
                      static_cast<int>(text.size()), SQLITE_STATIC);
}

}  // namespace

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::Create(sqlite3* db, std::filesystem::path file,
                                                           std::string& error) {
    std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore(db, std::move(file)));
    struct ToPrepare {
        sqlite3_stmt** statement;
        const char* sql;
    };
    const ToPrepare statements[] = {
        {&store->select_, "SELECT kind, value FROM prefs WHERE key = ?1"},
        {&store->upsert_,
         "INSERT INTO prefs(key, kind, value) VALUES (?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&store->begin_, "BEGIN IMMEDIATE"},
        {&store->commit_, "COMMIT"},
        {&store->rollback_, "ROLLBACK"},
    };
    for (const ToPrepare& s : statements) {
        if (sqlite3_prepare_v3(db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.statement, nullptr) !=
            SQLITE_OK) {
            error = sqlite3_errmsg(db);
            return nullptr;
        }
    }
    sqlite3_wal_hook(db, CheckpointRunawayWal, nullptr);
    return store;
}

SqlitePrefsStore::SqlitePrefsStore(sqlite3* db, std::filesystem::path file)
    : db_(db), file_(std::move(file)) {}

SqlitePrefsStore::~SqlitePrefsStore() {
    if (!pending_.empty() && select_ != nullptr && !FlushPending()) {
        Log::Error("{} preference values could not be saved to {} and are lost: {}",
                   pending_.size(), file_.string(), lastError_);
    }
    for (sqlite3_stmt* statement : {select_, upsert_, begin_, commit_, rollback_}) {
        sqlite3_finalize(statement);
    }
    sqlite3_close_v2(db_);
}

int SqlitePrefsStore::Step(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) lastError_ = sqlite3_errmsg(db_);
    sqlite3_reset(statement);
    return rc;
}

const PrefsValue* SqlitePrefsStore::FindPending(std::string_view key) const {
    if (pending_.empty()) return nullptr;
    auto it = pending_.find(key);
    return it != pending_.end() ? &it->second : nullptr;
}

bool SqlitePrefsStore::Lookup(std::string_view key) {
    BindText(select_, 1, key);
    const int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) {
        readFailing_ = false;
        return true;
    }
    if (rc == SQLITE_DONE) {
        readFailing_ = false;
    } else {
        lastError_ = sqlite3_errmsg(db_);
        ReadFailed(key);
    }
    sqlite3_reset(select_);
    return false;
}

bool SqlitePrefsStore::RowKindIs(const char* kind) const {
    const unsigned char* stored = sqlite3_column_text(select_, 0);
    return stored != nullptr && std::strcmp(reinterpret_cast<const char*>(stored), kind) == 0;
}

int SqlitePrefsStore::GetInt(std::string_view key, int defaultValue) {
    if (const PrefsValue* pending = FindPending(key)) return PrefsValueOr(pending, defaultValue);
    int result = defaultValue;
    if (Lookup(key)) {
        if (RowKindIs("int")) result = sqlite3_column_int(select_, 1);
        sqlite3_reset(select_);
    }
    return result;
}

float SqlitePrefsStore::GetFloat(std::string_view key, float defaultValue) {
    if (const PrefsValue* pending = FindPending(key)) return PrefsValueOr(pending, defaultValue);
    float result = defaultValue;
    if (Lookup(key)) {
        if (RowKindIs("float")) result = static_cast<float>(sqlite3_column_double(select_, 1));
        sqlite3_reset(select_);
    }
    return result;
}

std::string SqlitePrefsStore::GetString(std::string_view key, std::string_view defaultValue) {
    if (const PrefsValue* pending = FindPending(key)) return PrefsStringOr(pending, defaultValue);
    std::string result(defaultValue);
    if (Lookup(key)) {
        if (RowKindIs("string")) {
            const unsigned char* text = sqlite3_column_text(select_, 1);
            const int size = sqlite3_column_bytes(select_, 1);
            if (text != nullptr) result.assign(reinterpret_cast<const char*>(text), size);
        }
        sqlite3_reset(select_);
    }
    return result;
}

bool SqlitePrefsStore::HasKey(std::string_view key) {
    if (FindPending(key) != nullptr) return true;
    const bool found = Lookup(key);
    if (found) sqlite3_reset(select_);
    return found;
}

void SqlitePrefsStore::SetInt(std::string_view key, int value) {
    Set(key, PrefsValue(value));
}

void SqlitePrefsStore::SetFloat(std::string_view key, float value) {
    // SQLite turns NaN into NULL, which the format does not allow.
    if (std::isnan(value)) {
        Log::Error("Preference \"{}\" not set: NaN is not a storable float", key);
        return;
    }
    Set(key, PrefsValue(value));
}

void SqlitePrefsStore::SetString(std::string_view key, std::string_view value) {
    Set(key, PrefsValue(std::string(value)));
}

void SqlitePrefsStore::Set(std::string_view key, PrefsValue value) {
    if (pending_.empty()) {
        const int rc = Upsert(key, value);
        if (rc == SQLITE_DONE) return;
        pending_.insert_or_assign(std::string(key), std::move(value));
        WriteFailed(key);
        return;
    }
    // Once anything is pending, new values queue behind it so the file never holds a newer
    // value under an older one.
    pending_.insert_or_assign(std::string(key), std::move(value));
    FlushPending();
}

int SqlitePrefsStore::Upsert(std::string_view key, const PrefsValue& value) {
    BindText(upsert_, 1, key);
    sqlite3_bind_text(upsert_, 2, PrefsKindName(value), -1, SQLITE_STATIC);
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(upsert_, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
    } else {
        BindText(upsert_, 3, std::get<std::string>(value));
    }
    return Step(upsert_);
}

bool SqlitePrefsStore::FlushPending() {
    std::string_view failedKey = pending_.begin()->first;
    int rc = Step(begin_);
    if (rc == SQLITE_DONE) {
        for (const auto& [key, value] : pending_) {
            rc = Upsert(key, value);
            if (rc != SQLITE_DONE) {
                failedKey = key;
                break;
            }
        }
    }
    if (rc == SQLITE_DONE) rc = Step(commit_);
    if (rc != SQLITE_DONE) {
        WriteFailed(failedKey);
        if (sqlite3_get_autocommit(db_) == 0) Step(rollback_);
        return false;
    }
    const std::size_t saved = pending_.size();
    pending_.clear();
    if (writeFailing_) {
        writeFailing_ = false;
        Log::Info("Saved {} preference values to {} after earlier writes failed", saved,
                  file_.string());
    }
    return true;
}

void SqlitePrefsStore::WriteFailed(std::string_view key) {
    if (writeFailing_) return;
    writeFailing_ = true;
    Log::Error(
        "Could not save preference \"{}\" to {}: {}. Unsaved values are kept in memory and "
        "retried with every later write",
        key, file_.string(), lastError_);
}

void SqlitePrefsStore::ReadFailed(std::string_view key) {
    if (readFailing_) return;
    readFailing_ = true;
    Log::Error("Could not read preference \"{}\" from {}: {}. Using the default", key,
               file_.string(), lastError_);
}

void SqlitePrefsStore::Checkpoint() {
    if (!pending_.empty()) FlushPending();
    const int rc =
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    // Busy only means another reader is on the file; the next checkpoint catches up.
    if (rc == SQLITE_OK || rc == SQLITE_BUSY) {
        if (rc == SQLITE_OK) checkpointFailing_ = false;
        return;
    }
    if (checkpointFailing_) return;
    checkpointFailing_ = true;
    Log::Warning("Could not checkpoint the preference store {}: {}", file_.string(),
                 sqlite3_errmsg(db_));
}

}  // namespace pp
