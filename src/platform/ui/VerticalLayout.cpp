/*
 * Walks the children once with a running y, writing each shown child's anchors, width and
 * position, and leaves the total in contentHeight_ for the getter and, with fitHeight, for this
 * element's own height.
 */
#include "platform/ui/VerticalLayout.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace pp {

void VerticalLayout::Arrange() {
    float y = paddingTop;
    bool any = false;
    for (Transform* child : transform().children()) {
        GameObject* go = child->gameObject();
        if (!go->activeSelf()) continue;
        RectTransform* rt = go->GetComponent<RectTransform>();
        if (!rt) continue;
        if (any) y += spacing;
        any = true;
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 0};
        rt->pivot = {0.5f, 0};
        // The anchors span the parent's width, so this is an inset: paddings of 30 and 10 give
        // -40, and the shift of 10 below leaves 30 on the left and 10 on the right.
        rt->sizeDelta.x = -(paddingLeft + paddingRight);
        rt->SetAnchoredPosition({(paddingLeft - paddingRight) * 0.5f, y});
        y += rt->sizeDelta.y;
    }
    contentHeight_ = y + paddingBottom;
    if (fitHeight)
        if (RectTransform* self = GetComponent<RectTransform>()) {
            // Only a fixed-height element can fit; stretched ones keep their anchors.
            if (self->anchorMin.y == self->anchorMax.y) self->sizeDelta.y = contentHeight_;
        }
}

}  // namespace pp
