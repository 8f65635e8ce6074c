/*
 * Asks the skins manager about ownership and pays for purchases from the gem wallet.
 */
#include "collections/PlayerSkin.h"

#include "collections/SkinsManager.h"
#include "core/Hub.h"
#include "obstacles/GemsManager.h"

namespace pp {

bool PlayerSkin::isUnlocked() {
    IGameManager* gm = Hub();
    return gm && gm->SkinsManager() && gm->SkinsManager()->IsSkinUnlocked(this);
}

bool PlayerSkin::BuySkin() {
    IGameManager* gm = Hub();
    if (!gm || !gm->GemsManager() || !gm->SkinsManager()) return false;
    // Payment comes first, so a refused one records no purchase.
    if (!gm->GemsManager()->Buy(price)) return false;
    gm->SkinsManager()->BuySkin(this);
    return true;
}

}  // namespace pp
