/*
 * Turns anchors, pivot, size and offset into a window rectangle. The offset is stored in the
 * Transform's local x and y, so there is no second copy to keep in step.
 */
#include "platform/ui/RectTransform.h"

#include "platform/scene/Transform.h"

namespace pp {

Vec2 RectTransform::anchoredPosition() const {
    const Vec3 p = transform().localPosition();
    return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    const Vec3 old = transform().localPosition();
    transform().SetLocalPosition({p.x, p.y, old.z});
}

void RectTransform::Place(Vec2 anchor, Vec2 size, Vec2 offset, Vec2 pivotAt) {
    anchorMin = anchorMax = anchor;
    sizeDelta = size;
    pivot = pivotAt;
    SetAnchoredPosition(offset);
}

void RectTransform::Stretch(float inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    // With the anchors spanning the parent, sizeDelta is added to the parent's size: an inset of
    // 10 gives -20, which the centred pivot splits into 10 a side.
    sizeDelta = {-2 * inset, -2 * inset};
    SetAnchoredPosition({0, 0});
}

UiRect RectTransform::Compute(const UiRect& parent, float scale) const {
    const float ax0 = parent.x + parent.w * anchorMin.x, ax1 = parent.x + parent.w * anchorMax.x;
    const float ay0 = parent.y + parent.h * anchorMin.y, ay1 = parent.y + parent.h * anchorMax.y;
    const float w = (ax1 - ax0) + sizeDelta.x * scale;
    const float h = (ay1 - ay0) + sizeDelta.y * scale;
    const Vec2 offset = anchoredPosition();
    // The pivot sits at its share of the anchor span, moved by the offset.
    const float px = ax0 + (ax1 - ax0) * pivot.x + offset.x * scale;
    const float py = ay0 + (ay1 - ay0) * pivot.y + offset.y * scale;
    // In a parent 1000 wide at x = 0, with anchors and pivot 0.5, sizeDelta 100, offset 30 and
    // scale 2: w = 200, px = 560, left edge 460.
    return {px - w * pivot.x, py - h * pivot.y, w, h};
}

}  // namespace pp
