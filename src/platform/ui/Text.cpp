#include "platform/ui/Text.h"

#include <cmath>

namespace pp {

const UiImageRef& Text::Rendered(float pixelsPerUnit, int wrapWidthPx) {
    Key key{text_, style, static_cast<int>(std::lround(fontSize * pixelsPerUnit)),
            wrap ? wrapWidthPx : 0};
    if (outline > 0)
        key.style.outlinePx = std::max(1, static_cast<int>(std::lround(outline * pixelsPerUnit)));
    if (rendered_ && key == key_) return image_;
    key_ = std::move(key);
    rendered_ = true;
    ++renderCount_;
    image_ = RenderText(key_.text, key_.style, key_.pixelSize, key_.wrap);
    return image_;
}

}  // namespace pp
