#include "ui/ShopScreen.h"

#include "collections/SkinsManager.h"
#include "core/Hub.h"
#include "services/AdManager.h"
#include "ui/ScreenManager.h"

namespace pp {

void ShopScreen::OnEnable() {
    // Not when the scene wakes with every panel shown, before the flow hides them.
    IGameManager* gm = Hub();
    if (!gm || !gm->ScreenManager() || !gm->ScreenManager()->flowStarted()) return;
    AdManager::SetShowCrossPromo(false);
    // The tiles show the skins' logos: pictures taken the first time anything asks.
    if (SkinsManager* skins = gm->SkinsManager()) skins->RequestLogos();
}

}  // namespace pp
