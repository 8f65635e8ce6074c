/*
 * Reports presses on a shop tile and switches its optional cursor.
 */
#include "collections/AShopItem.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

namespace pp {

void AShopItem::Start() {
    if (!buyItemButton) return;  // a tile that only shows
    // The item is read at the press, so a later change of shopItem is respected.
    buyItemButton->onClick.Add(this, [this] { OnClickShopItem.Raise(shopItem); });
}

void AShopItem::ShowCursor(bool show) {
    if (cursorView) cursorView->SetActive(show);
}

bool AShopItem::CursorShown() const {
    return cursorView && cursorView->activeSelf();
}

}  // namespace pp
