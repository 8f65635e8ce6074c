#pragma once
// Stacks the active children top to bottom at their own heights, stretched to the width less
// the padding, and sizes this element to fit them (the content of a scroll view).

#include "platform/scene/Component.h"

namespace pp {

class VerticalLayout : public Cloneable<VerticalLayout> {
  public:
    float spacing = 24;
    float paddingTop = 0, paddingBottom = 0, paddingLeft = 0, paddingRight = 0;
    bool fitHeight = true;  // grow this element's height to the stack

    // Places the children now (the interface does it every frame before drawing).
    void Arrange();
    float contentHeight() const { return contentHeight_; }

  private:
    float contentHeight_ = 0;
};

}  // namespace pp
