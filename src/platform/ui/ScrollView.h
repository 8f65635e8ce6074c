#pragma once
// A vertical scroll view: shows `content` (a child, usually with a VerticalLayout) through its
// own rectangle, clipped, and scrolls it by dragging. A drag that starts on a button inside
// scrolls instead of clicking once it has moved far enough.

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace pp {

class RectTransform;

class ScrollView : public Cloneable<ScrollView> {
  public:
    Handle<RectTransform> content;
    float dragThreshold = 24;  // canvas units of movement before a press becomes a scroll

    // Canvas units scrolled down from the top (0 shows the top of the content).
    float scroll() const { return scroll_; }
    void SetScroll(float units);
    float maxScroll() const;
    // 1 shows the top of the content, 0 its bottom. Kept across layouts (the viewport's height
    // is known only once laid out) until the content is scrolled by units again.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    // The viewport's height in canvas units, as last laid out.
    void SetViewportHeight(float units);
    float viewportHeight() const { return viewportHeight_; }

  private:
    void Apply(float units);

    float scroll_ = 0;
    float viewportHeight_ = 0;
    float normalized_ = 1;
    bool normalizedKept_ = false;
};

}  // namespace pp
