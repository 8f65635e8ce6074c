#include "platform/ui/ScrollView.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

namespace pp {

float ScrollView::maxScroll() const {
    RectTransform* c = content.Get();
    if (!c) return 0;
    return std::max(0.0f, c->sizeDelta.y - viewportHeight_);
}

void ScrollView::SetScroll(float units) {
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
