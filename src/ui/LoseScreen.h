#pragma once

#include "ui/Screen.h"

namespace pp {

// The role of the screen shown after a lost level.
class LoseScreen : public Screen {
  protected:
    LoseScreen() = default;
    LoseScreen(const LoseScreen&) = default;
};

}  // namespace pp
