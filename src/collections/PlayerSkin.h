#pragma once
// One skin the character can wear. Its name is also its whole ownership key in the store.

#include <string>

#include "platform/scene/Component.h"
#include "platform/ui/UiDrawList.h"

namespace pp {

class PlayerSkin : public Cloneable<PlayerSkin> {
  public:
    std::string name;  // unique, non-empty
    int price = 0;     // gems, on the skins screen
    // The skin's icon (shop items, objectives): a picture of the character wearing it, painted
    // when the window first renders it; blank in a headless run.
    UiImageRef logo;

    // The default skin is always owned; others when the store says so.
    bool isUnlocked();
    // Spends `price` gems and records the purchase; false (nothing changed) when short of gems.
    bool BuySkin();
};

}  // namespace pp
