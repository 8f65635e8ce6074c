#pragma once
// A rectangle of colour, or a sprite tinted by the colour, optionally filled only in part
// (a bar that grows from one side).

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiDrawList.h"

namespace pp {

enum class FillMethod { None, Horizontal, Vertical };

class Image : public Cloneable<Image> {
  public:
    Image() = default;
    explicit Image(Color c, UiImageRef s = nullptr) : color(c), sprite(std::move(s)) {}

    Color color{1, 1, 1, 1};
    UiImageRef sprite;  // null: a solid rectangle
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;      // 0..1 of the rectangle shown
    bool fillFromEnd = false;  // from the right (horizontal) or the bottom (vertical)
    // Takes pointer presses: a panel that stops taps from reaching the game behind it.
    bool raycastTarget = false;

    // The quad this image draws inside `rect` (window pixels).
    UiQuad Quad(const UiRect& rect, Color tint) const;
};

}  // namespace pp
