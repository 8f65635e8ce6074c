/*
 * Converts preference values to and from the form a save row stores: a kind name plus an integer,
 * real or text cell. Decoding picks its rule by the kind name, then requires a cell type that fits
 * and a value in range. A refusal returns no value and puts the reason in `why`; success leaves
 * `why` untouched.
 */
#include "platform/prefs/PrefsRowDecoding.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace pp {
namespace {

const char* TypeName(StoredType type) {
    switch (type) {
        case StoredType::Integer:
            return "an integer";
        case StoredType::Real:
            return "a real number";
        case StoredType::Text:
            return "text";
        case StoredType::Blob:
            return "a blob";
        case StoredType::Null:
            return "null";
    }
    return "an unknown type";
}

// Lets each failed check set the reason and return empty in one statement.
std::optional<PrefsValue> Refuse(std::string& why, std::string text) {
    why = std::move(text);
    return std::nullopt;
}

}  // namespace

StoredRow StoredRowOf(const PrefsValue& value) {
    StoredRow row;
    row.kind = PrefsKindName(value);
    if (const int* i = std::get_if<int>(&value)) {
        row.type = StoredType::Integer;
        row.integer = *i;
    } else if (const float* f = std::get_if<float>(&value)) {
        row.type = StoredType::Real;
        // Widening to double is exact, so decoding a finite float gives back the same number.
        row.real = static_cast<double>(*f);
    } else {
        row.type = StoredType::Text;
        row.bytes = std::get<std::string>(value);
    }
    return row;
}

std::optional<PrefsValue> DecodeStoredValue(std::string_view kind, const StoredCell& cell,
                                            std::string& why) {
    if (kind == "int") {
        if (cell.type != StoredType::Integer) {
            return Refuse(why, fmt::format("kind int holds {}", TypeName(cell.type)));
        }
        // Checked before the cast so that 2147483648 is refused instead of turning into another
        // number.
        if (cell.integer < std::numeric_limits<int>::min() ||
            cell.integer > std::numeric_limits<int>::max()) {
            return Refuse(why, fmt::format("{} is outside the 32-bit range", cell.integer));
        }
        return PrefsValue(static_cast<int>(cell.integer));
    }
    if (kind == "float") {
        double d = 0;
        if (cell.type == StoredType::Real) {
            d = cell.real;
        } else if (cell.type == StoredType::Integer) {
            d = static_cast<double>(cell.integer);  // another tool may write 2.0 as 2
        } else {
            return Refuse(why, fmt::format("kind float holds {}", TypeName(cell.type)));
        }
        // Infinities are floats the game may store; a finite value past the float range is not.
        if (std::isnan(d) ||
            (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max())) {
            return Refuse(why, fmt::format("{} is not a 32-bit float", d));
        }
        return PrefsValue(static_cast<float>(d));
    }
    if (kind == "string") {
        if (cell.type != StoredType::Text) {
            return Refuse(why, fmt::format("kind string holds {}", TypeName(cell.type)));
        }
        return PrefsValue(std::string(cell.bytes));
    }
    // Kind names match exactly, so "Int" or an empty kind ends here.
    return Refuse(why, "unknown kind");
}

}  // namespace pp
