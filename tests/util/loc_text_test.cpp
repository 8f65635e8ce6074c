#include <gtest/gtest.h>

#include "util/LocText.h"

namespace pp::testing {
namespace {

TEST(LocText, BuiltInEnglishThenTheInstalledTableThenEnglishAgain) {
    EXPECT_EQ(LocText("Win.Next"), "Next");
    EXPECT_EQ(LocText("No.Such.Key"), "No.Such.Key");  // an unknown key shows as itself
    SetLocProvider([](std::string_view key) { return "fr:" + std::string(key); });
    EXPECT_EQ(LocText("Win.Next"), "fr:Win.Next");
    SetLocProvider({});
    EXPECT_EQ(LocText("Win.Next"), "Next");
}

}  // namespace
}  // namespace pp::testing
