#pragma once
// A skin for sale: the shop asks the skins manager whether it is owned and worn, and grants
// and equips it through it.

#include <memory>
#include <vector>

#include "collections/ShopItem.h"
#include "platform/scene/Handle.h"

namespace pp {

class PlayerSkin;
class SkinsManager;

class SkinShopItem : public ShopItem {
  public:
    explicit SkinShopItem(PlayerSkin* skin);

    Handle<PlayerSkin> playerSkin;

    float GetPrice() override;
    // The skin's logo; a stand-in figure when it has none.
    UiImageRef GetImage() override;
    // The stored "CURRENT_SKIN" (the default skin when none is stored) is this skin.
    bool IsEquipped() override;
    // Stored and shown at once.
    void EquipItem() override;
    bool IsAvailable() override;
    // Unlocked through the skins manager; no gems are taken here.
    void ItemBought() override;

  private:
    static SkinsManager* Skins();
};

// One item for each skin of the manager, in its order.
std::vector<std::shared_ptr<class ShopItem>> SkinShopItems(const SkinsManager& skins);

}  // namespace pp
