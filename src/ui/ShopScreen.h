#pragma once
// The screen that hosts the random shop (RandomShopController on the same object). Opened from
// the start screen; closing it shows the start screen again.

#include "ui/Screen.h"

namespace pp {

class ShopScreen : public Cloneable<ShopScreen, Screen> {
  public:
    void ShowScreen() override {}
    void WillRemoveScreen() override {}
};

}  // namespace pp
