#pragma once
// The tile of one item in a shop: its picture, price, marks for worn and locked, the cursor
// highlight, and its button, which reports the item it shows.

#include <memory>

#include "collections/ShopItem.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/ObjectPtr.h"

namespace pp {

class Button;
class GameObject;
class Image;
class Text;

class AShopItem : public Cloneable<AShopItem> {
  public:
    ObjectPtr<Text> price;
    ObjectPtr<GameObject> equippedView;  // shown while the item is worn
    ObjectPtr<GameObject> lockedMask;    // shown while the item is not owned
    ObjectPtr<GameObject> priceView;
    ObjectPtr<GameObject> cursorView;
    ObjectPtr<Image> itemPreviewImage;
    ObjectPtr<Button> buyItemButton;
    ObjectPtr<Text> nameText;  // the item's name, when the tile shows it
    std::shared_ptr<ShopItem> shopItem;

    // Raised with the item when the tile's button is pressed.
    Event<const std::shared_ptr<ShopItem>&> OnClickShopItem;

    virtual void UpdateUI() {}
    void ShowCursor(bool show);
    bool CursorShown() const;

  protected:
    void Start() override;
};

}  // namespace pp
