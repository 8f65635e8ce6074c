/*
 * Redraws one shop tile from its item, asking the item afresh for everything shown on each call.
 */
#include "collections/RandomShopItem.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace pp {

void RandomShopItem::UpdateUI() {
    // Cleared before the check, so a tile without an item loses the mark too.
    ShowCursor(false);
    if (!shopItem) {
        Log::Error("RandomShopItem \"{}\": no item to show", gameObject()->name());
        return;
    }
    if (price) price->SetText(shopItem->GetFormattedPrice());
    if (nameText) nameText->SetText(shopItem->name);
    // An item that returns no image leaves the tile's present sprite.
    if (itemPreviewImage)
        if (UiImageRef image = shopItem->GetImage()) itemPreviewImage->sprite = std::move(image);
    if (equippedView) equippedView->SetActive(shopItem->IsEquipped());
    if (lockedMask) lockedMask->SetActive(!shopItem->IsAvailable());
    if (priceView) priceView->SetActive(false);
}

}  // namespace pp
