#include "ui/ShopScreen.h"

#include "core/Hub.h"
#include "services/AdManager.h"
#include "ui/ScreenManager.h"

namespace pp {

void ShopScreen::OnEnable() {
    // Not when the scene wakes with every panel shown, before the flow hides them.
    IGameManager* gm = Hub();
    if (!gm || !gm->ScreenManager() || !gm->ScreenManager()->flowStarted()) return;
    AdManager::SetShowCrossPromo(false);
}

}  // namespace pp
