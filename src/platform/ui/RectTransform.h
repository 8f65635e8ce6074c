#pragma once
// Where an interface element sits inside its parent's rectangle, in canvas units (the canvas's
// reference resolution), origin top-left, y down. Anchors are fractions of the parent (equal
// anchors pin a point, different ones stretch), the pivot is the element's own fixed point, and
// the offset from the anchors is the Transform's local position (x, y), so position tweens move
// interface elements too. The Transform's local scale scales the element around its pivot.
// An object without a RectTransform fills its parent.

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiDrawList.h"

namespace pp {

class RectTransform : public Cloneable<RectTransform> {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};  // size beyond the anchors' span

    // The offset from the anchors (the Transform's local x and y).
    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 p);

    // Pins the element to one point of its parent with a fixed size.
    void Place(Vec2 anchor, Vec2 size, Vec2 offset = {}, Vec2 pivotAt = {0.5f, 0.5f});
    // Stretches it over the parent, inset by `inset` on every side.
    void Stretch(float inset = 0);

    // The element's rectangle in window pixels inside `parent` (window pixels), with `scale`
    // window pixels per canvas unit for the offsets and sizes. The local scale is not applied.
    UiRect Compute(const UiRect& parent, float scale) const;
};

}  // namespace pp
