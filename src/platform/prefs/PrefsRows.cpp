#include "platform/prefs/PrefsRows.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <set>

#include "platform/prefs/PrefsPageScan.h"
#include "platform/prefs/SqliteMemory.h"
#include "platform/scene/Log.h"

namespace pp {
namespace {

// Rowids are probed one by one only up to here; past it the table is scanned.
constexpr std::int64_t kMaxProbedRowid = 1'000'000;
// Another writer may be committing while the rows are read.
constexpr int kReadBusyTimeoutMs = 3000;
// A save is a few hundred kilobytes; past this the page scan reads only the start of a file.
constexpr std::uintmax_t kMaxScannedBytes = std::uintmax_t{64} << 20;

std::string UriOf(const std::filesystem::path& file, const char* query) {
    std::string uri = "file:";
    for (char c : std::filesystem::absolute(file).string()) {
        if (c == '%' || c == '?' || c == '#') {
            uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        } else {
            uri += c;
        }
    }
    return uri + query;
}

class Reader {
  public:
    explicit Reader(sqlite3* db) : db_(db) {}
    ~Reader() {
        sqlite3_finalize(statement_);
        sqlite3_close_v2(db_);
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    bool Prepare(const char* sql) {
        sqlite3_finalize(statement_);
        statement_ = nullptr;
        return sqlite3_prepare_v2(db_, sql, -1, &statement_, nullptr) == SQLITE_OK;
    }
    sqlite3_stmt* statement() const { return statement_; }
    sqlite3* db() const { return db_; }

  private:
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

void Keep(SalvagedRows& out, sqlite3_stmt* s) {
    const unsigned char* key = sqlite3_column_text(s, 0);
    std::string why;
    const StoredRow row = ReadStoredRow(s, 1);
    auto value = DecodeStoredValue(row.kind, row.Cell(), why);
    if (key == nullptr || !value) {
        ++out.lost;
        return;
    }
    out.rows.emplace_back(reinterpret_cast<const char*>(key), std::move(*value));
}

// Reads each rowid on its own, so damage in one page loses only the rows on it.
bool Probe(Reader& reader, SalvagedRows& out) {
    if (!reader.Prepare("SELECT max(rowid) FROM prefs")) return false;
    if (sqlite3_step(reader.statement()) != SQLITE_ROW) return false;
    const std::int64_t last = sqlite3_column_int64(reader.statement(), 0);
    if (last > kMaxProbedRowid) return false;
    if (!reader.Prepare("SELECT key, kind, value FROM prefs WHERE rowid = ?1")) return false;
    for (std::int64_t rowid = 1; rowid <= last; ++rowid) {
        sqlite3_stmt* s = reader.statement();
        sqlite3_bind_int64(s, 1, rowid);
        const int rc = sqlite3_step(s);
        if (rc == SQLITE_ROW) {
            Keep(out, s);
        } else if (rc != SQLITE_DONE) {
            ++out.lost;
        }
        sqlite3_reset(s);
    }
    return true;
}

void Scan(Reader& reader, SalvagedRows& out) {
    out.rows.clear();
    out.lost = 0;
    if (!reader.Prepare("SELECT key, kind, value FROM prefs NOT INDEXED")) {
        out.error = sqlite3_errmsg(reader.db());
        out.lostCountKnown = false;
        return;
    }
    int rc;
    while ((rc = sqlite3_step(reader.statement())) == SQLITE_ROW)
        Keep(out, reader.statement());
    if (rc != SQLITE_DONE) {
        out.error = sqlite3_errmsg(reader.db());
        out.lostCountKnown = false;
    }
}

SalvagedRows ReadWithSqlite(const std::filesystem::path& file, PrefsReading reading) {
    SalvagedRows out;
    // Read-only first; a write-ahead-log file in a folder that cannot hold its index opens only
    // as an unchanging file, which is also how SQLite reads the file and nothing beside it.
    std::vector<const char*> queries = {"?immutable=1"};
    if (reading == PrefsReading::WithItsLog) queries.insert(queries.begin(), "?mode=ro");
    UsePooledSqliteMemory();
    for (const char* query : queries) {
        sqlite3* db = nullptr;
        const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
        const int rc = sqlite3_open_v2(UriOf(file, query).c_str(), &db, flags, nullptr);
        if (rc != SQLITE_OK) {
            out.error = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
            sqlite3_close_v2(db);
            continue;
        }
        Reader reader(db);
        sqlite3_busy_timeout(db, kReadBusyTimeoutMs);
        // The schema must be readable before any row is.
        if (!reader.Prepare("SELECT kind FROM prefs LIMIT 0")) {
            out.error = sqlite3_errmsg(db);
            continue;
        }
        out.opened = true;
        out.error.clear();
        if (!Probe(reader, out)) Scan(reader, out);
        return out;
    }
    return out;
}

std::string ReadUpTo(const std::filesystem::path& file) {
    std::error_code ec;
    // Only a plain file: a pipe or a link planted beside the save is never opened.
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(file, ec))) return {};
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return {};
    std::ifstream in(file, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(std::min(size, kMaxScannedBytes)), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// SQLite could not read every row: its first page (the table list) is gone, or part of the tree
// is. The rows are looked for on every page of the file and its log too; those SQLite did read
// are kept as it read them. The scan saw every page, so its count of what is lost stands (a row
// it cannot read, SQLite cannot either: both read the same bytes).
SalvagedRows WithPageScan(const std::filesystem::path& file, PrefsReading reading,
                          SalvagedRows read) {
    const std::string log =
        reading == PrefsReading::WithItsLog ? ReadUpTo(file.native() + "-wal") : std::string();
    const PageScan scan = ScanPrefsPages(ReadUpTo(file), log);
    if (!scan.found) return read;
    std::set<std::string> keys;
    for (const auto& row : read.rows)
        keys.insert(row.first);
    std::size_t added = 0;
    for (const auto& row : scan.rows) {
        if (keys.count(row.first) != 0) continue;
        read.rows.push_back(row);
        ++added;
    }
    if (read.opened && added == 0) return read;
    Log::Info("Read {} more values of {} from its pages directly ({})", added, file.string(),
              read.error.empty() ? "SQLite could not reach them" : read.error);
    read.opened = true;
    read.lost = scan.lost;
    read.lostCountKnown = scan.lostCountKnown;
    read.error = scan.damage;
    return read;
}

}  // namespace

StoredRow ReadStoredRow(sqlite3_stmt* s, int kindColumn) {
    StoredRow row;
    if (const unsigned char* kind = sqlite3_column_text(s, kindColumn)) {
        row.kind = reinterpret_cast<const char*>(kind);
    }
    const int column = kindColumn + 1;
    switch (sqlite3_column_type(s, column)) {
        case SQLITE_INTEGER:
            row.type = StoredType::Integer;
            row.integer = sqlite3_column_int64(s, column);
            break;
        case SQLITE_FLOAT:
            row.type = StoredType::Real;
            row.real = sqlite3_column_double(s, column);
            break;
        case SQLITE_TEXT: {
            row.type = StoredType::Text;
            const unsigned char* text = sqlite3_column_text(s, column);
            const int size = sqlite3_column_bytes(s, column);
            if (text != nullptr) row.bytes.assign(reinterpret_cast<const char*>(text), size);
            break;
        }
        case SQLITE_BLOB: {
            row.type = StoredType::Blob;
            const void* blob = sqlite3_column_blob(s, column);
            const int size = sqlite3_column_bytes(s, column);
            if (blob != nullptr) row.bytes.assign(static_cast<const char*>(blob), size);
            break;
        }
        default:
            row.type = StoredType::Null;
            break;
    }
    return row;
}

SalvagedRows ReadPrefsRows(const std::filesystem::path& file, PrefsReading reading) {
    SalvagedRows read = ReadWithSqlite(file, reading);
    if (read.opened && read.lost == 0 && read.lostCountKnown) return read;
    return WithPageScan(file, reading, std::move(read));
}

}  // namespace pp
