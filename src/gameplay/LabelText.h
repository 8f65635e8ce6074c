#pragma once
// A text shown in the world (a gate's "x3" label). The renderer draws `text`; game logic only
// writes it.

#include <string>

#include "platform/scene/Component.h"

namespace pp {

class LabelText : public Cloneable<LabelText> {
  public:
    std::string text;
};

}  // namespace pp
