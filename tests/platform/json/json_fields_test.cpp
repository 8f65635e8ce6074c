// The one field reader: strict for content files, lenient for remote records, the same checks.

#include "platform/json/JsonFields.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "platform/scene/Log.h"

namespace pp::json {
namespace {

// Both bounds belong to the range: 0 and 10 fit in 0 to 10, while 11 and -1 do not. Fractions and
// quoted numbers are refused, not rounded or converted.
TEST(JsonFields, IntegersAreCheckedAgainstTheirRangeWithoutWrapping) {
    struct Case {
        const char* text;
        // Wide enough to hold the 32-bit limits, so that a value one past them is compared as it
        // is and not after wrapping.
        std::int64_t low, high;
        bool fits;
    };
    const Case cases[] = {
        {"5", 0, 10, true},
        {"0", 0, 10, true},
        {"10", 0, 10, true},
        {"11", 0, 10, false},
        {"-1", 0, 10, false},
        {"-3", -5, -1, true},
        {"3", -5, -1, false},
        {"2147483647", INT32_MIN, INT32_MAX, true},
        {"2147483648", INT32_MIN, INT32_MAX, false},
        {"-2147483649", INT32_MIN, INT32_MAX, false},
        {"18446744073709551615", INT32_MIN, INT32_MAX, false},  // -1 if read as signed
        {"1.5", 0, 10, false},
        {"\"3\"", 0, 10, false},
    };
    for (const Case& c : cases) {
        std::string why;
        const auto v = ToInteger(Json::parse(c.text), c.low, c.high, why);
        // A value and a reason exclude each other: a number that fits leaves `why` empty, and a
        // refused one fills it.
        EXPECT_EQ(v.has_value(), c.fits) << c.text;
        EXPECT_EQ(why.empty(), c.fits) << c.text;
    }
}

// In the first parse 1 and 2 pass, and 300 at index 2 is over the cap of 100, so the error names
// hub.walls[2].
TEST(JsonFields, StrictErrorsNameTheFieldPath) {
    const Json doc = Json::parse(R"({"hub": {"walls": [1, 2, 300]}})");
    std::string error;
    // The readers inside are given only a path, not the error string; ParseFile turns their
    // failure into an empty result and puts the file name in front.
    auto parsed = ParseFile("tuning.json", error, [&] {
        int sum = 0;
        const Json& hub = Require(doc, "hub", "");
        // The 10 caps how many entries there may be, the 100 caps each value.
        ForEach(hub, "walls", "hub", 10,
                [&](const Json& v, const std::string& p) { sum += AsCount(v, p, 100); });
        return sum;
    });
    EXPECT_FALSE(parsed);
    EXPECT_EQ(error, "tuning.json: hub.walls[2]: at most 100");
    parsed = ParseFile("tuning.json", error, [&] {
        ForEach(doc["hub"], "walls", "hub", 2, [](const Json&, const std::string&) {});
        return 0;
    });
    EXPECT_EQ(error, "tuning.json: hub.walls: has 3 entries, at most 2 allowed");
}

TEST(JsonFields, RemoteFieldsKeepTheirDefaultOnABadValueWithAWarning) {
    const Json record = Json::parse(
        R"({"level": 4294967296, "huge": 1e300, "flag": 1, "good": 7, "speed": 2.5, "on": true})");
    ScopedLogCapture log;
    // The starting values differ from what the record holds, so a kept default cannot be mistaken
    // for a value read. 4294967296 is 2^32 and would wrap to 0 in 32 bits; `level` must stay 3.
    std::int32_t level = 3, good = 0;
    float huge = 1, speed = 0;
    bool flag = false, on = false, absent = true;
    ReadOr(record, "R", "level", level);
    ReadOr(record, "R", "huge", huge);
    ReadOr(record, "R", "flag", flag);
    ReadOr(record, "R", "good", good);
    ReadOr(record, "R", "speed", speed);
    ReadOr(record, "R", "on", on);
    ReadOr(record, "R", "missing", absent);
    EXPECT_EQ(level, 3);
    EXPECT_EQ(huge, 1);
    EXPECT_FALSE(flag);
    EXPECT_EQ(good, 7);
    EXPECT_EQ(speed, 2.5f);
    EXPECT_TRUE(on);
    EXPECT_TRUE(absent);
    // The three are level, huge and flag. The missing field keeps its default without a warning.
    EXPECT_EQ(log.entries().size(), 3u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "R.level"));
}

}  // namespace
}  // namespace pp::json
