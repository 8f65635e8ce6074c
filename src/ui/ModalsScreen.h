#pragma once

#include "ui/Screen.h"

namespace pp {

// The screen slot reserved for the modal layer.
class ModalsScreen : public Cloneable<ModalsScreen, Screen> {
  public:
    void ShowScreen() override {}
    void WillRemoveScreen() override {}
};

}  // namespace pp
