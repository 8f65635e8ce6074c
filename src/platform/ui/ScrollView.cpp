/*
 * Keeps the scroll within the content's overflow and moves the content's RectTransform to match.
 * The position is held in units or as a kept share, whichever setter ran last, and a new viewport
 * height reapplies that one.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

namespace pp {

float ScrollView::maxScroll() const {
    RectTransform* c = content.Get();
    if (!c) return 0;
    // Content 1500 tall in a viewport of 900 scrolls by 600; content that fits gives 0.
    return std::max(0.0f, c->sizeDelta.y - viewportHeight_);
}

void ScrollView::SetScroll(float units) {
    normalizedKept_ = false;
    Apply(units);
}

float ScrollView::verticalNormalizedPosition() const {
    if (normalizedKept_) return normalized_;
    const float most = maxScroll();
    return most > 0 ? 1 - scroll_ / most : 1;
}

void ScrollView::SetVerticalNormalizedPosition(float value) {
    normalized_ = std::clamp(value, 0.0f, 1.0f);
    normalizedKept_ = true;
    Apply((1 - normalized_) * maxScroll());
}

void ScrollView::SetViewportHeight(float units) {
    viewportHeight_ = units;
    // The kept share becomes units again because maxScroll depends on the height just set: 0.25
    // with a maxScroll of 600 gives 450.
    Apply(normalizedKept_ ? (1 - normalized_) * maxScroll() : scroll_);
}

void ScrollView::Apply(float units) {
    scroll_ = std::clamp(units, 0.0f, maxScroll());
    if (RectTransform* c = content.Get()) {
        // The content hangs from the viewport's top edge.
        c->anchorMin = {0, 0};
        c->anchorMax = {1, 0};
        c->pivot = {0.5f, 0};
        c->sizeDelta.x = 0;
        c->SetAnchoredPosition({0, -scroll_});
    }
}

}  // namespace pp
