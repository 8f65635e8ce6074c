#pragma once
// Reading rows of the prefs table straight from SQLite: one row under a statement, and every row
// that can still be read from a file that may be damaged or read-only.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/prefs/PrefsRowDecoding.h"

struct sqlite3_stmt;

namespace pp {

// The row under `statement`, its kind in column `kindColumn` and its value in the next one.
StoredRow ReadStoredRow(sqlite3_stmt* statement, int kindColumn);

struct SalvagedRows {
    bool opened = false;  // false: the file could not be read at all (`error` says why)
    std::vector<std::pair<std::string, PrefsValue>> rows;
    int lost = 0;                // rows found but unreadable or holding no usable value
    bool lostCountKnown = true;  // false when the scan stopped at damage it could not walk past
    std::string error;
};

enum class PrefsReading {
    WithItsLog,    // the file and its write-ahead log, as SQLite would read them
    TheFileAlone,  // the file only (what is beside it must not be touched): its last checkpoint
};

// Every usable row of the prefs table of `file`, opened read-only (and, when even that needs a
// writable folder, as an unchanging file). Never writes to the file or its folder.
SalvagedRows ReadPrefsRows(const std::filesystem::path& file,
                           PrefsReading reading = PrefsReading::WithItsLog);

}  // namespace pp
