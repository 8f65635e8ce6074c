// The table's import and lookups: which translation a language reads, which font it draws
// with, and what a bad document leaves behind.

#include <gtest/gtest.h>

#include <string>

#include "localization/LocalizationData.h"
#include "platform/locale/SystemLanguage.h"

namespace pp::testing {
namespace {

// A row: ID, English, spare, then French to Russian in the import order.
constexpr const char* kDocument = R"({
  "comment": "ignored",
  "result": [
    ["Generic.Level", "Level", "spare", "Niveau", "レベル", "关卡", "關卡", "레벨", "Tingkat",
     "Level DE", "Nivel", "Livello", "Nível", "Уровень", "cell 14 is ignored"],
    ["", "no ID"],
    [null, "no ID either"],
    [],
    ["Generic.Short", "Only English"],
    ["Generic.Level", "Second Level row"],
    ["Generic.Empty", "English", "", ""],
    ["Generic.Number", 50]
  ]
})";

// Holds a language override for one block and ends it even when an ASSERT leaves the test early.
// The destructor clears the override instead of restoring an earlier one, so scopes are not meant
// to be nested.
struct LanguageScope {
    explicit LanguageScope(SystemLanguage language) { OverrideDeviceLanguage(language); }
    ~LanguageScope() { OverrideDeviceLanguage(std::nullopt); }
};

// Gives each test its own freshly imported table, so a test may change it freely. The checks are
// EXPECT because gtest's ASSERT macros return without a value and cannot be used in a function
// that returns one.
LocalizationData Imported() {
    LocalizationData data;
    std::string error;
    EXPECT_TRUE(data.ParseFromJSONString(kDocument, error)) << error;
    EXPECT_EQ(error, "");
    return data;
}

TEST(LocalizationData, ImportReadsCellsByPositionAndSkipsRowsWithoutId) {
    LocalizationData data = Imported();
    // The document has eight rows. Those with an empty ID, a null ID and no cells at all are
    // skipped, which leaves Level at 0, Short at 1, the second Level at 2, Empty at 3 and Number
    // at 4.
    ASSERT_EQ(data.locEntries.size(), 5u);
    const LocEntry& level = data.locEntries[0];
    EXPECT_EQ(level.ID, "Generic.Level");
    // Cell 0 is the ID, 1 is English, 2 is passed over, and 3 to 13 are French to Russian. If the
    // spare cell were counted as a language, each text from French on would land one column off.
    const std::pair<LocColumn, const char*> expected[] = {
        {LocColumn::English, "Level"},           {LocColumn::French, "Niveau"},
        {LocColumn::Japanese, "レベル"},         {LocColumn::ChineseSimplified, "关卡"},
        {LocColumn::ChineseTraditional, "關卡"}, {LocColumn::Korean, "레벨"},
        {LocColumn::Indonesian, "Tingkat"},      {LocColumn::German, "Level DE"},
        {LocColumn::Spanish, "Nivel"},           {LocColumn::Italian, "Livello"},
        {LocColumn::Portuguese, "Nível"},        {LocColumn::Russian, "Уровень"},
    };
    for (const auto& [column, text] : expected)
        EXPECT_EQ(level[column], text);
    EXPECT_EQ(data.locEntries[1].ID, "Generic.Short");
    EXPECT_EQ(data.locEntries[1][LocColumn::English], "Only English");
    // The row ends after its English cell. Columns it does not reach are empty, and the row is
    // still accepted.
    EXPECT_EQ(data.locEntries[1][LocColumn::Russian], "");
    // A repeated ID is kept in the list at its own position; it is only the lookup by ID that
    // passes it over.
    EXPECT_EQ(data.locEntries[2][LocColumn::English], "Second Level row");
    // A number is taken as its text, so 50 becomes "50". Other values that are not texts, such as
    // true or a list, refuse the document.
    EXPECT_EQ(data.locEntries[4][LocColumn::English], "50");
}

// Language, expected translation of Generic.Level, expected font.
struct LanguageCase {
    SystemLanguage language;
    const char* text;
    UiFont font;
};

TEST(LocalizationData, EachLanguageReadsItsColumnAndFont) {
    const LanguageCase cases[] = {
        {SystemLanguage::English, "Level", UiFont::Default},
        {SystemLanguage::French, "Niveau", UiFont::Default},
        {SystemLanguage::German, "Level DE", UiFont::Latin},
        {SystemLanguage::Spanish, "Nivel", UiFont::Latin},
        {SystemLanguage::Italian, "Livello", UiFont::Default},
        {SystemLanguage::Portuguese, "Nível", UiFont::Latin},
        {SystemLanguage::Indonesian, "Tingkat", UiFont::Default},
        {SystemLanguage::Russian, "Уровень", UiFont::Russian},
        {SystemLanguage::Japanese, "レベル", UiFont::Japanese},
        {SystemLanguage::Korean, "레벨", UiFont::Korean},
        {SystemLanguage::Chinese, "关卡", UiFont::ChineseSimplified},
        {SystemLanguage::ChineseSimplified, "关卡", UiFont::ChineseSimplified},
        {SystemLanguage::ChineseTraditional, "關卡", UiFont::ChineseTraditional},
        // Not in the table: English, and the default font.
        {SystemLanguage::Dutch, "Level", UiFont::Default},
        {SystemLanguage::Other, "Level", UiFont::Default},
    };
    LocalizationData data = Imported();
    for (const LanguageCase& c : cases) {
        // One table serves all the cases: the language is read at each lookup and not fixed at
        // import. The scope sits inside the loop so that each override ends before the next
        // begins.
        LanguageScope scope(c.language);
        EXPECT_EQ(data.Get("Generic.Level"), c.text) << SystemLanguageName(c.language);
        EXPECT_EQ(data.GetFont(), c.font) << SystemLanguageName(c.language);
    }
}

TEST(LocalizationData, AnEmptyTranslationStaysEmptyAndAnUnknownIdIsEmpty) {
    LocalizationData data = Imported();
    LanguageScope scope(SystemLanguage::French);
    EXPECT_EQ(data.Get("Generic.Empty"), "");
    // Generic.Empty has an empty French cell and Generic.Short has none, and both give an empty
    // text. English stands in only for a language without a column, such as Dutch, not for a
    // translation that is absent.
    EXPECT_EQ(data.Get("Generic.Short"), "");
    EXPECT_EQ(data.Get("Generic.Missing"), "");
    EXPECT_EQ(data.Get("generic.level"), "");  // IDs are compared exactly
    // Get returns the same empty text for an untranslated row and for an unknown ID; HasLoc is
    // what tells the two apart.
    EXPECT_TRUE(data.HasLoc("Generic.Empty"));
    EXPECT_FALSE(data.HasLoc("Generic.Missing"));
    // Images have their own list, so the ID of a text row finds no image.
    EXPECT_EQ(data.GetSprite("Generic.Level"), nullptr);
}

TEST(LocalizationData, TheFirstOfTwoRowsWithOneIdWins) {
    LocalizationData data = Imported();
    // The index maps an ID to its position in locEntries. Generic.Level stands at 0 and again at
    // 2, and the index keeps 0.
    EXPECT_EQ(data.entriesMap().at("Generic.Level"), 0u);
    LanguageScope scope(SystemLanguage::English);
    EXPECT_EQ(data.Get("Generic.Level"), "Level");
}

TEST(LocalizationData, TheIndexIsBuiltOnceAndALaterImportDoesNotUpdateIt) {
    LocalizationData data = Imported();
    // This lookup makes sure the index exists before the second import; without it the test would
    // not show that an existing index is left alone.
    EXPECT_TRUE(data.HasLoc("Generic.Short"));
    std::string error;
    ASSERT_TRUE(data.ParseFromJSONString(R"({"result": [["Generic.New", "New"]]})", error));
    ASSERT_EQ(data.locEntries.size(), 1u);
    // The new row is in locEntries but not in the index, which still answers with the IDs of the
    // first import.
    EXPECT_FALSE(data.HasLoc("Generic.New"));
    // Five entries were imported and two of them share an ID, so the index holds four.
    EXPECT_EQ(data.entriesMap().size(), 4u);
}

TEST(LocalizationData, ImportKeepsTheImagesAndReplacesTheTexts) {
    LocalizationData data = Imported();
    auto image = std::make_shared<UiImage>();
    LocSpriteEntry logo;
    logo.ID = "Generic.Logo";
    logo[LocColumn::English] = image;
    // The entry is copied into the list, but its image is a shared pointer, so the lookup below
    // can be compared with the very same object.
    data.locSpriteEntries.push_back(logo);
    std::string error;
    ASSERT_TRUE(data.ParseFromJSONString(R"({"result": [["Generic.New", "New"]]})", error));
    ASSERT_EQ(data.locSpriteEntries.size(), 1u);
    ASSERT_EQ(data.locEntries.size(), 1u);
    EXPECT_EQ(data.locEntries[0].ID, "Generic.New");
    LanguageScope scope(SystemLanguage::Japanese);  // no Japanese image: none shown
    EXPECT_EQ(data.GetSprite("Generic.Logo"), nullptr);
    // Replaces the override within the same scope, whose destructor clears this one too.
    OverrideDeviceLanguage(SystemLanguage::Dutch);  // English image
    EXPECT_EQ(data.GetSprite("Generic.Logo"), image);
}

// A refused document leaves the table as it was and says where it went wrong.
TEST(LocalizationData, ABadDocumentIsRefusedWholeAndNamesThePlace) {
    // Places in the messages count from 0: result[0][3] is the fourth cell of the first row, its
    // French text.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"result": [["A.B", "x"])", "localization table: [json.exception.parse_error.101]"},
        {R"([["A.B", "x"]])", "localization table: document: expected an object"},
        {R"({"rows": []})", "localization table: document.result: missing"},
        {R"({"result": {"A.B": "x"}})", "localization table: result: expected a list"},
        {R"({"result": [["A.B", "x"], "A.C"]})",
         "localization table: result[1]: a row is a list of cells"},
        {R"({"result": [["A.B", ["x"]]]})", "localization table: result[0][1]: not a text"},
        {R"({"result": [["A.B", "x", "", true]]})", "localization table: result[0][3]: not a text"},
        {R"({"result": [[{"id": "A.B"}]]})", "localization table: result[0][0]: not a text"},
    };
    for (const auto& [document, why] : cases) {
        // A fresh table for each case, so the checks below see the effect of this document alone.
        LocalizationData data = Imported();
        std::string error;
        EXPECT_FALSE(data.ParseFromJSONString(document, error)) << document;
        // Only the beginning is compared, because the JSON library adds its own details after the
        // error number.
        EXPECT_EQ(error.substr(0, std::string(why).size()), why) << document;
        // Some of these documents have a good row before the bad one, as "A.B" before "A.C". That
        // row must not get in either: the five imported entries stay.
        ASSERT_EQ(data.locEntries.size(), 5u) << document;
        EXPECT_EQ(data.locEntries[0][LocColumn::French], "Niveau") << document;
    }
}

}  // namespace
}  // namespace pp::testing
