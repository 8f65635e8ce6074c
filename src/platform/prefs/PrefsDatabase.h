#pragma once
// Opening the save file: checks it is sound and shaped as the save format, then sets it up
// for fast durable writes.

#include <filesystem>
#include <string>

#include "platform/prefs/PrefsStore.h"

struct sqlite3;

namespace pp {

// The save format. Other tools read this file: never change it.
inline constexpr const char* kPrefsTableSql =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, "
    "kind TEXT NOT NULL CHECK (kind IN ('int','float','string')), value NOT NULL)";

enum class PrefsOpenStatus {
    Ok,        // db is open, checked, configured, and has the prefs table
    Damaged,   // the file is not a sound save: set it aside and start fresh
    Unusable,  // the file cannot be used right now (locked, read-only, I/O error): leave it alone
};

struct PrefsOpenResult {
    PrefsOpenStatus status = PrefsOpenStatus::Unusable;
    sqlite3* db = nullptr;  // owned by the caller when status is Ok, else null
    std::string reason;     // why it is Damaged or Unusable; a warning worth logging when Ok
    bool busy = false;      // Unusable only because another connection held a lock: try again
};

// Empty when the save and each of its SQLite companions (-wal, -shm, -journal) is absent or a
// plain file, else what is in the way, by name: SQLite would wait forever on a named pipe and
// write wherever a link points.
std::string PrefsFilesInTheWay(const std::filesystem::path& file);

// The save at `file`: Unusable, untouched, when PrefsFilesInTheWay names something.
PrefsOpenResult OpenPrefsDatabase(const std::filesystem::path& file,
                                  const PrefsFileOptions& options = {});

// Commit frames in a write-ahead log file (its frames are counted with the database's page size
// when the log's own header is unreadable). 0 when there is no log.
int CommitFramesInLog(const std::filesystem::path& wal, const std::filesystem::path& database);

}  // namespace pp
