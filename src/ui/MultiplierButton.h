#pragma once
// The multiplier screen's claim button: the button sound, then the screen's claim.

#include "platform/scene/Component.h"
#include "platform/scene/ObjectPtr.h"

namespace pp {

class MultiplierScreen;

class MultiplierButton : public Cloneable<MultiplierButton> {
  public:
    ObjectPtr<MultiplierScreen> screen;

    void OnClick();

  protected:
    void Awake() override;
};

}  // namespace pp
