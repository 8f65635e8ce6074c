#pragma once
// A tile of the random shop: no price of its own (the shop sells a random one), the item's
// picture, and the worn and locked marks.

#include "collections/AShopItem.h"

namespace pp {

class RandomShopItem : public Cloneable<RandomShopItem, AShopItem> {
  public:
    void UpdateUI() override;
};

}  // namespace pp
