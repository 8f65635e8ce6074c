#pragma once

#include "ui/WinScreen.h"

namespace pp {

// The plain win panel: static, no behaviour of its own.
class LevelCompletedScreen : public Cloneable<LevelCompletedScreen, WinScreen> {
  public:
    void ShowScreen() override {}
    void WillRemoveScreen() override {}
};

}  // namespace pp
