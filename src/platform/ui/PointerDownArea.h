#pragma once
// Reacts the moment a press starts on its rectangle. With `claimPointer` off the press also
// reaches the game behind (a start area whose press goes on to steer the character).

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

namespace pp {

class PointerDownArea : public Cloneable<PointerDownArea> {
  public:
    Event<Vec2> onPointerDown;  // window pixels
    bool claimPointer = true;
};

}  // namespace pp
