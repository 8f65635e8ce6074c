/*
 * Builds the quad an image draws, cropping the rectangle and the texture coordinates by the same
 * share, so a partial fill cuts the sprite off instead of squeezing it.
 */
#include "platform/ui/Image.h"

namespace pp {

UiQuad Image::Quad(const UiRect& rect, Color tint) const {
    UiQuad q;
    q.rect = rect;
    q.color = {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    q.image = sprite;
    const float f = Clamp01(fillAmount);
    if (fillMethod == FillMethod::Horizontal) {
        q.rect.w = rect.w * f;
        if (fillFromEnd) {
            // With w = 200 and f = 0.25 the quad is 50 wide, starts at rect.x + 150 and samples
            // from u = 0.75.
            q.rect.x = rect.x + rect.w - q.rect.w;
            q.uvMin.x = 1 - f;
        } else {
            q.uvMax.x = f;
        }
    } else if (fillMethod == FillMethod::Vertical) {
        q.rect.h = rect.h * f;
        if (fillFromEnd) {
            q.rect.y = rect.y + rect.h - q.rect.h;
            q.uvMin.y = 1 - f;
        } else {
            q.uvMax.y = f;
        }
    }
    return q;
}

}  // namespace pp
