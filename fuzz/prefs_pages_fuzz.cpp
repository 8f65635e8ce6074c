// Any bytes as a save file and its log: the page scan ends, reads nothing outside them, and
// gives each key once with a value that writes back as itself.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "platform/prefs/PrefsPageScan.h"
#include "platform/prefs/PrefsRowDecoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first two bytes say how many of the rest are the file; what follows is its log.
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (input.size() < 2) return 0;
    const std::size_t declared = (static_cast<std::size_t>(data[0]) << 8) | data[1];
    const std::string_view rest = input.substr(2);
    const std::string_view file = rest.substr(0, declared);
    const std::string_view wal = rest.substr(file.size());

    const pp::PageScan scan = pp::ScanPrefsPages(file, wal);
    if (scan.lost < 0 || (!scan.found && !scan.rows.empty())) std::abort();
    std::set<std::string> keys;
    for (const auto& [key, value] : scan.rows) {
        if (!keys.insert(key).second) std::abort();
        const pp::StoredRow row = pp::StoredRowOf(value);
        std::string why;
        if (!pp::DecodeStoredValue(row.kind, row.Cell(), why)) std::abort();
    }
    return 0;
}
