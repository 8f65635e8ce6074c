/*
 * Caches one rendered image under a key of text, style, pixel size and wrap width. Fitted calls
 * Rendered at shrinking scales until the image fits its box, and remembers the full-size request
 * so that an unchanged label skips the search.
 */
#include "platform/ui/Text.h"

#include <cmath>

namespace pp {

Text::Key Text::KeyFor(float pixelsPerUnit, int wrapWidthPx) const {
    Key key{text_, style, static_cast<int>(std::lround(fontSize * pixelsPerUnit)),
            wrap ? wrapWidthPx : 0};
    // Held to at least one pixel so a thin outline survives a small scale; with outline at 0 the
    // style's own outlinePx stands.
    if (outline > 0)
        key.style.outlinePx = std::max(1, static_cast<int>(std::lround(outline * pixelsPerUnit)));
    return key;
}

const UiImageRef& Text::Rendered(float pixelsPerUnit, int wrapWidthPx) {
    Key key = KeyFor(pixelsPerUnit, wrapWidthPx);
    if (rendered_ && key == key_) return image_;
    key_ = std::move(key);
    rendered_ = true;
    ++renderCount_;
    image_ = RenderText(key_.text, key_.style, key_.pixelSize, key_.wrap);
    return image_;
}

}  // namespace pp

namespace pp {

const UiImageRef& Text::Fitted(float pixelsPerUnit, int boxWidthPx, int boxHeightPx) {
    FitKey key{KeyFor(pixelsPerUnit, boxWidthPx), boxWidthPx, boxHeightPx};
    if (fitted_ && key == fitKey_ && rendered_) return image_;
    fitKey_ = std::move(key);
    fitted_ = true;
    // Steps of a tenth: a few renders at most, and only when the text or its box changes.
    float scale = 1;
    for (;;) {
        const UiImageRef& image = Rendered(pixelsPerUnit * scale, boxWidthPx);
        const bool fits =
            !image || boxWidthPx <= 0 || boxHeightPx <= 0 || Fits(*image, boxWidthPx, boxHeightPx);
        // The scales run 1, 0.9, 0.81 and so on to about 0.53, as the next step, 0.48, is below
        // kSmallestFit. Text still too large there is returned at that size.
        if (fits || scale * 0.9f < kSmallestFit - 1e-4f) break;
        scale *= 0.9f;
    }
    fittedScale_ = scale;
    return image_;
}

}  // namespace pp
