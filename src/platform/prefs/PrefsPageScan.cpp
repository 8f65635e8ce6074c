#include "platform/prefs/PrefsPageScan.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <utility>

#include "platform/prefs/PrefsRowDecoding.h"

namespace pp {
namespace {

constexpr std::string_view kFileMagic("SQLite format 3\0", 16);
constexpr std::size_t kFileHeaderSize = 100;
constexpr std::size_t kWalHeaderSize = 32;
constexpr std::size_t kWalFrameHeaderSize = 24;
constexpr std::uint32_t kWalMagic = 0x377f0682;  // the low bit says big-endian checksums
constexpr unsigned char kTableInterior = 0x05;
constexpr unsigned char kTableLeaf = 0x0D;
constexpr std::uint32_t kMinPageSize = 512;
constexpr std::uint32_t kMaxPageSize = 65536;
// The format's smallest usable page; a reserved-bytes field that leaves less is damage.
constexpr std::uint32_t kMinUsableSize = 480;
// SQLite refuses longer values: a larger payload size is damage.
constexpr std::uint64_t kMaxPayload = 1'000'000'000;
// The prefs table has 3 columns and the table list 5: a record with more is not one of them.
constexpr std::size_t kMaxColumns = 8;
// The table list, the search for the root and the rows each read a row's overflow pages once.
constexpr std::size_t kOverflowReadsPerPage = 4;

std::uint32_t Read16(std::string_view b, std::size_t at) {
    return (std::uint32_t{static_cast<unsigned char>(b[at])} << 8) |
           static_cast<unsigned char>(b[at + 1]);
}

std::uint32_t Read32(std::string_view b, std::size_t at) {
    return (Read16(b, at) << 16) | Read16(b, at + 2);
}

std::uint32_t Read32Little(std::string_view b, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 4; i-- > 0;)
        v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

bool IsPageSize(std::uint32_t size) {
    return size >= kMinPageSize && size <= kMaxPageSize && (size & (size - 1)) == 0;
}

// SQLite's variable-length integer at `at`, read no further than `end`.
bool ReadVarint(std::string_view b, std::size_t& at, std::size_t end, std::uint64_t& value) {
    value = 0;
    for (int i = 0; i < 9; ++i) {
        if (at >= end) return false;
        const auto byte = static_cast<unsigned char>(b[at++]);
        if (i == 8) {
            value = (value << 8) | byte;
            return true;
        }
        value = (value << 7) | (byte & 0x7f);
        if ((byte & 0x80) == 0) return true;
    }
    return false;
}

// The page size the file header declares, or 0 when the header is not there.
std::uint32_t FileHeaderPageSize(std::string_view db) {
    if (db.size() < kFileHeaderSize || db.substr(0, kFileMagic.size()) != kFileMagic) return 0;
    const std::uint32_t field = Read16(db, 16);
    const std::uint32_t size = field == 1 ? kMaxPageSize : field;
    return IsPageSize(size) ? size : 0;
}

// The log's running checksum over `bytes`, in 32-bit words of the byte order its magic names.
void Checksum(std::string_view bytes, bool bigEndian, std::uint32_t& s1, std::uint32_t& s2) {
    for (std::size_t i = 0; i + 8 <= bytes.size(); i += 8) {
        s1 += (bigEndian ? Read32(bytes, i) : Read32Little(bytes, i)) + s2;
        s2 += (bigEndian ? Read32(bytes, i + 4) : Read32Little(bytes, i + 4)) + s1;
    }
}

bool BigEndianChecksums(std::string_view wal) {
    return (Read32(wal, 0) & 1) != 0;
}

// The page size of a log whose header checks out, else 0.
std::uint32_t WalHeaderPageSize(std::string_view wal) {
    if (wal.size() < kWalHeaderSize || (Read32(wal, 0) | 1) != (kWalMagic | 1)) return 0;
    std::uint32_t s1 = 0;
    std::uint32_t s2 = 0;
    Checksum(wal.substr(0, 24), BigEndianChecksums(wal), s1, s2);
    if (s1 != Read32(wal, 24) || s2 != Read32(wal, 28)) return 0;
    const std::uint32_t size = Read32(wal, 8);
    return IsPageSize(size) ? size : 0;
}

struct Frame {
    std::uint32_t page;
    std::string_view bytes;
};

// The log's frames up to its last commit, as SQLite would apply them: those of the header's
// generation (its salt) whose checksums chain. Without a sound header the first frame's salt
// marks the generation and checksums cannot be checked; the rows are still validated one by one.
std::vector<Frame> CommittedFrames(std::string_view wal, std::uint32_t pageSize) {
    std::vector<Frame> frames;
    const std::size_t frameSize = kWalFrameHeaderSize + pageSize;
    if (wal.size() < kWalHeaderSize + frameSize) return frames;
    const bool sound = WalHeaderPageSize(wal) == pageSize;
    const bool bigEndian = BigEndianChecksums(wal);
    std::uint32_t s1 = sound ? Read32(wal, 24) : 0;
    std::uint32_t s2 = sound ? Read32(wal, 28) : 0;
    const std::string_view salt = sound ? wal.substr(16, 8) : wal.substr(kWalHeaderSize + 8, 8);
    std::size_t committed = 0;
    for (std::size_t at = kWalHeaderSize; at + frameSize <= wal.size(); at += frameSize) {
        const std::string_view header = wal.substr(at, kWalFrameHeaderSize);
        const std::string_view page = wal.substr(at + kWalFrameHeaderSize, pageSize);
        if (header.substr(8, 8) != salt || Read32(header, 0) == 0) break;
        if (sound) {
            Checksum(header.substr(0, 8), bigEndian, s1, s2);
            Checksum(page, bigEndian, s1, s2);
            if (s1 != Read32(header, 16) || s2 != Read32(header, 20)) break;
        }
        frames.push_back({Read32(header, 0), page});
        if (Read32(header, 4) != 0) committed = frames.size();
    }
    frames.resize(committed);
    return frames;
}

// One copy of a page: the file's, or a log frame's.
struct Image {
    std::string_view bytes;  // the whole page
    int newness = 0;         // 0 for the file, n for the log's n-th frame
};

// The pages as the file and its log give them: the newest copy of each, and the older copies a
// frame replaced (rows a later write moved elsewhere may be found only there).
struct Picture {
    std::uint32_t usable = 0;  // the page size less the bytes reserved at the end of each page
    std::map<std::uint32_t, Image> current;
    std::vector<std::pair<std::uint32_t, Image>> replaced;
    // Overflow pages still to be followed. Each belongs to one row in a sound file and is read a
    // few times at most; damage can make every cell claim every page, and the scan must still
    // end soon.
    mutable std::size_t overflowReadsLeft = 0;

    const Image* Page(std::uint32_t number) const {
        const auto it = current.find(number);
        return it != current.end() ? &it->second : nullptr;
    }
};

Picture BuildPicture(std::string_view db, std::string_view wal, std::uint32_t pageSize) {
    Picture picture;
    const std::uint32_t reserved =
        FileHeaderPageSize(db) == pageSize ? static_cast<unsigned char>(db[20]) : 0;
    picture.usable = pageSize - reserved >= kMinUsableSize ? pageSize - reserved : pageSize;
    // A page the file ends inside of is left out: its cells sit at its end, which is gone.
    const std::size_t pages = db.size() / pageSize;
    for (std::size_t i = 0; i < pages; ++i) {
        picture.current.emplace(static_cast<std::uint32_t>(i + 1),
                                Image{db.substr(i * pageSize, pageSize), 0});
    }
    int newness = 0;
    for (const Frame& frame : CommittedFrames(wal, pageSize)) {
        const Image image{frame.bytes, ++newness};
        auto [it, added] = picture.current.try_emplace(frame.page, image);
        if (!added) {
            picture.replaced.emplace_back(frame.page, it->second);
            it->second = image;
        }
    }
    picture.overflowReadsLeft =
        kOverflowReadsPerPage * (picture.current.size() + picture.replaced.size());
    return picture;
}

std::size_t HeaderOffset(std::uint32_t page) {
    return page == 1 ? kFileHeaderSize : 0;
}

// The cell offsets of the table b-tree page `page` (number `number`), or nullopt when it is not
// one or its cell list does not fit in it.
std::optional<std::vector<std::size_t>> TableCells(std::string_view page, std::uint32_t number,
                                                   std::uint32_t usable) {
    const std::size_t at = HeaderOffset(number);
    if (at + 12 > usable) return std::nullopt;
    const auto type = static_cast<unsigned char>(page[at]);
    if (type != kTableLeaf && type != kTableInterior) return std::nullopt;
    const std::size_t headerSize = type == kTableLeaf ? 8 : 12;
    const std::size_t count = Read16(page, at + 3);
    const std::size_t list = at + headerSize;
    if (list + 2 * count > usable) return std::nullopt;
    std::vector<std::size_t> cells;
    cells.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        cells.push_back(Read16(page, list + 2 * i));
    return cells;
}

// The cells of a page the walk found to be a sound table page.
std::vector<std::size_t> CellsOf(const Picture& picture, std::uint32_t number) {
    return TableCells(picture.Page(number)->bytes, number, picture.usable)
        .value_or(std::vector<std::size_t>{});
}

bool IsLeaf(std::string_view page, std::uint32_t number) {
    return static_cast<unsigned char>(page[HeaderOffset(number)]) == kTableLeaf;
}

// The child pages of the interior page `page`, right-most last.
std::vector<std::uint32_t> Children(std::string_view page, std::uint32_t number,
                                    const std::vector<std::size_t>& cells, std::uint32_t usable) {
    std::vector<std::uint32_t> children;
    for (std::size_t cell : cells) {
        if (cell + 4 <= usable) children.push_back(Read32(page, cell));
    }
    children.push_back(Read32(page, HeaderOffset(number) + 8));
    return children;
}

struct Walk {
    std::vector<std::uint32_t> leaves;        // in key order
    std::optional<std::uint32_t> unreadable;  // the first page of the tree that could not be read
    const char* why = "";                     // ... and why
};

// The leaf pages of the table b-tree rooted at `root`, each page visited once however its
// pointers loop.
Walk WalkTable(const Picture& picture, std::uint32_t root) {
    Walk walk;
    std::set<std::uint32_t> seen;
    std::vector<std::uint32_t> stack{root};
    while (!stack.empty()) {
        const std::uint32_t number = stack.back();
        stack.pop_back();
        const Image* image = picture.Page(number);
        std::optional<std::vector<std::size_t>> cells;
        if (image != nullptr) cells = TableCells(image->bytes, number, picture.usable);
        const bool again = !seen.insert(number).second;
        if (again || !cells) {
            if (!walk.unreadable) {
                walk.unreadable = number;
                walk.why = again              ? "pointed to twice"
                           : image == nullptr ? "past the end of the file"
                                              : "not a table page";
            }
            continue;
        }
        if (IsLeaf(image->bytes, number)) {
            walk.leaves.push_back(number);
            continue;
        }
        const std::vector<std::uint32_t> children =
            Children(image->bytes, number, *cells, picture.usable);
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
    return walk;
}

// The payload of the leaf cell at `at`, its overflow chain followed while it can be read.
struct Payload {
    std::int64_t rowid = 0;
    std::uint64_t size = 0;  // as the cell declares it
    std::string bytes;       // all of it, or its first part when `complete` is false
    bool complete = false;
};

std::optional<Payload> ReadPayload(const Picture& picture, std::string_view page, std::size_t at) {
    const std::uint64_t usable = picture.usable;
    Payload payload;
    std::uint64_t rowid = 0;
    if (!ReadVarint(page, at, usable, payload.size) || !ReadVarint(page, at, usable, rowid) ||
        payload.size > kMaxPayload) {
        return std::nullopt;
    }
    payload.rowid = static_cast<std::int64_t>(rowid);
    // How much of the payload stays on the page, as the file format defines it.
    const std::uint64_t most = usable - 35;
    const std::uint64_t least = (usable - 12) * 32 / 255 - 23;
    std::uint64_t local = payload.size;
    if (payload.size > most) {
        const std::uint64_t k = least + (payload.size - least) % (usable - 4);
        local = k <= most ? k : least;
    }
    if (at + local > usable) return std::nullopt;
    payload.bytes.assign(page.substr(at, local));
    payload.complete = local == payload.size;
    if (payload.complete) return payload;
    if (at + local + 4 > usable) return payload;
    std::uint32_t next = Read32(page, at + local);
    std::set<std::uint32_t> seen;
    while (payload.bytes.size() < payload.size) {
        const Image* overflow = picture.Page(next);
        if (overflow == nullptr || !seen.insert(next).second || picture.overflowReadsLeft == 0) {
            return payload;
        }
        --picture.overflowReadsLeft;
        const std::uint64_t take = std::min(payload.size - payload.bytes.size(), usable - 4);
        payload.bytes.append(overflow->bytes.substr(4, take));
        next = Read32(overflow->bytes, 0);
    }
    payload.complete = true;
    return payload;
}

struct Column {
    StoredCell cell;
    bool whole = true;  // false when its bytes were on an overflow page that could not be read
};

StoredType TypeOf(std::uint64_t serialType) {
    if (serialType == 0) return StoredType::Null;
    if (serialType == 7) return StoredType::Real;
    if (serialType <= 9) return StoredType::Integer;
    return serialType % 2 == 0 ? StoredType::Blob : StoredType::Text;
}

// The value of serial type `serialType` from its bytes (as many as SerialLength says).
StoredCell DecodeColumn(std::uint64_t serialType, std::string_view bytes) {
    StoredCell cell;
    cell.type = TypeOf(serialType);
    if (cell.type == StoredType::Text || cell.type == StoredType::Blob) {
        cell.bytes = bytes;
        return cell;
    }
    if (serialType == 8 || serialType == 9) {
        cell.integer = serialType == 8 ? 0 : 1;
        return cell;
    }
    std::uint64_t bits = 0;
    for (char c : bytes)
        bits = (bits << 8) | static_cast<unsigned char>(c);
    if (cell.type == StoredType::Real) {
        std::memcpy(&cell.real, &bits, sizeof cell.real);
    } else if (cell.type == StoredType::Integer) {
        const int shift = 64 - 8 * static_cast<int>(bytes.size());  // sign-extends the top byte
        cell.integer = static_cast<std::int64_t>(bits << shift) >> shift;
    }
    return cell;
}

std::optional<std::uint64_t> SerialLength(std::uint64_t type) {
    constexpr std::uint64_t kIntegerLengths[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
    if (type <= 9) return kIntegerLengths[type];
    if (type <= 11) return std::nullopt;  // reserved
    return (type - 12) / 2;
}

// The columns of a record of `size` bytes whose first part is `bytes`. False unless its header
// is whole and describes exactly `size` bytes.
bool DecodeRecord(std::string_view bytes, std::uint64_t size, std::vector<Column>& columns) {
    std::size_t at = 0;
    std::uint64_t headerSize = 0;
    if (!ReadVarint(bytes, at, bytes.size(), headerSize) || headerSize > bytes.size()) return false;
    std::uint64_t body = headerSize;
    while (at < headerSize) {
        std::uint64_t type = 0;
        if (columns.size() == kMaxColumns || !ReadVarint(bytes, at, headerSize, type)) return false;
        const std::optional<std::uint64_t> length = SerialLength(type);
        if (!length || *length > size - body) return false;
        Column column;
        column.whole = body + *length <= bytes.size();
        column.cell.type = TypeOf(type);
        if (column.whole) column.cell = DecodeColumn(type, bytes.substr(body, *length));
        body += *length;
        columns.push_back(column);
    }
    return body == size;
}

bool IsText(const Column& column, std::string_view text) {
    return column.whole && column.cell.type == StoredType::Text && column.cell.bytes == text;
}

enum class Verdict {
    Row,    // a usable prefs row
    Lost,   // a prefs row that cannot be read whole or holds no usable value
    Other,  // not a prefs row at all
};

struct CellRead {
    Verdict verdict = Verdict::Other;
    std::int64_t rowid = 0;
    std::optional<std::string> key;
    std::optional<PrefsValue> value;
};

CellRead ReadPrefsCell(const Picture& picture, std::string_view page, std::size_t at) {
    CellRead read;
    const std::optional<Payload> payload = ReadPayload(picture, page, at);
    std::vector<Column> columns;
    if (!payload || !DecodeRecord(payload->bytes, payload->size, columns) || columns.size() != 3 ||
        columns[0].cell.type != StoredType::Text || columns[1].cell.type != StoredType::Text) {
        return read;
    }
    read.verdict = Verdict::Lost;
    read.rowid = payload->rowid;
    if (columns[0].whole) read.key = std::string(columns[0].cell.bytes);
    if (!payload->complete || !read.key || !columns[1].whole || !columns[2].whole) return read;
    std::string why;
    read.value = DecodeStoredValue(columns[1].cell.bytes, columns[2].cell, why);
    if (read.value) read.verdict = Verdict::Row;
    return read;
}

// What the table list on page 1 says of the prefs table.
struct TableList {
    bool readable = false;  // read whole: when it names no prefs table, the file is not a save
    std::optional<std::uint32_t> prefsRoot;
};

TableList ReadTableList(const Picture& picture) {
    TableList list;
    const Image* first = picture.Page(1);
    if (first == nullptr || first->bytes.substr(0, kFileMagic.size()) != kFileMagic) return list;
    const Walk walk = WalkTable(picture, 1);
    for (std::uint32_t number : walk.leaves) {
        const std::string_view page = picture.Page(number)->bytes;
        for (std::size_t at : CellsOf(picture, number)) {
            const std::optional<Payload> payload = ReadPayload(picture, page, at);
            std::vector<Column> columns;
            if (!payload || !DecodeRecord(payload->bytes, payload->size, columns) ||
                columns.size() != 5 || !IsText(columns[0], "table") ||
                !IsText(columns[1], "prefs") || columns[3].cell.type != StoredType::Integer) {
                continue;
            }
            const std::int64_t root = columns[3].cell.integer;
            if (root >= 2 && root <= UINT32_MAX) list.prefsRoot = static_cast<std::uint32_t>(root);
        }
    }
    list.readable = list.prefsRoot || !walk.unreadable;
    return list;
}

int RowsOn(const Picture& picture, const Walk& walk) {
    int rows = 0;
    for (std::uint32_t number : walk.leaves) {
        const std::string_view page = picture.Page(number)->bytes;
        for (std::size_t at : CellsOf(picture, number))
            rows += ReadPrefsCell(picture, page, at).verdict == Verdict::Row ? 1 : 0;
    }
    return rows;
}

// Without the table list: the table page no other table page points to that leads to the most
// rows (on a tie the lowest page number).
std::optional<std::uint32_t> RootByShape(const Picture& picture) {
    std::set<std::uint32_t> pointedTo;
    std::vector<std::uint32_t> tablePages;
    for (const auto& [number, image] : picture.current) {
        if (number == 1) continue;
        const auto cells = TableCells(image.bytes, number, picture.usable);
        if (!cells) continue;
        tablePages.push_back(number);
        if (IsLeaf(image.bytes, number)) continue;
        for (std::uint32_t child : Children(image.bytes, number, *cells, picture.usable))
            pointedTo.insert(child);
    }
    std::optional<std::uint32_t> root;
    int most = 0;
    for (std::uint32_t number : tablePages) {
        if (pointedTo.count(number) != 0) continue;
        const int rows = RowsOn(picture, WalkTable(picture, number));
        if (rows > most) {
            most = rows;
            root = number;
        }
    }
    return root;
}

struct Version {
    bool reachable = false;
    int newness = 0;
    std::int64_t rowid = 0;
    PrefsValue value;

    auto Rank() const { return std::tie(reachable, newness, rowid); }
};

class Collector {
  public:
    explicit Collector(const Picture& picture) : picture_(picture) {}

    void ReadLeaf(std::uint32_t number, const Image& image, bool reachable) {
        const auto cells = TableCells(image.bytes, number, picture_.usable);
        if (!cells) return;
        for (std::size_t at : *cells) {
            CellRead read = ReadPrefsCell(picture_, image.bytes, at);
            if (read.verdict == Verdict::Row) {
                Version version{reachable, image.newness, read.rowid, std::move(*read.value)};
                auto [it, added] = versions_.try_emplace(*read.key, version);
                if (!added && version.Rank() > it->second.Rank()) it->second = std::move(version);
            } else if (read.verdict == Verdict::Lost && read.key) {
                lostKeys_.insert(*read.key);
            } else if (reachable) {
                ++lostUnnamed_;  // the table says a row is here, and none can be read
            }
        }
    }

    void Finish(PageScan& scan) const {
        std::vector<std::pair<const std::string*, const Version*>> order;
        for (const auto& [key, version] : versions_)
            order.emplace_back(&key, &version);
        std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
            return a.second->rowid < b.second->rowid;
        });
        for (const auto& [key, version] : order)
            scan.rows.emplace_back(*key, version->value);
        scan.lost = lostUnnamed_;
        for (const std::string& key : lostKeys_)
            scan.lost += versions_.count(key) == 0 ? 1 : 0;
    }

  private:
    const Picture& picture_;
    std::map<std::string, Version> versions_;
    std::set<std::string> lostKeys_;
    int lostUnnamed_ = 0;
};

PageScan ScanWithPageSize(std::string_view db, std::string_view wal, std::uint32_t pageSize) {
    PageScan scan;
    scan.pageSize = pageSize;
    const Picture picture = BuildPicture(db, wal, pageSize);
    const TableList list = ReadTableList(picture);
    if (list.readable && !list.prefsRoot) return scan;  // a sound file of another shape
    const std::optional<std::uint32_t> root =
        list.prefsRoot ? list.prefsRoot : RootByShape(picture);
    Collector collector(picture);
    std::set<std::uint32_t> reached;
    if (root) {
        scan.found = true;
        const Walk walk = WalkTable(picture, *root);
        if (walk.unreadable) {
            scan.lostCountKnown = false;
            scan.damage = fmt::format("page {} of the table is {}", *walk.unreadable, walk.why);
        }
        for (std::uint32_t number : walk.leaves) {
            reached.insert(number);
            collector.ReadLeaf(number, *picture.Page(number), true);
        }
    }
    // Leftovers: leaves outside the tree, and older copies of pages the log replaced.
    for (const auto& [number, image] : picture.current) {
        if (number != 1 && reached.count(number) == 0) collector.ReadLeaf(number, image, false);
    }
    for (const auto& [number, image] : picture.replaced) {
        if (number != 1) collector.ReadLeaf(number, image, false);
    }
    collector.Finish(scan);
    if (!scan.rows.empty()) scan.found = true;
    return scan;
}

}  // namespace

PageScan ScanPrefsPages(std::string_view database, std::string_view wal) {
    std::vector<std::uint32_t> sizes;
    if (const std::uint32_t logged = WalHeaderPageSize(wal)) {
        sizes.push_back(logged);  // its header's checksum vouches for it
    } else {
        if (const std::uint32_t declared = FileHeaderPageSize(database)) sizes.push_back(declared);
        for (std::uint32_t size = kMinPageSize; size <= kMaxPageSize; size *= 2) {
            if (std::find(sizes.begin(), sizes.end(), size) == sizes.end()) sizes.push_back(size);
        }
    }
    PageScan best;
    for (std::uint32_t size : sizes) {
        PageScan scan = ScanWithPageSize(database, wal, size);
        if (best.pageSize == 0 ||
            std::pair(scan.rows.size(), scan.found) > std::pair(best.rows.size(), best.found)) {
            best = std::move(scan);
        }
    }
    if (!best.found) return PageScan{};
    return best;
}

}  // namespace pp
