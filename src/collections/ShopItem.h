#pragma once
// Something the shop sells, whatever it is: its price and picture, whether the player owns and
// wears it, and what buying and wearing it do. The shop knows items through this face only.

#include <string>

#include "platform/ui/UiDrawList.h"

namespace pp {

class ShopItem {
  public:
    virtual ~ShopItem() = default;

    virtual float GetPrice() = 0;
    virtual UiImageRef GetImage() = 0;
    virtual bool IsEquipped() = 0;
    virtual void EquipItem() = 0;
    // The player owns it.
    virtual bool IsAvailable() = 0;
    // Grants it; whatever it cost was paid before.
    virtual void ItemBought() = 0;

    std::string GetFormattedPrice();

    // The item's own name, unique in a shop: the key of its tile.
    std::string name;
};

}  // namespace pp
