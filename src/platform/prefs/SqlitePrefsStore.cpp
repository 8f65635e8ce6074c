/*
 * Stores preferences as rows of a SQLite table and holds on to writes the file refuses until a
 * retry lands them. While nothing is pending, Set writes straight to the file; after a refusal,
 * values collect in pending_ and FlushPending writes the whole queue in one transaction. Getters
 * look in pending_ first, then in rows_ when this process owns the file, or in the file itself.
 * The prepared statements are shared by these paths, so each use has to reset its statement before
 * the next one. A failed write also sets the lock timeout to zero until writes recover.
 */
#include "platform/prefs/SqlitePrefsStore.h"

#include <sqlite3.h>

#include <cmath>
#include <cstring>

#include <fmt/format.h>

#include "platform/prefs/BackgroundCheckpoint.h"
#include "platform/prefs/PrefsRows.h"
#include "platform/scene/Log.h"

namespace pp {
namespace {

// The engine checkpoints at scene loads; this only stops the log growing without bound in a
// host that never does (one frame is about a page, so this is some 40 MB).
constexpr int kRunawayWalFrames = 10000;

// SQLite calls this after a commit to the log, with the number of frames now in it. The checkpoint
// result is ignored because a later commit tries again, and SQLITE_OK is returned because another
// code would surface as an error of the commit.
int CheckpointRunawayWal(void*, sqlite3* db, const char* name, int frames) {
    if (frames >= kRunawayWalFrames) {
        // Passive folds what it can without waiting for readers or writers, so the commit that
        // triggered it is not held up by a lock.
        sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
    return SQLITE_OK;
}

// An empty string_view may carry a null pointer, which SQLite would bind as NULL.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // SQLITE_STATIC means SQLite keeps the pointer without copying, so the caller's text must stay
    // alive until the statement has been stepped.
    sqlite3_bind_text(statement, index, text.data() != nullptr ? text.data() : "",
                      static_cast<int>(text.size()), SQLITE_STATIC);
}

bool IsKnownKind(std::string_view kind) {
    return kind == "int" || kind == "float" || kind == "string";
}

// Wording for the log only. Strings are quoted, so a string "5" can be told from an int 5; a float
// 0.5 appears as 0.500000.
std::string Describe(const std::optional<StoredRow>& row) {
    if (!row) return "nothing";
    std::string why;
    auto value = DecodeStoredValue(row->kind, row->Cell(), why);
    if (!value) return "an unusable value";
    if (const int* i = std::get_if<int>(&*value)) return std::to_string(*i);
    if (const float* f = std::get_if<float>(&*value)) return std::to_string(*f);
    return "\"" + std::get<std::string>(*value) + "\"";
}

}  // namespace

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::Create(sqlite3* db, std::filesystem::path file,
                                                           const PrefsFileOptions& options,
                                                           std::string& error) {
    // The store owns the connection from this point, so each early return below closes it through
    // the destructor, along with the statements prepared so far.
    std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore(db, std::move(file), options));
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
        // The persistent flag tells SQLite these statements live long, so it avoids spending its
        // small lookaside memory on them.
        if (sqlite3_prepare_v3(db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.statement, nullptr) !=
            SQLITE_OK) {
            error = sqlite3_errmsg(db);
            return nullptr;
        }
    }
    // Without exclusive ownership another program could change the file, and a copy in memory
    // would go stale, so rows_ is filled only here.
    if (options.exclusive && !store->LoadAllRows(error)) return nullptr;
    // Installing a hook replaces SQLite's automatic checkpoint, which leaves the timing to the
    // Checkpoint methods and the frame limit above.
    sqlite3_wal_hook(db, CheckpointRunawayWal, nullptr);
    return store;
}

SqlitePrefsStore::SqlitePrefsStore(sqlite3* db, std::filesystem::path file,
                                   const PrefsFileOptions& options)
    : db_(db), file_(std::move(file)), options_(options) {}

// The order matters: the last flush needs the statements, and they are finalized before the
// connection closes. A failed flush leaves the queue whole, so its size is the number of values
// lost.
SqlitePrefsStore::~SqlitePrefsStore() {
    background_.reset();  // its connection goes before ours, which folds the log at the close
    // The drivers' own Flush at the end of a run already waited for a lock; this is the last try.
    if (!pending_.empty() && select_ != nullptr && !FlushPending()) {
        Log::Error("{} preference values could not be saved to {} and are lost: {}",
                   pending_.size(), file_.string(), lastError_);
    }
    for (sqlite3_stmt* statement : {select_, upsert_, begin_, commit_, rollback_}) {
        sqlite3_finalize(statement);
    }
    sqlite3_close_v2(db_);
}

// rc carries the loop: OK from the prepare lets the first step run, ROW continues, and only DONE
// counts as success. A failed prepare skips the loop and leaves a null statement, which finalize
// accepts. The message is copied before finalize can disturb it.
bool SqlitePrefsStore::LoadAllRows(std::string& error) {
    sqlite3_stmt* all = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &all, nullptr);
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        if ((rc = sqlite3_step(all)) != SQLITE_ROW) break;
        const unsigned char* key = sqlite3_column_text(all, 0);
        // The byte count is asked for after the text, so it measures the same UTF-8 form. Passing
        // it on keeps a key with a zero byte inside at full length.
        const int size = sqlite3_column_bytes(all, 0);
        if (key == nullptr) continue;
        rows_.insert_or_assign(std::string(reinterpret_cast<const char*>(key), size),
                               ReadStoredRow(all, 1));
    }
    const bool ok = rc == SQLITE_DONE;
    if (!ok) error = std::string("reading the values: ") + sqlite3_errmsg(db_);
    sqlite3_finalize(all);
    return ok;
}

// Runs a statement that yields no columns to read, since the reset ends its row. The error text is
// taken before the reset, and the code returned is that of the step.
int SqlitePrefsStore::Step(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) lastError_ = sqlite3_errmsg(db_);
    sqlite3_reset(statement);
    return rc;
}

// The pointer refers into the queue, so use it before anything is queued, erased or flushed.
const SqlitePrefsStore::PendingWrite* SqlitePrefsStore::FindPending(std::string_view key) const {
    if (pending_.empty()) return nullptr;
    auto it = pending_.find(key);
    return it != pending_.end() ? &it->second : nullptr;
}

// There are three outcomes: a row, no row with ok true when the key is absent, and no row with ok
// false when the file could not be read. In exclusive mode rows_ stands in for the file and ok
// stays true.
std::optional<StoredRow> SqlitePrefsStore::FileRow(std::string_view key, bool& ok) {
    ok = true;
    if (options_.exclusive) {
        auto it = rows_.find(key);
        if (it == rows_.end()) return std::nullopt;
        return it->second;
    }
    BindText(select_, 1, key);
    const int rc = sqlite3_step(select_);
    std::optional<StoredRow> row;
    if (rc == SQLITE_ROW) {
        row = ReadStoredRow(select_, 0);
        // A read that works re-arms the error message, so a later failure is logged again.
        readFailing_ = false;
    } else if (rc == SQLITE_DONE) {
        readFailing_ = false;
    } else {
        ok = false;
        lastError_ = sqlite3_errmsg(db_);
        ReadFailed(key);
    }
    // Reset comes after ReadStoredRow has copied the bytes, which SQLite may free here. Left
    // unreset, the select would keep its read transaction open.
    sqlite3_reset(select_);
    return row;
}

// In exclusive mode row points into rows_, which spares a copy of the bytes; otherwise it points
// at read, which must therefore live as long as the function does.
std::optional<PrefsValue> SqlitePrefsStore::Read(std::string_view key, const char* kind) {
    const StoredRow* row = nullptr;
    std::optional<StoredRow> read;
    if (options_.exclusive) {
        auto it = rows_.find(key);
        if (it != rows_.end()) row = &it->second;
    } else {
        bool ok = true;
        read = FileRow(key, ok);
        if (read) row = &*read;
    }
    if (row == nullptr) return std::nullopt;
    // A value stored under another of the three kinds is an ordinary miss.
    if (row->kind != kind && IsKnownKind(row->kind)) return std::nullopt;
    // What reaches this point has the asked kind or one that is none of the three, and the decoder
    // supplies the words for the warning.
    std::string why;
    auto value = DecodeStoredValue(row->kind, row->Cell(), why);
    if (value) return value;
    // insert reports true only the first time a key goes in, which limits the warning to one per
    // key for the life of this store.
    if (warned_.insert(std::string(key)).second) {
        Log::Warning("Preference \"{}\" in {} is unusable ({}): using the default", key,
                     file_.string(), why);
    }
    return std::nullopt;
}

// A pending value hides the file's row even under another kind: with int 5 in the file and a
// string queued over it, GetInt gives the default.
int SqlitePrefsStore::GetInt(std::string_view key, int defaultValue) {
    if (const PendingWrite* pending = FindPending(key))
        return PrefsValueOr(&pending->value, defaultValue);
    auto value = Read(key, "int");
    return value ? PrefsValueOr(&*value, defaultValue) : defaultValue;
}

float SqlitePrefsStore::GetFloat(std::string_view key, float defaultValue) {
    if (const PendingWrite* pending = FindPending(key))
        return PrefsValueOr(&pending->value, defaultValue);
    auto value = Read(key, "float");
    return value ? PrefsValueOr(&*value, defaultValue) : defaultValue;
}

std::string SqlitePrefsStore::GetString(std::string_view key, std::string_view defaultValue) {
    if (const PendingWrite* pending = FindPending(key))
        return PrefsStringOr(&pending->value, defaultValue);
    auto value = Read(key, "string");
    return value ? PrefsStringOr(&*value, defaultValue) : std::string(defaultValue);
}

// Any row counts, whatever its kind and even if its value cannot be decoded, so this can be true
// where a getter still gives the default.
bool SqlitePrefsStore::HasKey(std::string_view key) {
    if (FindPending(key) != nullptr) return true;
    bool ok = true;
    return FileRow(key, ok).has_value();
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

void SqlitePrefsStore::Remember(std::string_view key, const PrefsValue& value) {
    // A key already read or written is updated in place: writing during play allocates nothing.
    if (auto it = rows_.find(key); it != rows_.end())
        it->second = StoredRowOf(value);
    else
        rows_.emplace(std::string(key), StoredRowOf(value));
}

void SqlitePrefsStore::Set(std::string_view key, PrefsValue value) {
    if (pending_.empty()) {
        // No transaction is open here, so the upsert commits by itself and DONE means the file has
        // the value. Only then does rows_ learn of it.
        const int rc = Upsert(key, value);
        if (rc == SQLITE_DONE) {
            if (options_.exclusive) Remember(key, value);
            return;
        }
        // A commit refused as busy can leave the statement's transaction open.
        if (sqlite3_get_autocommit(db_) == 0) Step(rollback_);
        Queue(key, std::move(value));
        WriteFailed(key);
        return;
    }
    // Once anything is pending, new values queue behind it so the file never holds a newer
    // value under an older one.
    Queue(key, std::move(value));
    // The result is not needed: on failure the value stays queued, where reads find it and the
    // next Set tries again.
    FlushPending();
}

void SqlitePrefsStore::Queue(std::string_view key, PrefsValue value) {
    auto it = pending_.find(key);
    if (it != pending_.end()) {
        it->second.value = std::move(value);  // the file's row it was queued over stays the base
        return;
    }
    PendingWrite write{std::move(value), false, std::nullopt};
    bool ok = true;
    // The base is what the file held when the key was first refused. With 5 in the file, a refused
    // 7 and then an 8, the entry holds value 8 over base 5. If the row cannot be read, baseKnown
    // is false and the flush writes without comparing.
    write.base = FileRow(key, ok);
    write.baseKnown = ok;
    pending_.emplace(std::string(key), std::move(write));
}

// Queues every row before writing, so the file takes them in one transaction, all or none. A key
// that occurs twice keeps its later value.
bool SqlitePrefsStore::Import(std::vector<std::pair<std::string, PrefsValue>> rows) {
    for (auto& [key, value] : rows)
        Queue(key, std::move(value));
    return pending_.empty() || FlushPending();
}

int SqlitePrefsStore::Upsert(std::string_view key, const PrefsValue& value) {
    BindText(upsert_, 1, key);
    sqlite3_bind_text(upsert_, 2, PrefsKindName(value), -1, SQLITE_STATIC);
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(upsert_, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        // Every float fits a double exactly, so the cast loses nothing: 0.1f is stored as about
        // 0.100000001490116 and narrows back to the same float.
        sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
    } else {
        BindText(upsert_, 3, std::get<std::string>(value));
    }
    return Step(upsert_);
}

// Needs a non-empty queue, since the next line dereferences its first entry; the callers see to
// that. True means the queue was committed and is now empty, false that it is unchanged.
bool SqlitePrefsStore::FlushPending() {
    std::string_view failedKey = pending_.begin()->first;
    // Rows another program changed since they were read: theirs is kept, ours dropped.
    std::vector<std::pair<std::string_view, std::optional<StoredRow>>> changed;
    // BEGIN IMMEDIATE takes the write lock at once, so no other program can change a row between
    // the comparison and the write below.
    int rc = Step(begin_);
    if (rc == SQLITE_DONE) {
        for (const auto& [key, write] : pending_) {
            failedKey = key;
            // Inside the write transaction the file cannot change under this read.
            BindText(select_, 1, key);
            rc = sqlite3_step(select_);
            std::optional<StoredRow> now;
            if (rc == SQLITE_ROW) now = ReadStoredRow(select_, 0);
            if (rc != SQLITE_ROW && rc != SQLITE_DONE) lastError_ = sqlite3_errmsg(db_);
            sqlite3_reset(select_);
            if (rc != SQLITE_ROW && rc != SQLITE_DONE) break;
            // An absent row equals an absent base, so a key that is still missing is written. With
            // base 5 and the file now at 9, the queued value is dropped.
            if (write.baseKnown && now != write.base) {
                changed.emplace_back(key, std::move(now));
                // rc may still be ROW from the select. Set to DONE, it lets the commit go ahead
                // when this was the last key.
                rc = SQLITE_DONE;
                continue;
            }
            rc = Upsert(key, write.value);
            if (rc != SQLITE_DONE) break;
        }
    }
    if (rc == SQLITE_DONE) rc = Step(commit_);
    if (rc != SQLITE_DONE) {
        WriteFailed(failedKey);
        // SQLite ends the transaction itself after some errors, and a ROLLBACK would then fail, so
        // it is asked first whether one is still open.
        if (sqlite3_get_autocommit(db_) == 0) Step(rollback_);
        return false;
    }
    for (auto& [key, now] : changed) {
        auto it = pending_.find(key);
        Log::Warning(
            "Preference \"{}\" was changed in {} by another program while this run could not "
            "write it: kept the file's {} over this run's {}",
            key, file_.string(), Describe(now), Describe(StoredRowOf(it->second.value)));
        if (options_.exclusive) {
            if (now) {
                rows_.insert_or_assign(std::string(key), std::move(*now));
            } else {
                // The find cannot miss: the row is gone now yet differs from a known base, so the
                // base held a value, and in exclusive mode that came from rows_.
                rows_.erase(rows_.find(key));
            }
        }
        // The key is a view into this very entry, so erasing it has to be the last step.
        pending_.erase(it);
    }
    // Counted after the dropped keys are gone: three queued and one changed elsewhere gives 2.
    const std::size_t saved = pending_.size();
    if (options_.exclusive) {
        for (const auto& [key, write] : pending_)
            rows_.insert_or_assign(key, StoredRowOf(write.value));
    }
    pending_.clear();
    WritesRecovered(saved);
    return true;
}

// Does nothing unless a write had failed, as after an import that succeeds at once. Otherwise it
// restores the lock timeout that WriteFailed set to zero.
void SqlitePrefsStore::WritesRecovered(std::size_t saved) {
    if (!writeFailing_) return;
    writeFailing_ = false;
    sqlite3_busy_timeout(db_, options_.busyTimeoutMs);
    Log::Info("Saved {} preference values to {} after earlier writes failed", saved,
              file_.string());
}

// firstRefusal_ keeps its text after a recovery, so the queue decides whether it still applies.
std::string SqlitePrefsStore::NotSavingReason() const {
    return pending_.empty() ? std::string() : firstRefusal_;
}

bool SqlitePrefsStore::Flush() {
    if (pending_.empty()) return true;
    // The end of a run can wait for another writer's lock as long as a first write does; only
    // the retries during play must not stall a frame.
    sqlite3_busy_timeout(db_, options_.busyTimeoutMs);
    const bool saved = FlushPending();
    // WriteFailed sets the timeout only on the first of a series of failures, so a repeated one
    // has to put the zero back here.
    if (!saved) sqlite3_busy_timeout(db_, 0);
    return saved;
}

// Acts on the first failure of a series only; WritesRecovered ends the series. The reason is
// copied because lastError_ changes with later errors.
void SqlitePrefsStore::WriteFailed(std::string_view key) {
    if (writeFailing_) return;
    writeFailing_ = true;
    firstRefusal_ = fmt::format("could not write \"{}\": {}", key, lastError_);
    // The first failure waited for the lock; retries, one per later write, must not stall a
    // frame each.
    sqlite3_busy_timeout(db_, 0);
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
    // Lets our own background fold finish first, so that the two do not compete for the checkpoint
    // lock.
    if (background_) background_->Wait();
    // A checkpoint never waits for another connection (a scene load would stall on it): the
    // next one catches up.
    sqlite3_busy_timeout(db_, 0);
    const int rc =
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    // The zero timeout was for the checkpoint alone. While writes are failing it stays, since
    // retries during play must not wait.
    sqlite3_busy_timeout(db_, writeFailing_ ? 0 : options_.busyTimeoutMs);
    // Busy only means another reader is on the file; the next checkpoint catches up.
    if (rc == SQLITE_OK || rc == SQLITE_BUSY) {
        if (rc == SQLITE_OK) checkpointFailing_ = false;
        return;
    }
    // Logged once, then kept quiet until a checkpoint succeeds.
    if (checkpointFailing_) return;
    checkpointFailing_ = true;
    Log::Warning("Could not checkpoint the preference store {}: {}", file_.string(),
                 sqlite3_errmsg(db_));
}

void SqlitePrefsStore::CheckpointInBackground() {
    if (!pending_.empty()) FlushPending();
    if (!background_) {
        // SQLite reports the full path of the open file, so the worker does not depend on the
        // current folder; without a name, the path given at opening is used.
        const char* name = sqlite3_db_filename(db_, "main");
        background_ = std::make_unique<BackgroundCheckpoint>(
            name != nullptr && *name != '\0' ? std::filesystem::path(name) : file_);
    }
    // The fold before this one may have failed: said once, like a failed checkpoint here.
    if (std::string failure = background_->TakeFailure(); !failure.empty()) {
        if (!checkpointFailing_)
            Log::Warning("Could not checkpoint the preference store {}: {}", file_.string(),
                         failure);
        checkpointFailing_ = true;
    } else if (background_->completed() > 0) {
        // The absence of a failure shows nothing until a fold has completed, hence the count
        // above.
        checkpointFailing_ = false;
    }
    // Requested last, so the failure taken above belongs to an earlier fold and not to this one.
    background_->Request();
}

void SqlitePrefsStore::WaitForBackgroundCheckpoint() {
    if (background_) background_->Wait();
}

}  // namespace pp
