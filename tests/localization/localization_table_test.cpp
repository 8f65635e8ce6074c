// The shipped table: every text the game can ask for is translated into every language.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "content/ContentPaths.h"
#include "localization/LocManager.h"
#include "platform/json/Json.h"
#include "platform/locale/SystemLanguage.h"
#include "platform/ui/TtfText.h"
#include "util/LocText.h"

namespace pp::testing {
namespace {

// ExpectFullRow prints the name at the index of the empty column, so this order has to be that of
// LocColumn. The names appear in failure messages only.
const char* const kColumnNames[kLocColumnCount] = {
    "English",    "French", "Japanese", "ChineseSimplified", "ChineseTraditional", "Korean",
    "Indonesian", "German", "Spanish",  "Italian",           "Portuguese",         "Russian"};

// Reads the bytes as they are. A file that cannot be opened gives an empty text, which the JSON
// import then refuses.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct ShippedTable {
    LocalizationData data;
    // The check is an EXPECT because gtest's ASSERT macros cannot be used in a constructor. After
    // a refused table the test goes on, with the reason already recorded.
    ShippedTable() {
        std::string error;
        EXPECT_TRUE(data.ParseFromJSONString(ReadAll(ContentFile("localization.json")), error))
            << error;
    }
    // Goes through the index, so a repeated ID gives its first row; null means no row. The pointer
    // leads into locEntries and is good only as long as this table lives and is not imported
    // again.
    const LocEntry* Find(const std::string& id) {
        auto it = data.entriesMap().find(id);
        return it == data.entriesMap().end() ? nullptr : &data.locEntries[it->second];
    }
    // Every column of `id` holds text; the failures name the ID, the column and who asked.
    void ExpectFullRow(const std::string& id, const std::string& askedBy) {
        const LocEntry* entry = Find(id);
        if (entry == nullptr) {
            // A failure that does not stop the test: the return only keeps the loop below from a
            // null entry, and the caller goes on, so one run lists every missing ID.
            ADD_FAILURE() << "\"" << id << "\" (" << askedBy << ") has no row";
            return;
        }
        for (std::size_t c = 0; c < kLocColumnCount; ++c)
            EXPECT_FALSE(entry->values[c].empty())
                << "\"" << id << "\" (" << askedBy << ") has no " << kColumnNames[c];
    }
};

TEST(LocalizationTable, EveryBuiltInKeyHasAFullRowWithTheSameEnglish) {
    ShippedTable table;
    for (const auto& [id, english] : BuiltInEnglish()) {
        table.ExpectFullRow(std::string(id), "built-in English");
        // A missing row was reported just above, so it is only stepped over here. The English must
        // match because the built-in text is what players see when the table cannot be read.
        if (const LocEntry* entry = table.Find(std::string(id))) {
            EXPECT_EQ((*entry)[LocColumn::English], english) << id;
        }
    }
}

// Each translation is drawn with its language's font: a character that font lacks would show
// as an empty box.
TEST(LocalizationTable, EveryTranslationHasItsGlyphsInItsLanguagesFont) {
    // Unlike kColumnNames, this list is not sized by kLocColumnCount, so a column added to the
    // table is checked only once it has a line here.
    const std::pair<SystemLanguage, LocColumn> languages[] = {
        {SystemLanguage::English, LocColumn::English},
        {SystemLanguage::French, LocColumn::French},
        {SystemLanguage::Japanese, LocColumn::Japanese},
        {SystemLanguage::ChineseSimplified, LocColumn::ChineseSimplified},
        {SystemLanguage::ChineseTraditional, LocColumn::ChineseTraditional},
        {SystemLanguage::Korean, LocColumn::Korean},
        {SystemLanguage::Indonesian, LocColumn::Indonesian},
        {SystemLanguage::German, LocColumn::German},
        {SystemLanguage::Spanish, LocColumn::Spanish},
        {SystemLanguage::Italian, LocColumn::Italian},
        {SystemLanguage::Portuguese, LocColumn::Portuguese},
        {SystemLanguage::Russian, LocColumn::Russian},
    };
    ShippedTable table;
    for (const auto& [language, column] : languages) {
        // GetFont reads the language in force at the moment of the call, so the override has to
        // come first.
        OverrideDeviceLanguage(language);
        const UiFont font = table.data.GetFont();
        // Regular and bold are asked separately, as a character may be present in one weight and
        // lacking in the other.
        for (bool bold : {false, true})
            for (const LocEntry& entry : table.data.locEntries) {
                const auto missing = TtfMissingGlyphs(font, bold, entry[column]);
                // No value means there was no font to ask, while an empty list means that no glyph
                // is missing. Without this check the line below would read a value that is not
                // there.
                ASSERT_TRUE(missing.has_value()) << "no font for " << SystemLanguageName(language);
                EXPECT_TRUE(missing->empty())
                    << entry.ID << " in " << SystemLanguageName(language) << ": \"" << entry[column]
                    << "\" has " << missing->size() << " characters its font lacks";
            }
    }
    OverrideDeviceLanguage(std::nullopt);
}

TEST(LocalizationTable, NoTextIdHasTwoRows) {
    ShippedTable table;
    // Walks the list and not the index, since the index keeps one position for an ID and would
    // hide the second row. insert reports false when the ID was already seen.
    std::set<std::string> seen;
    for (const LocEntry& entry : table.data.locEntries)
        EXPECT_TRUE(seen.insert(entry.ID).second) << "\"" << entry.ID << "\" has two rows";
}

// Keys written in the code: those passed to LocText straight, and any literal of a group the
// game's keys use (a key handed on in a variable).
TEST(LocalizationTable, EveryKeyTheCodeNamesHasAFullRow) {
    // The group is the part before the dot, "Win" for "Win.Next". The set keeps each group once,
    // however many keys it has.
    std::set<std::string> groups;
    for (const auto& [id, english] : BuiltInEnglish())
        groups.insert(std::string(id.substr(0, id.find('.'))));
    // Becomes the choice between groups in the second pattern: "Generic" and "Win" give
    // "Generic|Win". The first group gets no bar before it, as an empty alternative would match a
    // literal that starts with a dot.
    std::string groupAlternatives;
    for (const std::string& group : groups)
        groupAlternatives += (groupAlternatives.empty() ? "" : "|") + group;
    // Takes a key of any group, even one the built-in English lacks, but only when the literal is
    // the whole argument.
    const std::regex call(R"re(LocText(?:Upper)?\(\s*"([A-Za-z]+\.[A-Za-z0-9_]+)"\s*\))re");
    // At least one character and the closing quote must follow the dot, so a bare prefix such as
    // "Generic." is not taken for a key. Keys built from such prefixes are checked against the
    // content below.
    const std::regex literal("\"((?:" + groupAlternatives + R"re()\.[A-Za-z0-9_]+)")re");

    ShippedTable table;
    std::set<std::string> checked;
    const std::filesystem::path src = std::filesystem::path(POSEPASS_SOURCE_DIR) / "src";
    for (const auto& file : std::filesystem::recursive_directory_iterator(src)) {
        const auto extension = file.path().extension();
        if (extension != ".cpp" && extension != ".h") continue;
        // Has to be a named string that outlives the loops: the regex iterators and their matches
        // point into it.
        const std::string code = ReadAll(file.path());
        for (const std::regex* pattern : {&call, &literal})
            for (std::sregex_iterator it(code.begin(), code.end(), *pattern), end; it != end; ++it)
                if (checked.insert((*it)[1].str()).second)
                    table.ExpectFullRow((*it)[1].str(), file.path().filename().string());
    }
    // With nothing scanned, the loop would pass without checking anything. A key known to be in
    // the code shows that the files were found and the patterns still match.
    EXPECT_TRUE(checked.count("Feedback.Fever")) << "the scan found no key";
}

// Keys named by the content, or made of a prefix and a name from it: chest titles, unlocked poses
// and environments, objectives.
TEST(LocalizationTable, EveryKeyTheContentNamesHasAFullRow) {
    const auto chests = LoadJsonFile(ContentFile("chests.json"));
    // Stops here when the file does not load, as everything below reads from it.
    ASSERT_TRUE(chests.has_value());
    ShippedTable table;
    for (const Json& chest : chests->at("chests"))
        table.ExpectFullRow("Generic." + chest.at("name").get<std::string>(), "chests.json");
    // Moves and environments are both optional in a reward, and at() throws on a missing key,
    // hence the contains() checks. A move needs one row under "Poses."; an environment needs two,
    // under "NewEnvironments." and "Environments.".
    for (const Json& reward : chests->at("rewards")) {
        if (reward.contains("moves"))
            for (const Json& move : reward.at("moves"))
                table.ExpectFullRow("Poses." + move.at("name").get<std::string>(), "chests.json");
        if (reward.contains("environments"))
            for (const Json& environment : reward.at("environments"))
                for (const char* prefix : {"NewEnvironments.", "Environments."})
                    table.ExpectFullRow(prefix + environment.at("environment").get<std::string>(),
                                        "chests.json");
    }
    const auto objectives = LoadJsonFile(ContentFile("objectives.json"));
    ASSERT_TRUE(objectives.has_value());
    // An objective's description is already a whole key, so no prefix is added.
    for (const Json& objective : objectives->at("objectives"))
        table.ExpectFullRow(objective.at("description").get<std::string>(), "objectives.json");
}

}  // namespace
}  // namespace pp::testing
