#pragma once
// A full-screen panel. The screen manager switches its object on and off and calls the hooks.

#include "platform/scene/Component.h"
#include "ui/IScreen.h"

namespace pp {

class Screen : public Component, public IScreen {
  public:
    // Called whenever the screen manager switches this screen, shown or hidden.
    void ShowScreen() override = 0;
    // Called by a reset on an active start, win or lose screen before it is hidden.
    virtual void WillRemoveScreen() = 0;

  protected:
    Screen() = default;
    Screen(const Screen&) = default;
};

}  // namespace pp
