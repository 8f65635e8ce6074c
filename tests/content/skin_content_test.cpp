// data/skins.json as shipped, and the bad fields it refuses, each named with its file and path.

#include "content/SkinContent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ContentPaths.h"

namespace pp {
namespace {

// The parts compared one by one below. A part missing from this list would not count as a
// difference between skins.
constexpr OutfitPart kParts[] = {OutfitPart::Pants, OutfitPart::Shirt, OutfitPart::Shoes,
                                 OutfitPart::Hair, OutfitPart::Accessory};

// The parts (style or colour) in which two skins differ.
int Differences(const SkinLook& a, const SkinLook& b) {
    // The tone is optional, so a skin that sets one also differs from a skin that sets none. With
    // the five parts, the result runs from 0 to 6.
    int n = a.skinTone != b.skinTone;
    for (OutfitPart part : kParts) {
        const SkinOutfitChoice &x = a.Choice(part), &y = b.Choice(part);
        // A part adds at most one, even when style and colour both differ: a red cap against a
        // blue crown counts 1, not 2.
        n += x.style != y.style || x.color != y.color;
    }
    return n;
}

TEST(SkinContent, TheShippedFileDressesEverySkinItsOwnWay) {
    const auto document = LoadJsonFile(ContentFile("skins.json"));
    ASSERT_TRUE(document.has_value());
    std::string error;
    const auto list = ParseSkinList(*document, "skins.json", error);
    // The list is a pointer that is null on failure, so the test has to stop here before reading
    // through it.
    ASSERT_TRUE(list) << error;
    EXPECT_EQ(list->defaultSkinName, "Classic");
    std::vector<std::string> names;
    for (const SkinLook& s : list->skins)
        names.push_back(s.name);
    // The order is part of the check: the entries read by index below, 0 for Classic and 8 for
    // Royal, depend on it.
    EXPECT_EQ(names, (std::vector<std::string>{"Classic", "Sunny", "Skater", "Mint", "Punk",
                                               "Beach", "DJ", "Winter", "Royal", "Ranger", "Ninja",
                                               "Disco", "Candy", "Midnight"}));
    const SkinLook& classic = list->skins[0];
    EXPECT_TRUE(classic.wearsOwnOutfit);
    EXPECT_EQ(classic.price, 0);
    const SkinLook& royal = list->skins[8];
    EXPECT_FALSE(royal.wearsOwnOutfit);
    EXPECT_EQ(royal.price, 500);
    EXPECT_EQ(royal.accessory.style, "crown");
    EXPECT_EQ(royal.accessory.color, Color::FromRgb(0xecc94b));
    EXPECT_EQ(royal.skinTone, Color::FromRgb(0xf0c8a8));
    // Prices rise along the list, and no two skins look nearly alike: each pair differs in at
    // least three of the tone and the five parts of the outfit.
    for (size_t i = 1; i < list->skins.size(); ++i) {
        // Strictly rising from Classic at 0, so every other skin costs something and no two share
        // a price.
        EXPECT_GT(list->skins[i].price, list->skins[i - 1].price) << names[i];
        // Starts at 1 to leave out Classic, which wears each model's own outfit and so has no
        // choices to compare. Stopping before i takes each pair once: skin 3 meets 1 and 2.
        for (size_t j = 1; j < i; ++j)
            EXPECT_GE(Differences(list->skins[i], list->skins[j]), 3) << names[i] << names[j];
    }
}

TEST(SkinContent, ABadFieldIsNamedWithItsFileAndPath) {
    // A complete and valid outfit, so a case that uses it fails only for the field it changes.
    // Hair has no colour here because the style none needs none.
    const std::string look =
        R"("pants": {"style": "shorts", "color": "#112233"},
           "shirt": {"style": "tee", "color": "#112233"},
           "shoes": {"style": "boots", "color": "#112233"},
           "hair": {"style": "none"}, "accessory": {"style": "crown", "color": "#ffcc00"})";
    // Puts the given text after a valid Classic entry, which is why the faults of an added skin
    // are found at skins[1]. The text has to bring its own leading comma.
    auto file = [](const std::string& skins) {
        return R"({"defaultSkin": "Classic", "skins": [{"name": "Classic", "price": 0})" + skins +
               "]}";
    };
    struct Case {
        std::string text, error;
    };
    // The long name has 17 characters, one past the limit. Where a style is refused, the message
    // lists the styles that part accepts, and these differ: none is valid for an accessory but not
    // for a shirt.
    const std::vector<Case> cases = {
        {R"({"skins": []})", "skins.json: defaultSkin: missing"},
        {R"({"defaultSkin": "Classic", "skins": []})",
         "skins.json: skins: empty: the default skin must be listed"},
        {R"({"defaultSkin": "Classic", "skins": [{"name": "Other", "price": 0}]})",
         "skins.json: skins[0].name: the first skin must be the default skin \"Classic\""},
        {R"({"defaultSkin": "Classic", "skins": [{"name": "Classic", "price": 0,
            "hair": {"style": "bun", "color": "#000000"}}]})",
         "skins.json: skins[0].hair: the default skin wears each model's own outfit and names "
         "none"},
        {file(R"(, {"name": "Classic", "price": 5, )" + look + "}"),
         "skins.json: skins[1].name: \"Classic\" listed twice"},
        {file(R"(, {"name": "", "price": 5, )" + look + "}"), "skins.json: skins[1].name: empty"},
        {file(R"(, {"name": "AVeryLongSkinName", "price": 5, )" + look + "}"),
         "skins.json: skins[1].name: longer than 16 characters, the title box's width"},
        {file(R"(, {"name": "Cheap", "price": -1, )" + look + "}"),
         "skins.json: skins[1].price: must be from 0 to 100000"},
        {file(R"(, {"name": "Bare", "price": 5})"), "skins.json: skins[1].pants: missing"},
        {file(R"(, {"name": "Odd", "price": 5, "skinTone": "pink", )" + look + "}"),
         "skins.json: skins[1].skinTone: expected \"#rrggbb\" or \"#rrggbbaa\""},
        {file(R"(, {"name": "Kilt", "price": 5,
            "pants": {"style": "kilt", "color": "#112233"},
            "shirt": {"style": "tee", "color": "#112233"},
            "shoes": {"style": "boots", "color": "#112233"},
            "hair": {"style": "none"}, "accessory": {"style": "none"}})"),
         "skins.json: skins[1].pants.style: \"kilt\" is not one of trousers, shorts"},
        {file(R"(, {"name": "Bald", "price": 5,
            "pants": {"style": "shorts", "color": "#112233"},
            "shirt": {"style": "none"},
            "shoes": {"style": "boots", "color": "#112233"},
            "hair": {"style": "none"}, "accessory": {"style": "none"}})"),
         "skins.json: skins[1].shirt.style: \"none\" is not one of tee, longSleeves"},
        {file(R"(, {"name": "Hat", "price": 5,
            "pants": {"style": "shorts", "color": "#112233"},
            "shirt": {"style": "tee", "color": "#112233"},
            "shoes": {"style": "boots", "color": "#112233"},
            "hair": {"style": "none"}, "accessory": {"style": "tophat", "color": "#000000"}})"),
         "skins.json: skins[1].accessory.style: \"tophat\" is not one of headband, glasses, cap, "
         "beanie, crown, headphones, bow, mask, none"},
        {file(R"(, {"name": "Grey", "price": 5,
            "pants": {"style": "shorts"},
            "shirt": {"style": "tee", "color": "#112233"},
            "shoes": {"style": "boots", "color": "#112233"},
            "hair": {"style": "none"}, "accessory": {"style": "none"}})"),
         "skins.json: skins[1].pants.color: missing"},
    };
    for (const Case& c : cases) {
        // A new string for each case, so a message left from the case before cannot pass for this
        // one.
        std::string error;
        // The texts must be well-formed JSON, since they are parsed before the function under test
        // sees them; what it refuses here is content, not syntax.
        EXPECT_EQ(ParseSkinList(Json::parse(c.text), "skins.json", error), nullptr) << c.error;
        // The full message is compared, not just its start, so adding a style to a part means
        // updating the lists in these cases too.
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    // The counterpart to the cases above: the same helper and outfit with nothing wrong must load,
    // which shows that the refusals come from the changed fields and not from the shared text.
    const auto good = ParseSkinList(
        Json::parse(file(R"(, {"name": "Good", "price": 5, )" + look + "}")), "skins.json", error);
    ASSERT_NE(good, nullptr) << error;
    ASSERT_EQ(good->skins.size(), 2u);
    EXPECT_EQ(good->skins[1].hair.style, "none");
    // Leaving out the tone is allowed and stays visible as no value, instead of being filled in
    // with some colour.
    EXPECT_EQ(good->skins[1].skinTone, std::nullopt);
    EXPECT_EQ(good->skins[1].pants.color, Color::FromRgb(0x112233));
}

}  // namespace
}  // namespace pp
