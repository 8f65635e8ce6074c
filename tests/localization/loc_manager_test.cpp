// The game's one entry point to the table: loading it, the provider it installs, the unknown-ID
// warning, and the time spans it writes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "localization/LocManager.h"
#include "platform/locale/SystemLanguage.h"
#include "platform/scene/Log.h"
#include "platform/ui/Text.h"
#include "util/LocText.h"

namespace pp::testing {
namespace {

// The language override, the table and the text provider belong to the process, not to the test,
// so TearDown clears all three before it removes the directory. The process ID in the directory
// name keeps test processes that run side by side from overwriting each other's tables.
struct LocManagerTest : ::testing::Test {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("posepass-loc-" + std::to_string(::getpid()));
    void SetUp() override { std::filesystem::create_directories(dir); }
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        const auto path = dir / name;
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // file is complete before its path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    void TearDown() override {
        OverrideDeviceLanguage(std::nullopt);
        LocManager::_SetLocData(nullptr);
        SetLocProvider({});
        std::filesystem::remove_all(dir);
    }
};

TEST_F(LocManagerTest, TheTableBecomesTheTextOfEveryLocTextLookup) {
    // Cells are read by position: ID, English, a spare cell, then French. The empty third cell is
    // what puts "Suivant" in the French column.
    const auto file = Write("loc.json", R"({"result": [
        ["Win.Next", "Next", "", "Suivant"], ["Generic.Level", "Level", "", "Niveau"]]})");
    LocManager::SetResourceFile(file);
    OverrideDeviceLanguage(SystemLanguage::French);
    EXPECT_EQ(LocText("Win.Next"), "Suivant");
    EXPECT_EQ(LocTextUpper("Generic.Level"), "NIVEAU");
    EXPECT_EQ(LocManager::Get("Win.Next"), "Suivant");
    EXPECT_TRUE(LocManager::HasLoc("Win.Next"));
    EXPECT_EQ(LocManager::CurrentLanguage(), SystemLanguage::French);
    // Read at each lookup: a language changed during the run shows at once.
    OverrideDeviceLanguage(SystemLanguage::English);
    EXPECT_EQ(LocText("Win.Next"), "Next");
}

TEST_F(LocManagerTest, AnUnknownIdIsEmptyAndWarnedAboutOnce) {
    LocManager::SetResourceFile(Write("loc.json", R"({"result": [["Win.Next", "Next"]]})"));
    // The capture starts after the table is set, so only what the lookups below log is counted.
    ScopedLogCapture log;
    EXPECT_EQ(LocManager::Get("Test.NotInTheTable"), "");
    EXPECT_EQ(LocText("Test.NotInTheTable"), "");
    EXPECT_EQ(LocManager::GetSprite("Test.NotInTheTable"), nullptr);
    // Three lookups of one missing ID, by Get, by LocText and as an image, add up to a single
    // entry. A warning at each lookup would make this three.
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.entries()[0].message, "No text for \"Test.NotInTheTable\": shown as empty");
}

// Missing or refused: an error naming the file, and the built-in English in its place.
TEST_F(LocManagerTest, ATableThatCannotBeReadLeavesTheBuiltInEnglish) {
    const std::pair<std::string, std::string> cases[] = {
        {"missing.json", "cannot be read"},
        {"broken.json", "refused (localization table: result[0]: a row is a list of cells)"},
    };
    // Only broken.json is written. The other case needs missing.json to stay absent from the
    // directory.
    Write("broken.json", R"({"result": ["Win.Next"]})");
    for (const auto& [name, why] : cases) {
        const auto path = dir / name;
        LocManager::SetResourceFile(path);
        // German shows that the fallback does not depend on the language: the built-in texts are
        // English for every device.
        OverrideDeviceLanguage(SystemLanguage::German);
        // The capture opens after SetResourceFile and still receives the error, so the table is
        // read at the first lookup and not when its path is set.
        ScopedLogCapture log;
        EXPECT_EQ(LocText("Win.Next"), "Next") << name;
        EXPECT_EQ(LocText("Feedback.Fever"), "FEVER") << name;
        // Two lookups leave one entry: the failed load is reported once and not tried again for
        // the second text.
        ASSERT_EQ(log.entries().size(), 1u) << name;
        EXPECT_EQ(log.entries()[0].level, LogLevel::Error);
        EXPECT_EQ(log.entries()[0].message, "Localization table " + path.string() + " " + why +
                                                ": the game shows its built-in English");
        // Drops what this case left in place, so that the next path is loaded afresh instead of
        // being answered by the previous fallback.
        LocManager::_SetLocData(nullptr);
    }
}

TEST_F(LocManagerTest, ALabelTakesTheFontOfTheDeviceLanguage) {
    // A table without rows is valid, and enough here: the font follows from the language alone.
    LocManager::SetResourceFile(Write("loc.json", R"({"result": []})"));
    Text label("x");
    const std::pair<SystemLanguage, UiFont> cases[] = {
        {SystemLanguage::Japanese, UiFont::Japanese},
        {SystemLanguage::Russian, UiFont::Russian},
        {SystemLanguage::German, UiFont::Latin},
        {SystemLanguage::Italian, UiFont::Default},
        {SystemLanguage::Chinese, UiFont::ChineseSimplified},
    };
    for (const auto& [language, font] : cases) {
        OverrideDeviceLanguage(language);
        // The same label goes through all the cases, so each call has to replace the font of the
        // one before, back to Default for Italian included.
        LocManager::UpdateTMP(label);
        EXPECT_EQ(label.style.font, font) << SystemLanguageName(language);
    }
}

// No fixture is needed, as the formatting uses neither a table nor a language.
TEST(LocManagerTimespan, HoursMinutesSecondsWithTwoDigitsAndNoDays) {
    using namespace std::chrono;
    EXPECT_EQ(LocManager::ParseTimespan(hours(1) + minutes(5) + seconds(9)), "01:05:09");
    // Whole days are dropped, not carried into the hours: 24 + 2 = 26 hours is one day and 2
    // hours, written "02".
    EXPECT_EQ(LocManager::ParseTimespan(hours(24 + 2) + minutes(3) + seconds(4)), "02:03:04");
    EXPECT_EQ(LocManager::ParseTimespan(seconds(0)), "00:00:00");
    EXPECT_EQ(LocManager::ParseTimespan(hours(23) + minutes(59) + seconds(59)), "23:59:59");
}

}  // namespace
}  // namespace pp::testing
