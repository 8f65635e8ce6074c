/*
 * A language is worked out from short codes, from locale names and finally for the device itself.
 * DeviceLanguage takes an override first; an installed source comes before the environment, and
 * English is left when nothing names a language. The override, the source and the environment
 * variables all outlive a single test, so the tests clear what they install and set or unset the
 * variables they depend on.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/locale/SystemLanguage.h"

namespace pp::testing {
namespace {

// Codes are matched exactly, capitals and separators included: "EN" and "zh-hans" are refused.
// "nl" is refused here as well, although a locale name beginning with it is understood as Dutch.
TEST(SystemLanguage, TheCommandLineCodesAndNothingElse) {
    const std::pair<const char*, SystemLanguage> codes[] = {
        {"en", SystemLanguage::English},
        {"fr", SystemLanguage::French},
        {"de", SystemLanguage::German},
        {"es", SystemLanguage::Spanish},
        {"it", SystemLanguage::Italian},
        {"pt", SystemLanguage::Portuguese},
        {"id", SystemLanguage::Indonesian},
        {"ru", SystemLanguage::Russian},
        {"ja", SystemLanguage::Japanese},
        {"ko", SystemLanguage::Korean},
        {"zh", SystemLanguage::Chinese},
        {"zh-Hans", SystemLanguage::ChineseSimplified},
        {"zh-Hant", SystemLanguage::ChineseTraditional},
    };
    for (const auto& [code, language] : codes)
        EXPECT_EQ(LanguageOfCode(code), language) << code;
    for (const char* bad : {"", "EN", "nl", "zh-hans", "fr_FR", "english"})
        EXPECT_EQ(LanguageOfCode(bad), std::nullopt) << bad;
}

// The part after the language matters only for Chinese: a script (Hans, Hant) decides, or else a
// region, with CN and SG simplified, TW and HK traditional. A real language that is not supported
// gives Other, but C, POSIX and an empty name give nothing. The difference counts when the
// environment is searched, where only "nothing" lets the next variable speak.
TEST(SystemLanguage, SystemLocaleNamesInBothSpellings) {
    const std::pair<const char*, std::optional<SystemLanguage>> cases[] = {
        {"fr_FR.UTF-8", SystemLanguage::French},
        {"de-AT", SystemLanguage::German},
        {"pt_BR", SystemLanguage::Portuguese},
        {"ru_RU.KOI8-R", SystemLanguage::Russian},
        {"ja", SystemLanguage::Japanese},
        {"in_ID", SystemLanguage::Indonesian},
        {"nl_NL.UTF-8", SystemLanguage::Dutch},
        {"sv_SE", SystemLanguage::Other},
        {"zh", SystemLanguage::Chinese},
        {"zh-Hans", SystemLanguage::ChineseSimplified},
        {"zh-Hant-HK", SystemLanguage::ChineseTraditional},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_TW", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"C", std::nullopt},
        {"C.UTF-8", std::nullopt},
        {"POSIX", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [locale, language] : cases)
        EXPECT_EQ(LanguageOfLocale(locale), language) << locale;
}

// The environment as a shell leaves it: LC_ALL over LC_MESSAGES over LANG, names without a
// language passed over.
TEST(SystemLanguage, TheDeviceLanguageFromTheEnvironment) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        SystemLanguage expected;
    };
    // In the fourth row "C" and the empty string are both passed over, so LANG decides. The last
    // two rows name no language anywhere and end at English.
    const Case cases[] = {
        {nullptr, nullptr, "ru_RU.UTF-8", SystemLanguage::Russian},
        {nullptr, "ja_JP.UTF-8", "ru_RU.UTF-8", SystemLanguage::Japanese},
        {"ko_KR", "ja_JP.UTF-8", "ru_RU.UTF-8", SystemLanguage::Korean},
        {"C", "", "de_DE", SystemLanguage::German},
        {nullptr, nullptr, "C.UTF-8", SystemLanguage::English},
        {nullptr, nullptr, nullptr, SystemLanguage::English},
    };
    // A null removes the variable instead of setting it to an empty text; both states occur in the
    // rows.
    const auto set = [](const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    };
    // All three variables are set or removed for each row, or a value from the row before would
    // show through.
    for (const Case& c : cases) {
        set("LC_ALL", c.lcAll);
        set("LC_MESSAGES", c.lcMessages);
        set("LANG", c.lang);
        EXPECT_EQ(DeviceLanguage(), c.expected) << (c.lang ? c.lang : "no LANG");
    }
    // The last row left all three variables unset, so once the override is cleared the answer is
    // English again.
    OverrideDeviceLanguage(SystemLanguage::Italian);
    EXPECT_EQ(DeviceLanguage(), SystemLanguage::Italian);
    OverrideDeviceLanguage(std::nullopt);
    EXPECT_EQ(DeviceLanguage(), SystemLanguage::English);
}

TEST(SystemLanguage, AnInstalledSourceComesBeforeTheEnvironment) {
    // French in the environment and Korean from the source: the answer shows which of the two was
    // asked.
    setenv("LANG", "fr_FR.UTF-8", 1);
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    InstallPreferredLocaleSource(
        []() -> std::optional<SystemLanguage> { return SystemLanguage::Korean; });
    EXPECT_EQ(DeviceLanguage(), SystemLanguage::Korean);
    // A source that names no language leaves it to the environment.
    InstallPreferredLocaleSource([]() -> std::optional<SystemLanguage> { return std::nullopt; });
    EXPECT_EQ(DeviceLanguage(), SystemLanguage::French);
    // A null takes the source out again, so that it does not answer in later tests.
    InstallPreferredLocaleSource(nullptr);
    EXPECT_EQ(DeviceLanguage(), SystemLanguage::French);
    unsetenv("LANG");
}

}  // namespace
}  // namespace pp::testing
