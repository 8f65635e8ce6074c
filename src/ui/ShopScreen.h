#pragma once
// The screen that hosts the random shop (RandomShopController on the same object). Opened from
// the start screen; closing it shows the start screen again.

#include "ui/Screen.h"

namespace pp {

class ShopScreen : public Cloneable<ShopScreen, Screen> {
  public:
    void ShowScreen() override {}
    void WillRemoveScreen() override {}

  protected:
    // The cross promotion stands over the shop's lower buttons: it goes while the shop is open
    // (the way back brings it again, as closing the settings does).
    void OnEnable() override;
};

}  // namespace pp
