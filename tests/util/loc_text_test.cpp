#include <gtest/gtest.h>

#include "platform/scene/Log.h"
#include "util/LocText.h"

namespace pp::testing {
namespace {

TEST(LocText, BuiltInEnglishThenTheInstalledTableThenEnglishAgain) {
    EXPECT_EQ(LocText("Win.Next"), "Next");
    SetLocProvider([](std::string_view key) { return "fr:" + std::string(key); });
    EXPECT_EQ(LocText("Win.Next"), "fr:Win.Next");
    SetLocProvider({});
    EXPECT_EQ(LocText("Win.Next"), "Next");
}

TEST(LocText, AnUnknownKeyShowsNothingAndIsNamedOnceInTheLog) {
    ScopedLogCapture log;
    EXPECT_EQ(LocText("No.Such.Key"), "");
    EXPECT_EQ(LocText("No.Such.Key"), "");
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, LogLevel::Error);
    EXPECT_EQ(log.entries()[0].message, "LocText: no text for \"No.Such.Key\"; it shows empty");
}

}  // namespace
}  // namespace pp::testing
