#pragma once
// The no-thanks button under an offer: it turns the offer of its screen down (the screen plays
// the button sound).

#include "platform/scene/Component.h"
#include "platform/scene/ObjectPtr.h"

namespace pp {

class Screen;

class NoThanksButton : public Cloneable<NoThanksButton> {
  public:
    ObjectPtr<Screen> screen;  // a screen with an offer to decline

    void OnClick();

  protected:
    void Awake() override;
};

}  // namespace pp
