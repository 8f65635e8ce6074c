#pragma once
// The skins the character can wear, read from data/skins.json.
//
// Format: "defaultSkin" names the skin that is always owned; it must be the first of "skins".
// Each skin has a "name" (shown as its title and used as its ownership key in the save, unique,
// at most kMostSkinNameLength characters) and a "price" in gems. The default skin wears each
// character model's own outfit and names nothing else; every other skin names its "skinTone"
// ("#rrggbb", optional: the model's own tone when absent) and one of each part of the outfit,
// "pants", "shirt", "shoes", "hair" and "accessory", as {"style": <style>, "color": "#rrggbb"}
// with a style of OutfitStyles (hair and accessory may also be "none").

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/CharacterRig.h"
#include "platform/json/Json.h"
#include "platform/math/Math.h"

namespace pp {

constexpr std::size_t kMostSkinNameLength = 16;  // the skins screen's title box
constexpr int kMostSkinPrice = 100000;

struct SkinOutfitChoice {
    std::string style;  // "none": nothing of this part
    Color color;
};

struct SkinLook {
    std::string name;
    int price = 0;
    bool wearsOwnOutfit = false;    // the default skin: each model as it is built
    std::optional<Color> skinTone;  // none: the model's own
    SkinOutfitChoice pants, shirt, shoes, hair, accessory;

    const SkinOutfitChoice& Choice(OutfitPart part) const;
};

struct SkinList {
    std::string defaultSkinName;
    std::vector<SkinLook> skins;  // the default first
};

// nullptr with `error` set ("<file>: <field path>: <why>") when a field is missing or out of
// bounds.
std::shared_ptr<const SkinList> ParseSkinList(const Json& document, const std::string& fileName,
                                              std::string& error);
// data/skins.json, read once per program. A bad or missing file is logged and leaves the one
// default skin "Classic", so the character still wears its own outfit.
std::shared_ptr<const SkinList> LoadSkinList();

}  // namespace pp
