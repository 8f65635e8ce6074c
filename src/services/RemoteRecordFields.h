/*
 * Overloads for bool, int32_t and float share one lookup and one warning: the key is found first,
 * its JSON kind is checked next, and `out` is written only when the value fits. The caller must
 * put the default in `out` beforehand, since none is supplied here.
 */
#pragma once
// Reading one field of a remote record: a missing field keeps its default silently, a field of
// the wrong kind keeps its default with a warning.

#include <cstdint>
#include <limits>
#include <string_view>

#include "platform/json/Json.h"
#include "platform/scene/Log.h"

namespace pp::remote_fields {

// The pointer leads into `record` and is good only while that record lives unchanged. A record
// that is no object, such as null or an array, counts as having no fields, so it gives no warning.
inline const Json* Field(const Json& record, std::string_view name) {
    if (!record.is_object()) return nullptr;
    auto it = record.find(name);
    return it == record.end() ? nullptr : &*it;
}

inline void WrongKind(std::string_view record, std::string_view name) {
    Log::Warning("Remote configuration field {}.{} has the wrong type; keeping its default", record,
                 name);
}

inline void Read(const Json& json, std::string_view record, std::string_view name, bool& out) {
    const Json* f = Field(json, name);
    if (!f) return;
    if (f->is_boolean())
        out = f->get<bool>();
    else
        WrongKind(record, name);
}

inline void Read(const Json& json, std::string_view record, std::string_view name, int32_t& out) {
    const Json* f = Field(json, name);
    if (!f) return;
    if (f->is_number_integer()) {
        const auto v = f->get<int64_t>();
        // Unsigned values are tested before the signed range, because one above INT64_MAX would
        // wrap in `v`: 18446744073709551615 would become -1 and pass the test below.
        if (f->is_number_unsigned() && f->get<uint64_t>() > uint64_t(INT32_MAX)) {
            WrongKind(record, name);
        } else if (v >= std::numeric_limits<int32_t>::min() &&
                   v <= std::numeric_limits<int32_t>::max()) {
            out = static_cast<int32_t>(v);
        } else {
            WrongKind(record, name);
        }
    } else {
        WrongKind(record, name);
    }
}

inline void Read(const Json& json, std::string_view record, std::string_view name, float& out) {
    const Json* f = Field(json, name);
    if (!f) return;
    // Integers are accepted too, so both 27 and 27.5 can fill a float field.
    if (f->is_number())
        out = f->get<float>();
    else
        WrongKind(record, name);
}

}  // namespace pp::remote_fields
