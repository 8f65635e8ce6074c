/*
 * Checks UpperCase on UTF-8 text: letters with a single capital change, while other characters and
 * malformed bytes pass through.
 */
#include <gtest/gtest.h>

#include "util/TextCase.h"

namespace pp::testing {
namespace {

TEST(UpperCase, TheScriptsOfTheGamesLanguages) {
    const std::pair<const char*, const char*> cases[] = {
        {"Level 3", "LEVEL 3"},
        {"niveau réussi à côté", "NIVEAU RÉUSSI À CÔTÉ"},
        {"frénésie ÿ", "FRÉNÉSIE Ÿ"},
        {"größe über", "GRÖßE ÜBER"},  // ß has no one-letter capital
        {"nível bônus ação", "NÍVEL BÔNUS AÇÃO"},
        {"łódź ąę ŉ", "ŁÓDŹ ĄĘ ŉ"},
        {"уровень ёж", "УРОВЕНЬ ЁЖ"},
        {"レベル 关卡 레벨", "レベル 关卡 레벨"},
        {"÷ 1/2", "÷ 1/2"},
        {"", ""},
    };
    for (const auto& [text, upper] : cases)
        EXPECT_EQ(UpperCase(text), upper) << text;
}

TEST(UpperCase, BytesThatAreNotUtf8AreKept) {
    // The literals are split because a hex escape would swallow the "b" after it as another digit.
    EXPECT_EQ(UpperCase("a\xff"
                        "b\xc3"),
              "A\xff"
              "B\xc3");
    // A three-byte lead with one continuation: both bytes stay and "z" is still read.
    EXPECT_EQ(UpperCase("\xe3\x81z"), "\xe3\x81Z");
}

}  // namespace
}  // namespace pp::testing
