// The run's level label in every language: the translation in capitals, a space, the index.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/CurrentLevelDisplayer.h"
#include "util/LocText.h"

namespace pp::testing {
namespace {

TEST(LevelLabelText, TheLevelLabelIsTheTranslationInCapitalsAndTheIndex) {
    struct Case {
        const char* word;
        int level;
        const char* label;
    };
    const std::vector<Case> cases = {
        {"Level", 7, "LEVEL 7"},     {"Level", 0, "LEVEL 0"},   {"Nível", 12, "NÍVEL 12"},
        {"Уровень", 3, "УРОВЕНЬ 3"}, {"レベル", 1, "レベル 1"}, {"Stufe", 1000000, "STUFE 1000000"},
    };
    for (const Case& c : cases) {
        const std::string word = c.word;
        SetLocProvider(
            [word](std::string_view key) { return key == "Generic.Level" ? word : std::string(); });
        EXPECT_EQ(CurrentLevelDisplayer::LevelLabel(c.level), c.label);
    }
    SetLocProvider({});
}

}  // namespace
}  // namespace pp::testing
