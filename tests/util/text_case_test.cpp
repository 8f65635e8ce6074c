#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "util/TextCase.h"

namespace pp::testing {
namespace {

TEST(TextCase, CapitalsOfEveryScriptTheGameSpeaks) {
    struct Case {
        std::string text, upper;
    };
    const std::vector<Case> cases = {
        {"level 12", "LEVEL 12"},
        {"Nível", "NÍVEL"},
        {"Niveau écran à l'œil", "NIVEAU ÉCRAN À L'ŒIL"},
        {"Stufe größer", "STUFE GRÖßER"},  // ß has no single capital
        {"ÿ", "Ÿ"},
        {"łódź ı", "ŁÓDŹ I"},
        {"Уровень ёж", "УРОВЕНЬ ЁЖ"},
        {"ελληνικά ς", "ΕΛΛΗΝΙΚΆ Σ"},
        {"tiếng việt", "TIẾNG VIỆT"},
        {"レベル", "レベル"},
        {"레벨", "레벨"},
        {"关卡", "关卡"},
        {"÷ × ½", "÷ × ½"},
        {"", ""},
        {"\xff"
         "a",
         "\xff"
         "A"},               // not UTF-8: the byte stays, the rest is read on
        {"a\xc3", "A\xc3"},  // cut short
    };
    for (const Case& c : cases)
        EXPECT_EQ(UpperCase(c.text), c.upper) << c.text;
}

}  // namespace
}  // namespace pp::testing
