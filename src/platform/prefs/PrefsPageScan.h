#pragma once
// Rows of the prefs table read straight from the bytes of a save file and of its write-ahead log,
// without SQLite: the last resort when SQLite cannot open the file (its first page, which holds
// the file header and the table list, is damaged) or cannot reach part of the table. Free of
// SQLite and of files so it can be fed any bytes; it reads nothing outside them and follows no
// page twice, whatever the bytes say.
//
// Which page size: the file header's or the log header's when they are sound, else each power
// of two from 512 to 65536 is tried and the one that yields the most rows wins.
// Which pages: every table leaf page of the file and every committed frame of the log; a frame
// replaces the file's copy of its page, a later frame an earlier one.
// Which version of a key, when several are found: one on a page reachable from the table's root
// (the root named by the table list, or when that is unreadable the table page no other page
// points to that leads to the most rows) beats a leftover on a page outside the tree; then the
// copy from the newest log frame beats older frames and the file; then the highest rowid wins.
// A version is taken only when it decodes to a text key, a kind of int, float or string and a
// value of that kind (DecodeStoredValue decides).

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/prefs/PrefsValue.h"

namespace pp {

struct PageScan {
    // A table page with prefs rows was found, or the table list names the prefs table.
    bool found = false;
    std::vector<std::pair<std::string, PrefsValue>> rows;  // one per key, in rowid order
    // Rows of the table that were seen but could not be read whole or hold no usable value.
    int lost = 0;
    // False when part of the table could not be reached (a page past the end of the file or
    // not a table page): how many rows it held is unknown. `damage` says which page.
    bool lostCountKnown = true;
    std::string damage;
    std::uint32_t pageSize = 0;  // the page size the rows were read with
};

// `database` is the save file's bytes, `wal` its write-ahead log's (empty when there is none).
PageScan ScanPrefsPages(std::string_view database, std::string_view wal);

}  // namespace pp
