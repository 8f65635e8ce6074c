#pragma once
// Reading fields out of JSON documents, one way for the whole game. Two layers on the same
// checks: strict reading for content files (the first bad field stops the load with
// "<field path>: <why>", see JsonFieldError), and lenient reading for records that come from
// outside (a missing field keeps its default silently, a bad one keeps it with a warning).
// Counts and list lengths always have an upper bound, so a typo cannot build a million walls.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/json/Json.h"
#include "platform/math/Math.h"

namespace pp::json {

// --- the checks: a value or nullopt with `why` set ---------------------------------------------
std::optional<bool> ToBool(const Json& value, std::string& why);
// A whole number from `low` to `high` (unsigned values past the range included).
std::optional<std::int64_t> ToInteger(const Json& value, std::int64_t low, std::int64_t high,
                                      std::string& why);
// A finite number that fits a float.
std::optional<float> ToFloat(const Json& value, std::string& why);
std::optional<std::string> ToString(const Json& value, std::string& why);

// --- strict reading --------------------------------------------------------------------------
// Thrown by the strict readers: what() is "<field path>: <why>".
struct JsonFieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
[[noreturn]] void Fail(const std::string& path, const std::string& why);

std::string Join(const std::string& path, std::string_view key);  // "hub.speed"
std::string Index(const std::string& path, std::size_t i);        // "Levels[3]"

const Json* Find(const Json& object, std::string_view key);
void RequireObject(const Json& value, const std::string& path);
const Json& Require(const Json& object, std::string_view key, const std::string& path);

bool AsBool(const Json& value, const std::string& path);
float AsFloat(const Json& value, const std::string& path);
int AsInt(const Json& value, const std::string& path, int low = INT32_MIN, int high = INT32_MAX);
// 0 to `most`.
int AsCount(const Json& value, const std::string& path, int most);
std::string AsString(const Json& value, const std::string& path);
// [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
Color AsColor(const Json& value, const std::string& path);

// The field under `key` of `object` (whose path is `path`), or `fallback` when it is absent.
bool BoolOr(const Json& object, std::string_view key, const std::string& path, bool fallback);
float FloatOr(const Json& object, std::string_view key, const std::string& path, float fallback);
int IntOr(const Json& object, std::string_view key, const std::string& path, int fallback,
          int low = INT32_MIN, int high = INT32_MAX);
int CountOr(const Json& object, std::string_view key, const std::string& path, int fallback,
            int most);

// Checks `value` is a list of at most `most` entries.
void RequireList(const Json& value, const std::string& path, std::size_t most);

// Calls each(entry, entryPath) for the list under `key` (absent: no call).
template <class Each>
void ForEach(const Json& object, std::string_view key, const std::string& path, std::size_t most,
             Each&& each) {
    const Json* list = Find(object, key);
    if (list == nullptr) return;
    const std::string listPath = Join(path, key);
    RequireList(*list, listPath, most);
    for (std::size_t i = 0; i < list->size(); ++i)
        each((*list)[i], Index(listPath, i));
}

// Runs `parse` and turns a field error (or a JSON library error) into "<file>: <what>" in
// `error`; nullopt then.
template <class Parse>
auto ParseFile(const std::string& fileName, std::string& error, Parse&& parse)
    -> std::optional<decltype(parse())> {
    try {
        return parse();
    } catch (const JsonFieldError& e) {
        error = fileName + ": " + e.what();
    } catch (const Json::exception& e) {
        error = fileName + ": " + e.what();
    }
    return std::nullopt;
}

// --- lenient reading (records from outside) ----------------------------------------------------
// Sets `out` from the field `name` of `record` (called `recordName` in the warning) when it is
// present and good; a present but bad field logs one warning and leaves `out` as it was.
void ReadOr(const Json& record, std::string_view recordName, std::string_view name, bool& out);
void ReadOr(const Json& record, std::string_view recordName, std::string_view name,
            std::int32_t& out);
void ReadOr(const Json& record, std::string_view recordName, std::string_view name, float& out);

}  // namespace pp::json
