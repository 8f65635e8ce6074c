#include "platform/prefs/PrefsDatabase.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <strings.h>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>

#include "platform/files/PlainFile.h"
#include "platform/prefs/DamagedFile.h"
#include "platform/prefs/SqliteMemory.h"

namespace pp {
namespace {

// WAL frames after a checkpoint restarts; keeps the log small if the store is never checkpointed.
constexpr int kJournalSizeLimitBytes = 1 << 20;

struct Failure {
    int code = SQLITE_OK;
    std::string message;
};

// Runs one statement, handing each result row to `row`. Returns the failure, if any.
Failure Run(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& row = {}) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            if (row) row(statement);
        }
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    Failure failure;
    if (rc != SQLITE_OK) failure = {rc, sqlite3_errmsg(db)};
    sqlite3_finalize(statement);
    return failure;
}

std::string Text(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

PrefsOpenResult Fail(sqlite3* db, PrefsOpenStatus status, std::string reason) {
    sqlite3_close_v2(db);
    return {status, nullptr, std::move(reason)};
}

bool IsBusy(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

PrefsOpenResult FromFailure(sqlite3* db, const char* step, const Failure& failure) {
    PrefsOpenResult result =
        Fail(db, IsDamage(failure.code) ? PrefsOpenStatus::Damaged : PrefsOpenStatus::Unusable,
             fmt::format("{}: {}", step, failure.message));
    result.busy = IsBusy(failure.code);
    return result;
}

std::uint32_t BigEndian32(const std::string& bytes, std::size_t at) {
    if (at + 4 > bytes.size()) return 0;
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

bool IsPageSize(std::uint32_t size) {
    return size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
}

std::string ReadPrefix(const std::filesystem::path& file, std::size_t most) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes(most, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(most));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

struct Column {
    const char* name;
    const char* type;
    bool primaryKey;
};
constexpr Column kColumns[] = {
    {"key", "TEXT", true}, {"kind", "TEXT", false}, {"value", "", false}};

// Empty when the prefs table has the save format's columns, else what is wrong.
std::string CheckColumns(sqlite3* db, Failure& failure) {
    std::string problem;
    int index = 0;
    failure = Run(db, "PRAGMA table_info(prefs)", [&](sqlite3_stmt* s) {
        const int at = index++;
        if (!problem.empty()) return;
        if (at >= 3) {
            problem = "the prefs table has extra columns";
            return;
        }
        const Column& want = kColumns[at];
        const bool ok = Text(s, 1) == want.name && strcasecmp(Text(s, 2).c_str(), want.type) == 0 &&
                        sqlite3_column_int(s, 3) == 1 &&
                        (sqlite3_column_int(s, 5) != 0) == want.primaryKey;
        if (!ok) problem = fmt::format("the prefs table's column {} is not as expected", at + 1);
    });
    if (problem.empty() && index != 3) problem = "the prefs table lacks columns";
    return problem;
}

// The path SQLite is given: the folder resolved here, so that SQLite, told to follow no link,
// refuses only a link planted at the file itself (a save folder reached through a link is fine).
std::filesystem::path WithFolderResolved(const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::path folder =
        std::filesystem::canonical(file.has_parent_path() ? file.parent_path() : ".", ec);
    return ec ? file : folder / file.filename();
}

}  // namespace

std::string PrefsFilesInTheWay(const std::filesystem::path& file) {
    std::string found = NotAPlainFile(file);
    for (const char* suffix : kSqliteCompanionSuffixes) {
        if (!found.empty()) break;
        found = NotAPlainFile(file.native() + suffix);
    }
    return found;
}

int CommitFramesInLog(const std::filesystem::path& wal, const std::filesystem::path& database) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(wal, ec);
    if (ec || size <= 32) return 0;
    // A log is at most journal_size_limit plus a checkpoint's worth; read no more than that.
    const std::string bytes = ReadPrefix(
        wal, static_cast<std::size_t>(std::min<std::uintmax_t>(size, std::uintmax_t{64} << 20)));
    std::uint32_t pageSize = BigEndian32(bytes, 8);
    if (!IsPageSize(pageSize)) {
        const std::string header = ReadPrefix(database, 18);
        if (header.size() == 18) {
            pageSize = (static_cast<unsigned char>(header[16]) << 8) |
                       static_cast<unsigned char>(header[17]);
            if (pageSize == 1) pageSize = 65536;
        }
    }
    if (!IsPageSize(pageSize)) return 0;
    int commits = 0;
    for (std::size_t at = 32; at + 24 + pageSize <= bytes.size(); at += 24 + pageSize)
        commits += BigEndian32(bytes, at + 4) != 0 ? 1 : 0;
    return commits;
}

PrefsOpenResult OpenPrefsDatabase(const std::filesystem::path& file,
                                  const PrefsFileOptions& options) {
    if (std::string inTheWay = PrefsFilesInTheWay(file); !inTheWay.empty())
        return {PrefsOpenStatus::Unusable, nullptr, std::move(inTheWay)};
    // Counted before SQLite sees the log: a log it refuses is reset by the first write.
    const int commitsInLog = CommitFramesInLog(file.native() + "-wal", file);
    UsePooledSqliteMemory();
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX |
                      SQLITE_OPEN_EXRESCODE | SQLITE_OPEN_NOFOLLOW;
    int rc = sqlite3_open_v2(WithFolderResolved(file).c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        std::string message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        return Fail(db, PrefsOpenStatus::Unusable, std::move(message));
    }
    sqlite3_busy_timeout(db, options.busyTimeoutMs);
    if (sqlite3_db_readonly(db, "main") == 1) {
        return Fail(db, PrefsOpenStatus::Unusable, "the file is read-only");
    }
    // Until the file is known to be sound, closing must not fold its log into it: a damaged save
    // is kept exactly as found.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    std::string verdict;
    Failure failure = Run(db, "PRAGMA integrity_check(1)", [&](sqlite3_stmt* s) {
        if (verdict.empty()) verdict = Text(s, 0);
    });
    if (failure.code != SQLITE_OK) return FromFailure(db, "integrity check", failure);
    if (verdict != "ok") {
        return Fail(db, PrefsOpenStatus::Damaged, fmt::format("integrity check: {}", verdict));
    }

    bool hasPrefs = false;
    bool prefsIsTable = false;
    int otherTables = 0;
    failure = Run(db, "SELECT type, name FROM sqlite_master WHERE type IN ('table', 'view')",
                  [&](sqlite3_stmt* s) {
                      if (Text(s, 1) == "prefs") {
                          hasPrefs = true;
                          prefsIsTable = Text(s, 0) == "table";
                      } else {
                          ++otherTables;
                      }
                  });
    if (failure.code != SQLITE_OK) return FromFailure(db, "reading the schema", failure);
    if (hasPrefs && !prefsIsTable) {
        return Fail(db, PrefsOpenStatus::Damaged, "prefs is not a table");
    }
    if (!hasPrefs && otherTables > 0) {
        return Fail(db, PrefsOpenStatus::Damaged, "a database without a prefs table");
    }
    if (hasPrefs) {
        std::string problem = CheckColumns(db, failure);
        if (failure.code != SQLITE_OK) return FromFailure(db, "reading the table", failure);
        if (!problem.empty()) return Fail(db, PrefsOpenStatus::Damaged, std::move(problem));
    }

    // The file is ours and sound: from here on a normal close may checkpoint it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    std::string mode;
    failure =
        Run(db, options.writeAheadLog ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE",
            [&](sqlite3_stmt* s) { mode = Text(s, 0); });
    if (failure.code != SQLITE_OK) return FromFailure(db, "switching to WAL", failure);
    // Without a write-ahead log (a file system with no shared memory) the rollback journal still
    // keeps every write, only slower; there NORMAL could damage the file on a power cut.
    const bool wal = strcasecmp(mode.c_str(), "wal") == 0;
    std::string note;
    if (!wal && options.writeAheadLog)
        note = fmt::format("no write-ahead log on this file system (journal mode {})", mode);
    if (wal && commitsInLog > 0) {
        // SQLite drops a log whose header does not check out without a word: say so, at least.
        int logFrames = 0;
        int folded = 0;
        sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_PASSIVE, &logFrames, &folded);
        if (logFrames <= 0) {
            note = fmt::format(
                "the write-ahead log found at open held {} commits and was not applied: the "
                "last changes before the previous exit may be lost",
                commitsInLog);
        }
    }
    // The table's CHECK on kind stays for other writers; this connection only writes the kind
    // names of PrefsKindName, and evaluating that IN list builds two temporary b-trees per
    // write, which more than doubled its cost.
    const std::string settings = fmt::format(
        "PRAGMA synchronous={}; PRAGMA wal_autocheckpoint=0; PRAGMA journal_size_limit={}; "
        "PRAGMA ignore_check_constraints=ON;",
        wal ? "NORMAL" : "FULL", kJournalSizeLimitBytes);
    char* error = nullptr;
    rc = sqlite3_exec(db, settings.c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        std::string message = error != nullptr ? error : sqlite3_errstr(rc);
        sqlite3_free(error);
        PrefsOpenResult result = Fail(db, PrefsOpenStatus::Unusable, "settings: " + message);
        result.busy = IsBusy(rc);
        return result;
    }
    if (!hasPrefs) {
        failure = Run(db, kPrefsTableSql);
        if (failure.code != SQLITE_OK) return FromFailure(db, "creating the table", failure);
    }
    return {PrefsOpenStatus::Ok, db, std::move(note)};
}

}  // namespace pp
