/*
 * Turns the skins document into an ordered list of looks. ParseSkinList runs ParseSkin on each
 * entry, which calls ParseChoice for each part, and a broken rule goes to Fail with the path of
 * its field; the caller gets either the whole list or nullptr, not a half-read one. LoadSkinList
 * wraps this for the game: it keeps its first result and puts a list of one skin in place of a
 * failed one, so its callers never see nullptr.
 */
#include "content/SkinContent.h"

#include <algorithm>
#include <set>

#include "content/ContentPaths.h"
#include "platform/json/JsonFields.h"
#include "platform/scene/Log.h"

namespace pp {
namespace {

using namespace json;

constexpr std::size_t kMostSkins = 64;
// Serves the check that the default skin names no part. ParseSkin reads the five parts by hand, so
// a new part goes in both places, as well as in PartKey and Choice.
constexpr OutfitPart kParts[] = {OutfitPart::Pants, OutfitPart::Shirt, OutfitPart::Shoes,
                                 OutfitPart::Hair, OutfitPart::Accessory};

// The same key reads the field and names it in error paths. The return after the switch covers a
// value outside the enum.
const char* PartKey(OutfitPart part) {
    switch (part) {
        case OutfitPart::Pants:
            return "pants";
        case OutfitPart::Shirt:
            return "shirt";
        case OutfitPart::Shoes:
            return "shoes";
        case OutfitPart::Hair:
            return "hair";
        case OutfitPart::Accessory:
            return "accessory";
    }
    return "accessory";
}

// A body without hair or a hat reads fine; a body without clothes does not.
bool MayBeNone(OutfitPart part) {
    return part == OutfitPart::Hair || part == OutfitPart::Accessory;
}

SkinOutfitChoice ParseChoice(const Json& skin, OutfitPart part, const std::string& path) {
    const std::string at = Join(path, PartKey(part));
    const Json& entry = Require(skin, PartKey(part), path);
    RequireObject(entry, at);
    SkinOutfitChoice choice;
    choice.style = AsString(Require(entry, "style", at), Join(at, "style"));
    const std::vector<std::string>& styles = OutfitStyles(part);
    const bool known = std::find(styles.begin(), styles.end(), choice.style) != styles.end();
    // "none" passes for hair and accessory without being in OutfitStyles; for the other parts it
    // is refused like any unlisted style. With styles a and b, the hair message ends "a, b, none".
    if (!known && !(MayBeNone(part) && choice.style == "none")) {
        std::string list;
        for (const std::string& s : styles)
            list += (list.empty() ? "" : ", ") + s;
        if (MayBeNone(part)) list += ", none";
        Fail(Join(at, "style"), "\"" + choice.style + "\" is not one of " + list);
    }
    // With "none" no colour is asked for: one that is given is not read, and choice.color keeps
    // its default.
    if (choice.style != "none")
        choice.color = AsColor(Require(entry, "color", at), Join(at, "color"));
    return choice;
}

SkinLook ParseSkin(const Json& entry, const std::string& path, bool isDefault) {
    RequireObject(entry, path);
    SkinLook look;
    look.name = AsString(Require(entry, "name", path), Join(path, "name"));
    if (look.name.empty()) Fail(Join(path, "name"), "empty");
    if (look.name.size() > kMostSkinNameLength)
        Fail(Join(path, "name"), "longer than " + std::to_string(kMostSkinNameLength) +
                                     " characters, the title box's width");
    look.price = AsInt(Require(entry, "price", path), Join(path, "price"), 0, kMostSkinPrice);
    look.wearsOwnOutfit = isDefault;
    // Fields the default skin would not use are refused instead of ignored. Its five choices stay
    // default-built, not "none", so wearsOwnOutfit must be tested before they are read.
    if (isDefault) {
        for (OutfitPart part : kParts)
            if (Find(entry, PartKey(part)))
                Fail(Join(path, PartKey(part)),
                     "the default skin wears each model's own outfit and names none");
        if (Find(entry, "skinTone"))
            Fail(Join(path, "skinTone"), "the default skin keeps each model's own tone");
        return look;
    }
    if (const Json* tone = Find(entry, "skinTone"))
        look.skinTone = AsColor(*tone, Join(path, "skinTone"));
    look.pants = ParseChoice(entry, OutfitPart::Pants, path);
    look.shirt = ParseChoice(entry, OutfitPart::Shirt, path);
    look.shoes = ParseChoice(entry, OutfitPart::Shoes, path);
    look.hair = ParseChoice(entry, OutfitPart::Hair, path);
    look.accessory = ParseChoice(entry, OutfitPart::Accessory, path);
    return look;
}

}  // namespace

const SkinOutfitChoice& SkinLook::Choice(OutfitPart part) const {
    switch (part) {
        case OutfitPart::Pants:
            return pants;
        case OutfitPart::Shirt:
            return shirt;
        case OutfitPart::Shoes:
            return shoes;
        case OutfitPart::Hair:
            return hair;
        case OutfitPart::Accessory:
            return accessory;
    }
    return accessory;
}

std::shared_ptr<const SkinList> ParseSkinList(const Json& document, const std::string& fileName,
                                              std::string& error) {
    auto parsed = ParseFile(fileName, error, [&] {
        RequireObject(document, "");
        auto list = std::make_shared<SkinList>();
        list->defaultSkinName = AsString(Require(document, "defaultSkin", ""), "defaultSkin");
        Require(document, "skins", "");
        std::set<std::string> names;
        ForEach(document, "skins", "", kMostSkins, [&](const Json& entry, const std::string& at) {
            // The list is still empty while its first entry is parsed, which is what marks the
            // default; the push must therefore stay after the checks.
            SkinLook look = ParseSkin(entry, at, list->skins.empty());
            if (list->skins.empty() && look.name != list->defaultSkinName)
                Fail(Join(at, "name"),
                     "the first skin must be the default skin \"" + list->defaultSkinName + "\"");
            // insert gives false when the name is already there. As the name is the ownership key,
            // two skins sharing it could not be owned separately.
            if (!names.insert(look.name).second)
                Fail(Join(at, "name"), "\"" + look.name + "\" listed twice");
            list->skins.push_back(std::move(look));
        });
        if (list->skins.empty()) Fail("skins", "empty: the default skin must be listed");
        return std::shared_ptr<const SkinList>(std::move(list));
    });
    return parsed ? *parsed : nullptr;
}

std::shared_ptr<const SkinList> LoadSkinList() {
    static std::shared_ptr<const SkinList> cached;
    // The fallback is cached too, so a bad file is read and logged once.
    if (cached) return cached;
    std::string error;
    if (auto document = LoadJsonFile(ContentFile("skins.json")))  // logs a missing or bad file
        cached = ParseSkinList(*document, "skins.json", error);
    if (!cached) {
        // An empty error means the document never reached the parser, and LoadJsonFile has already
        // logged why.
        if (!error.empty()) Log::Error("{}; only the default skin is worn", error);
        auto fallback = std::make_shared<SkinList>();
        fallback->defaultSkinName = "Classic";
        SkinLook classic;
        classic.name = "Classic";
        classic.wearsOwnOutfit = true;
        fallback->skins.push_back(std::move(classic));
        cached = std::move(fallback);
    }
    return cached;
}

}  // namespace pp
