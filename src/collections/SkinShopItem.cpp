/*
 * Adapts one skin to the shop's item interface. Ownership, equipping and granting go through the
 * skins manager, looked up from the hub on each call, while price and logo are read from the skin
 * itself. Without the skin or the manager, the item reads as neither worn nor owned.
 */
#include "collections/SkinShopItem.h"

#include "collections/PlayerSkin.h"
#include "collections/SkinsManager.h"
#include "core/Hub.h"
#include "core/SaveKeys.h"
#include "platform/scene/Log.h"
#include "platform/ui/UiShapes.h"

namespace pp {

SkinShopItem::SkinShopItem(PlayerSkin* skin) : playerSkin(skin) {
    // A copy, so the name still serves the tile key and the log after the skin is gone.
    if (skin) name = skin->name;
}

SkinsManager* SkinShopItem::Skins() {
    IGameManager* gm = Hub();
    SkinsManager* skins = gm ? gm->SkinsManager() : nullptr;
    if (!skins) Log::Error("SkinShopItem: no skins manager");
    return skins;
}

float SkinShopItem::GetPrice() {
    const PlayerSkin* skin = playerSkin.Get();
    return skin ? static_cast<float>(skin->price) : 0.0f;
}

UiImageRef SkinShopItem::GetImage() {
    if (const PlayerSkin* skin = playerSkin.Get(); skin && skin->logo) return skin->logo;
    static const UiImageRef standIn = MakeFigure(170);
    return standIn;
}

bool SkinShopItem::IsEquipped() {
    const PlayerSkin* skin = playerSkin.Get();
    SkinsManager* skins = Skins();
    if (!skin || !skins) return false;
    // Worn is decided by name, not by index, so two skins sharing a name would both read as worn.
    std::string current = Saved::Get(SaveKeys::CurrentSkin);
    if (current.empty()) current = skins->defaultSkinName;
    return current == skin->name;
}

void SkinShopItem::EquipItem() {
    PlayerSkin* skin = playerSkin.Get();
    SkinsManager* skins = Skins();
    if (!skin || !skins) return;
    skins->EquipSkin(skin);
}

bool SkinShopItem::IsAvailable() {
    SkinsManager* skins = Skins();
    return skins && skins->IsSkinUnlocked(playerSkin.Get());
}

void SkinShopItem::ItemBought() {
    PlayerSkin* skin = playerSkin.Get();
    SkinsManager* skins = Skins();
    if (!skin || !skins) {
        Log::Error("SkinShopItem: \"{}\" cannot be granted: its skin is gone", name);
        return;
    }
    skins->UnlockSkin(skin);
}

std::vector<std::shared_ptr<ShopItem>> SkinShopItems(const SkinsManager& skins) {
    std::vector<std::shared_ptr<ShopItem>> items;
    // Null entries are skipped, so an item's position can differ from its skin's index in the
    // manager.
    for (PlayerSkin* skin : skins.playerSkins)
        if (skin) items.push_back(std::make_shared<SkinShopItem>(skin));
    return items;
}

}  // namespace pp
