/*
 * Keeps the rasterized image of a text in step with its public fields. Image() renders again only
 * when Current() finds a difference, and Size() takes its proportions from the image rendered
 * last.
 */
#include "platform/render/WorldText.h"

#include <algorithm>

namespace pp {

bool WorldText::Current() const {
    // Compared field by field: building a Key every frame would copy the text.
    return live_.rasterized && live_.key.text == text && live_.key.style == style &&
           live_.key.pixelSize == pixelSize;
}

const UiImageRef& WorldText::Image() {
    static const UiImageRef kNone;
    if (Current()) return live_.shown ? live_.image : kNone;
    // Recorded before the outcome is known, so a text that yields no image is not tried again
    // until a field changes.
    live_.rasterized = true;
    live_.key = {text, style, pixelSize};
    ++live_.rasterizations;
    UiImageRef fresh = RenderText(text, style, pixelSize, 0);
    live_.shown = fresh != nullptr;
    if (!live_.shown) return kNone;
    if (!live_.image) {
        live_.image = std::move(fresh);
    } else {
        // Other holders keep the same image object; the raised version tells them its pixels
        // changed.
        live_.image->width = fresh->width;
        live_.image->height = fresh->height;
        live_.image->rgba.swap(fresh->rgba);
        ++live_.image->version;
    }
    return live_.image;
}

Bounds WorldText::Reach() const {
    const float halfWidth = height * static_cast<float>(std::max<size_t>(text.size(), 1));
    return {{-halfWidth, -height, 0}, {halfWidth, height, 0}};
}

Vec2 WorldText::Size() const {
    if (!live_.shown || !live_.image || live_.image->height <= 0) return {0, 0};
    // A 192 x 96 image at height 0.5 gives a quad 1 metre wide.
    return {
        height * static_cast<float>(live_.image->width) / static_cast<float>(live_.image->height),
        height};
}

}  // namespace pp
