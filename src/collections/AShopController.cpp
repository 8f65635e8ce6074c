/*
 * Sets a shop up when it starts: first the purse and the items, then the quit button. Without a
 * purse the second step is skipped, so pressing quit raises nothing.
 */
#include "collections/AShopController.h"

#include "collections/IMoneyAccessor.h"
#include "collections/ShopButtons.h"
#include "collections/SkinShopItem.h"
#include "collections/SkinsManager.h"
#include "core/Hub.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/ui/Button.h"

namespace pp {

std::vector<std::shared_ptr<ShopItem>> AShopController::NotAvailableItems() const {
    std::vector<std::shared_ptr<ShopItem>> locked;
    // Empty entries in the list are passed over.
    for (const auto& item : shopItems)
        if (item && !item->IsAvailable()) locked.push_back(item);
    return locked;
}

void AShopController::Start() {
    if (InitDependencies()) InitViews();
}

bool AShopController::InitDependencies() {
    live_.moneyAccessor = GetComponent<IMoneyAccessor>();
    if (!live_.moneyAccessor) {
        Log::Error("There is no money accessor assigned to the game object");
        return false;
    }
    // A list filled beforehand is kept. A shop that stays empty only logs a warning and still
    // returns true, so its quit button gets connected.
    if (shopItems.empty()) {
        IGameManager* gm = Hub();
        if (gm && gm->SkinsManager()) shopItems = SkinShopItems(*gm->SkinsManager());
        if (shopItems.empty()) Log::Warning("The shop has nothing on sale");
    }
    return true;
}

void AShopController::InitViews() {
    live_.quitShopButton = gameObject()->GetComponentInChildren<QuitShopButton>(true);
    // Having no quit button is accepted silently; one without a Button beside it is logged as an
    // error.
    if (!live_.quitShopButton) return;
    if (Button* button = live_.quitShopButton->GetComponent<Button>())
        button->onClick.Add(this, [this] { onClickQuitShop.Raise(); });
    else
        Log::Error("The shop's quit button has no button to press");
}

}  // namespace pp
