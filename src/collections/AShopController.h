#pragma once
// What every shop has: the items on sale, the purse on its own object, and the button that
// closes it.

#include <memory>
#include <vector>

#include "collections/ShopItem.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/PerInstance.h"

namespace pp {

class IMoneyAccessor;
class QuitShopButton;

class AShopController : public Cloneable<AShopController> {
  public:
    // On sale, in display order. Left empty, the shop sells the skins manager's skins.
    std::vector<std::shared_ptr<ShopItem>> shopItems;
    // Raised by the quit button; the scene closes the shop on it.
    Event<> onClickQuitShop;

    const std::vector<std::shared_ptr<ShopItem>>& ShopItems() const { return shopItems; }
    // The items the player does not own, in sale order.
    std::vector<std::shared_ptr<ShopItem>> NotAvailableItems() const;

    IMoneyAccessor* moneyAccessor() const { return live_.moneyAccessor; }

  protected:
    void Start() override;
    // False, with the error logged, when the object carries no purse.
    bool InitDependencies();
    void InitViews();

  private:
    struct Live {
        IMoneyAccessor* moneyAccessor = nullptr;
        QuitShopButton* quitShopButton = nullptr;
    };
    PerInstance<Live> live_;
};

}  // namespace pp
