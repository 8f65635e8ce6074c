/*
 * Converts JSON values to C++ types and builds the messages for those that do not fit. The To...
 * checks hold the rules and never throw for a bad type or range: they return nullopt and fill in a
 * reason. The As... readers call them and pass the reason to Fail with the field's path, while the
 * ReadOr overloads go through Lenient, which logs the reason and leaves the target alone. Both
 * kinds look fields up with Find, so absence means the same to each.
 */
#include "platform/json/JsonFields.h"

#include <cmath>
#include <limits>

#include "platform/scene/Log.h"

namespace pp::json {

std::optional<bool> ToBool(const Json& value, std::string& why) {
    if (value.is_boolean()) return value.get<bool>();
    why = "expected true or false";
    return std::nullopt;
}

// Both bounds are inclusive. The test is on how the number is stored, not on its value, so 3.0 is
// refused as a non-integer.
std::optional<std::int64_t> ToInteger(const Json& value, std::int64_t low, std::int64_t high,
                                      std::string& why) {
    if (!value.is_number_integer()) {
        why = "expected an integer";
        return std::nullopt;
    }
    // Non-negative numbers are held unsigned, and above INT64_MAX read as signed would wrap.
    bool fits = false;
    if (value.is_number_unsigned()) {
        // Compared as unsigned, with the signs of the bounds settled first, because casting a
        // negative bound to unsigned would make it huge. With low -5 and high 10, the value 7
        // passes: high is not negative, 7 <= 10, and a low of 0 or less needs no test. With a
        // negative high nothing unsigned can fit.
        const std::uint64_t u = value.get<std::uint64_t>();
        fits = high >= 0 && u <= static_cast<std::uint64_t>(high) &&
               (low <= 0 || u >= static_cast<std::uint64_t>(low));
    } else {
        const std::int64_t v = value.get<std::int64_t>();
        fits = v >= low && v <= high;
    }
    if (!fits) {
        why = high == INT32_MAX && low == INT32_MIN
                  ? "out of the 32-bit range"
                  : "must be from " + std::to_string(low) + " to " + std::to_string(high);
        return std::nullopt;
    }
    // The cast cannot wrap: the value was found to be at most high, which is itself an int64.
    return value.is_number_unsigned() ? static_cast<std::int64_t>(value.get<std::uint64_t>())
                                      : value.get<std::int64_t>();
}

std::optional<float> ToFloat(const Json& value, std::string& why) {
    if (!value.is_number()) {
        why = "expected a number";
        return std::nullopt;
    }
    // Widened to double first so the range is tested before narrowing: 1e39 is finite as a double
    // but beyond the largest float, about 3.4e38. Integers are accepted as well.
    const double d = value.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
        why = "expected a finite number";
        return std::nullopt;
    }
    return static_cast<float>(d);
}

std::optional<std::string> ToString(const Json& value, std::string& why) {
    if (value.is_string()) return value.get<std::string>();
    why = "expected a string";
    return std::nullopt;
}

void Fail(const std::string& path, const std::string& why) {
    throw JsonFieldError(path + ": " + why);
}

// An empty path stands for the document root, so a top-level key gets no leading dot.
std::string Join(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string Index(const std::string& path, std::size_t i) {
    return path + "[" + std::to_string(i) + "]";
}

// Gives nullptr both for an absent key and for a value that is not an object; callers that must
// tell these apart call RequireObject first. A key holding null counts as present, so it goes on
// to the type checks and fails there. The pointer refers into `object` and lasts only as long as
// that entry does.
const Json* Find(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

void RequireObject(const Json& value, const std::string& path) {
    if (!value.is_object()) Fail(path, "expected an object");
}

// A non-object is reported as a missing key here, because Find does not distinguish the two. The
// returned reference points into `object`.
const Json& Require(const Json& object, std::string_view key, const std::string& path) {
    const Json* value = Find(object, key);
    if (value == nullptr) Fail(Join(path, key), "missing");
    return *value;
}

bool AsBool(const Json& value, const std::string& path) {
    std::string why;
    auto v = ToBool(value, why);
    if (!v) Fail(path, why);
    return *v;
}

float AsFloat(const Json& value, const std::string& path) {
    std::string why;
    auto v = ToFloat(value, why);
    if (!v) Fail(path, why);
    return *v;
}

int AsInt(const Json& value, const std::string& path, int low, int high) {
    std::string why;
    auto v = ToInteger(value, low, high, why);
    if (!v) Fail(path, why);
    // Narrowing loses nothing, since both bounds came in as int.
    return static_cast<int>(*v);
}

int AsCount(const Json& value, const std::string& path, int most) {
    std::string why;
    // Negative integers are caught first to get their own message. After this, an integer that
    // ToInteger refuses can only be too large, which is why the failure below may say "at most".
    if (value.is_number_integer() && !value.is_number_unsigned() && value.get<std::int64_t>() < 0)
        Fail(path, "must not be negative");
    auto v = ToInteger(value, 0, most, why);
    if (!v) Fail(path, value.is_number_integer() ? "at most " + std::to_string(most) : why);
    return static_cast<int>(*v);
}

std::string AsString(const Json& value, const std::string& path) {
    std::string why;
    auto v = ToString(value, why);
    if (!v) Fail(path, why);
    return std::move(*v);
}

// The ...Or readers use the fallback for absence alone: a present field of the wrong type still
// throws, with its full path.
bool BoolOr(const Json& object, std::string_view key, const std::string& path, bool fallback) {
    const Json* v = Find(object, key);
    return v ? AsBool(*v, Join(path, key)) : fallback;
}

float FloatOr(const Json& object, std::string_view key, const std::string& path, float fallback) {
    const Json* v = Find(object, key);
    return v ? AsFloat(*v, Join(path, key)) : fallback;
}

// The fallback is returned without a range check, so the caller keeps it within low and high
// itself.
int IntOr(const Json& object, std::string_view key, const std::string& path, int fallback, int low,
          int high) {
    const Json* v = Find(object, key);
    return v ? AsInt(*v, Join(path, key), low, high) : fallback;
}

int CountOr(const Json& object, std::string_view key, const std::string& path, int fallback,
            int most) {
    const Json* v = Find(object, key);
    return v ? AsCount(*v, Join(path, key), most) : fallback;
}

void RequireList(const Json& value, const std::string& path, std::size_t most) {
    if (!value.is_array()) Fail(path, "expected a list");
    // The limit is inclusive: with most = 3, three entries pass and four fail.
    if (value.size() > most) {
        Fail(path, "has " + std::to_string(value.size()) + " entries, at most " +
                       std::to_string(most) + " allowed");
    }
}

namespace {

// Shared body of the ReadOr overloads. `check` is one of the To... functions or a lambda around
// one, and `out` is written only after it succeeds, so a default set beforehand survives a bad
// field.
template <class T, class Check>
void Lenient(const Json& record, std::string_view recordName, std::string_view name, T& out,
             Check&& check) {
    const Json* f = Find(record, name);
    if (f == nullptr) return;
    std::string why;
    auto v = check(*f, why);
    if (v) {
        // The cast matters for integers, where the check yields an int64; the overload's 32-bit
        // bounds keep it lossless.
        out = static_cast<T>(*v);
    } else {
        Log::Warning("Remote configuration field {}.{}: {}; keeping its default", recordName, name,
                     why);
    }
}

}  // namespace

void ReadOr(const Json& record, std::string_view recordName, std::string_view name, bool& out) {
    Lenient(record, recordName, name, out, ToBool);
}

void ReadOr(const Json& record, std::string_view recordName, std::string_view name,
            std::int32_t& out) {
    // The lambda supplies the bounds, giving ToInteger the two-argument form Lenient calls.
    Lenient(record, recordName, name, out, [](const Json& v, std::string& why) {
        return ToInteger(v, INT32_MIN, INT32_MAX, why);
    });
}

void ReadOr(const Json& record, std::string_view recordName, std::string_view name, float& out) {
    Lenient(record, recordName, name, out, ToFloat);
}

namespace {
// Gives 0 to 15 for a digit in either case, or -1, which no digit yields, so callers can test for
// a negative.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
Color AsColor(const Json& value, const std::string& path) {
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
            Fail(path, "expected \"#rrggbb\" or \"#rrggbbaa\"");
        // Alpha starts at 1, so the form without an alpha pair comes out opaque.
        float channels[4] = {1, 1, 1, 1};
        // Channel c takes the characters at 1 + 2c and 2 + 2c. Seven characters give c = 0 to 2,
        // nine give 0 to 3, and the length test above keeps both indices inside the text.
        // "#ff8000" becomes 1, 128/255 (about 0.502) and 0.
        for (size_t c = 0; c * 2 + 1 < text.size(); ++c) {
            const int hi = HexDigit(text[1 + c * 2]), lo = HexDigit(text[2 + c * 2]);
            if (hi < 0 || lo < 0) Fail(path, "bad hex digit");
            channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return {channels[0], channels[1], channels[2], channels[3]};
    }
    if (!value.is_array() || (value.size() != 3 && value.size() != 4))
        Fail(path, "expected a colour: [r, g, b], [r, g, b, a] or \"#rrggbb\"");
    float channels[4] = {1, 1, 1, 1};
    for (size_t c = 0; c < value.size(); ++c) {
        // Each entry has its own path, so a bad green value is reported at index [1] rather than
        // against the colour as a whole.
        channels[c] = AsFloat(value[c], Index(path, c));
        if (channels[c] < 0 || channels[c] > 1)
            Fail(Index(path, c), "colour channels go from 0 to 1");
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace pp::json
