/*
 * Checks that LocText answers from the installed provider, or from the built-in English when there
 * is none. The provider is shared by all callers, so a test that sets one has to clear it again.
 */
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

TEST(LocText, TheRunsFeedbackHasItsEnglish) {
    EXPECT_EQ(LocText("Feedback.Perfect"), "PERFECT");
    EXPECT_EQ(LocText("Feedback.Fever"), "FEVER");
}

TEST(LocText, AnUnknownKeyReadsAsEmptyAndIsReportedOnce) {
    ScopedLogCapture log;
    EXPECT_EQ(LocText("Test.NoSuchKey"), "");
    EXPECT_EQ(LocText("Test.NoSuchKey"), "");
    // Two lookups, one entry: the second stays silent.
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.entries()[0].message, "No text for \"Test.NoSuchKey\": shown as empty");
}

}  // namespace
}  // namespace pp::testing
