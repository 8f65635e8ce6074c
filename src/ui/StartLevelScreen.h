#pragma once

#include "ui/Screen.h"

namespace pp {

// The role of the screen shown before the run.
class StartLevelScreen : public Screen {
  protected:
    StartLevelScreen() = default;
    StartLevelScreen(const StartLevelScreen&) = default;
};

}  // namespace pp
