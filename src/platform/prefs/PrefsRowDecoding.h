#pragma once
// Turning one stored row (its kind text and its value cell) back into a value, refusing anything
// the save format cannot mean: an int out of the 32-bit range, text under kind int, a float that
// does not fit, an unknown kind. Free of SQLite so it can be fed any bytes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/prefs/PrefsValue.h"

namespace pp {

// The storage class of the value cell, as the database reports it.
enum class StoredType { Integer, Real, Text, Blob, Null };

struct StoredCell {
    StoredType type = StoredType::Null;
    std::int64_t integer = 0;  // when Integer
    double real = 0;           // when Real
    std::string_view bytes;    // when Text or Blob
};

// One row as stored, owning its bytes: what a queued write compares against before it lands.
struct StoredRow {
    std::string kind;
    StoredType type = StoredType::Null;
    std::int64_t integer = 0;
    double real = 0;
    std::string bytes;

    StoredCell Cell() const { return {type, integer, real, bytes}; }
    bool operator==(const StoredRow&) const = default;
};

// The row a value is written as.
StoredRow StoredRowOf(const PrefsValue& value);

// The value the row holds, or nullopt with `why` saying what is wrong with it.
std::optional<PrefsValue> DecodeStoredValue(std::string_view kind, const StoredCell& cell,
                                            std::string& why);

}  // namespace pp
