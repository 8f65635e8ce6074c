#pragma once
// The loading screen's little character: it turns round as its animator's "flipTime" goes from 0
// to 1 (the loader writes the bar's progress there), hopping at the top of each turn.

#include "platform/scene/Component.h"
#include "platform/scene/ObjectPtr.h"

namespace pp {

class Animator;

class LoadingCharacter : public Cloneable<LoadingCharacter> {
  public:
    ObjectPtr<Animator> animator;
    float turns = 2;        // whole turns over the bar's length
    float hopHeight = 120;  // canvas units at the top of a turn
    float restY = 0;        // where it stands

  protected:
    void LateUpdate() override;
};

}  // namespace pp
