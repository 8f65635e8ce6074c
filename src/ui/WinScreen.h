#pragma once

#include "ui/Screen.h"

namespace pp {

// The role of the screen shown after a won level.
class WinScreen : public Screen {
  public:
    void ShowScreen() override {}

  protected:
    WinScreen() = default;
    WinScreen(const WinScreen&) = default;
};

}  // namespace pp
