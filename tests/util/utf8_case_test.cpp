/*
 * Checks that Utf8Upper capitalises across scripts, leaves characters without a single capital
 * alone and carries malformed bytes over unchanged.
 */
#include <gtest/gtest.h>

#include "util/Utf8Case.h"

namespace pp::testing {
namespace {

TEST(Utf8Upper, TheScriptsOfTheGamesLanguages) {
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
        EXPECT_EQ(Utf8Upper(text), upper) << text;
}

TEST(Utf8Upper, BytesThatAreNotUtf8AreKept) {
    // The stray byte does not stop the reading, so "b" still changes; the final lead byte has
    // nothing after it and is kept.
    EXPECT_EQ(Utf8Upper("a\xff"
                        "b\xc3"),
              "A\xff"
              "B\xc3");
    EXPECT_EQ(Utf8Upper("\xe3\x81z"), "\xe3\x81Z");
}

}  // namespace
}  // namespace pp::testing
