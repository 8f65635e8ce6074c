// The components on static labels and images: what they show, with which font, and when.

#include <gtest/gtest.h>

#include <memory>

#include "localization/LocManager.h"
#include "localization/Localizers.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace pp::testing {
namespace {

// Hands a table built in memory straight to LocManager, with no file involved. The two logos are
// separate objects, and the tests compare pointers, so they can tell which one is shown.
struct LocalizersTest : ::testing::Test {
    Engine engine;
    std::shared_ptr<LocalizationData> data = std::make_shared<LocalizationData>();
    UiImageRef englishLogo = std::make_shared<UiImage>();
    UiImageRef japaneseLogo = std::make_shared<UiImage>();

    void SetUp() override {
        std::string error;
        // The ASSERT matters in SetUp: when it fails, gtest skips the test body, which would
        // otherwise run without its table.
        ASSERT_TRUE(data->ParseFromJSONString(R"({"result": [
            ["Generic.Level", "Level", "", "Niveau", "レベル"],
            ["Generic.Reward", "Win {0} gems in {1}", "", "Gagne {0} gemmes en {1}"]]})",
                                              error));
        // Only English and Japanese get an image. The other columns stay null, which the French
        // case of the image test relies on.
        LocSpriteEntry logo;
        logo.ID = "Generic.Logo";
        logo[LocColumn::English] = englishLogo;
        logo[LocColumn::Japanese] = japaneseLogo;
        data->locSpriteEntries.push_back(logo);
        LocManager::_SetLocData(data);
    }
    void TearDown() override {
        OverrideDeviceLanguage(std::nullopt);
        LocManager::_SetLocData(nullptr);
    }
    // Built inactive, as a screen is: it localizes when it is shown.
    LocalizerTMP* Label(const std::string& id) {
        GameObject* object = engine.CreateGameObject("Label");
        object->SetActive(false);
        // The text "authored" marks a label that no localizer has written to yet.
        object->AddComponent<Text>("authored", 60);
        auto* localizer = object->AddComponent<LocalizerTMP>();
        // The ID can still be set after the component is added, because the inactive object has
        // not enabled its localizer.
        localizer->locId = id;
        return localizer;
    }
};

TEST_F(LocalizersTest, ALabelWithAPrefixShowsThePrefixAndTheTranslation) {
    OverrideDeviceLanguage(SystemLanguage::French);
    LocalizerTMP* localizer = Label("Generic.Level");
    localizer->preffix = "> ";
    localizer->suffix = " 3";
    // Called directly, Apply works on an object that is still inactive. The prefix and suffix are
    // joined as written, spaces included: "> " + "Niveau" + " 3".
    localizer->Apply();
    Text* text = localizer->GetComponent<Text>();
    EXPECT_EQ(text->text(), "> Niveau 3");
    EXPECT_EQ(text->style.font, UiFont::Default);
}

TEST_F(LocalizersTest, FormatArgumentsReplaceThePlaceholdersByPosition) {
    OverrideDeviceLanguage(SystemLanguage::French);
    LocalizerTMP* localizer = Label("Generic.Reward");
    // The position in the list is the number in the braces: "50" replaces {0} and "01:05:09"
    // replaces {1}.
    localizer->replaces = {"50", "01:05:09"};
    EXPECT_EQ(localizer->GetFormatedText(), "Gagne 50 gemmes en 01:05:09");
    // No arguments: the placeholders are left alone.
    localizer->replaces.clear();
    EXPECT_EQ(localizer->GetFormatedText(), "Gagne {0} gemmes en {1}");
}

TEST_F(LocalizersTest, ALabelAppliesEachTimeItIsEnabledWithTheLanguageOfThatMoment) {
    OverrideDeviceLanguage(SystemLanguage::Japanese);
    LocalizerTMP* localizer = Label("Generic.Level");
    GameObject* object = localizer->gameObject();
    Text* text = localizer->GetComponent<Text>();
    EXPECT_EQ(text->text(), "authored");
    object->SetActive(true);
    EXPECT_EQ(text->text(), "レベル");
    EXPECT_EQ(text->style.font, UiFont::Japanese);

    object->SetActive(false);
    OverrideDeviceLanguage(SystemLanguage::Russian);  // an empty Russian cell: shown empty
    text->SetText("changed");
    // A frame passes with the label off, to show that no update fetches the text behind its back.
    engine.RunFrames(1);
    EXPECT_EQ(text->text(), "changed");  // disabled: nothing fetched
    // Enabling fetches text and font again, so the label takes up the language that changed while
    // it was off, and "changed" is overwritten.
    object->SetActive(true);
    EXPECT_EQ(text->text(), "");
    EXPECT_EQ(text->style.font, UiFont::Russian);
}

TEST_F(LocalizersTest, BeforeSerializingALabelListsTheIdsAndPreviewsItsText) {
    OverrideDeviceLanguage(SystemLanguage::English);
    LocalizerTMP* localizer = Label("Generic.Level");
    localizer->suffix = "!";
    localizer->OnBeforeSerialize();
    // The texts of the table in row order. Generic.Logo is not among them, as it is an image.
    EXPECT_EQ(localizer->locEntriesIDs,
              (std::vector<std::string>{"Generic.Level", "Generic.Reward"}));
    EXPECT_EQ(localizer->translation, "Level!");
    // Label() never sets this field; the call fills it with the Text on the same object.
    EXPECT_EQ(localizer->text.get(), localizer->GetComponent<Text>());
    EXPECT_EQ(localizer->GetComponent<Text>()->text(), "authored");  // a preview only
}

TEST_F(LocalizersTest, AnImageShowsItsLanguagesSpriteOrNone) {
    GameObject* object = engine.CreateGameObject("Logo");
    object->SetActive(false);
    // The image starts with a sprite, so the null expected for French has to be written by Apply
    // and cannot be an initial value.
    auto* image = object->AddComponent<Image>(Color{1, 1, 1, 1}, japaneseLogo);
    auto* localizer = object->AddComponent<LocalizerSprite>();
    localizer->locId = "Generic.Logo";
    const std::pair<SystemLanguage, UiImageRef> cases[] = {
        {SystemLanguage::Japanese, japaneseLogo},
        {SystemLanguage::Dutch, englishLogo},
        {SystemLanguage::French, nullptr},  // a stored language with no image: none
    };
    for (const auto& [language, sprite] : cases) {
        // One component goes through all the cases, so each Apply has to replace the sprite left
        // by the one before.
        OverrideDeviceLanguage(language);
        localizer->Apply();
        EXPECT_EQ(image->sprite, sprite) << SystemLanguageName(language);
    }
    localizer->locId = "Generic.NoSuchImage";
    OverrideDeviceLanguage(SystemLanguage::English);
    localizer->Apply();
    EXPECT_EQ(image->sprite, nullptr);
    localizer->OnBeforeSerialize();
    // The list comes from the table's images and not from locId, which at this point names an
    // image that does not exist.
    EXPECT_EQ(localizer->locEntriesIDs, (std::vector<std::string>{"Generic.Logo"}));
}

TEST_F(LocalizersTest, ALocalizerWithNothingToFillSaysSo) {
    // The object has neither a Text nor an Image, so both localizers lack the component they write
    // to.
    GameObject* object = engine.CreateGameObject("Bare");
    object->SetActive(false);
    auto* text = object->AddComponent<LocalizerTMP>();
    auto* sprite = object->AddComponent<LocalizerSprite>();
    text->locId = "Generic.Level";
    sprite->locId = "Generic.Logo";
    ScopedLogCapture log;
    text->Apply();
    sprite->Apply();
    // Each Apply logs once and returns, and the entries stand in the order of the calls.
    ASSERT_EQ(log.entries().size(), 2u);
    EXPECT_EQ(log.entries()[0].message, "Text \"Generic.Level\" has no label to show in");
    EXPECT_EQ(log.entries()[1].message, "Image \"Generic.Logo\" has no image to show in");
}

TEST(FormatComposite, PlaceholdersBracesAndMistakes) {
    // With two arguments the valid placeholders are {0} and {1}; the index 2 used below is the
    // first one out of range.
    const std::vector<std::string> two = {"a", "b"};
    // An argument may be used more than once. A doubled brace stands for a single one: in "{{0}}
    // {1}" the first part becomes the plain text "{0}", and only {1} is replaced, by "b".
    const std::pair<const char*, const char*> cases[] = {
        {"{0}-{1}-{0}", "a-b-a"},
        {"{{0}} {1}", "{0} b"},
        {"no placeholder", "no placeholder"},
    };
    for (const auto& [format, expected] : cases)
        EXPECT_EQ(FormatComposite(format, two), expected);
    // A mistake costs only its own placeholder: in "{2} {0}" the first is kept and the second
    // still becomes "a". The twenty-digit index is too large for a 64-bit integer and has to be
    // kept as written too, not wrapped round to a valid position.
    const std::pair<const char*, const char*> mistakes[] = {
        {"{2} {0}", "{2} a"},
        {"{x} {1}", "{x} b"},
        {"{0", "{0"},
        {"1}", "1}"},
        {"{99999999999999999999}", "{99999999999999999999}"},
    };
    for (const auto& [format, expected] : mistakes) {
        // A new capture for each format, so the count below covers one call only.
        ScopedLogCapture log;
        EXPECT_EQ(FormatComposite(format, two), expected);
        ASSERT_EQ(log.entries().size(), 1u) << format;
        // The message quotes the whole format and not just the faulty placeholder, so the text can
        // be found in the table.
        EXPECT_EQ(log.entries()[0].message, std::string("Text \"") + format +
                                                "\" has a placeholder with no argument (2 given): "
                                                "kept as written");
    }
}

}  // namespace
}  // namespace pp::testing
