#include "platform/render/WorldText.h"

namespace pp {

WorldText::WorldText(const WorldText& o)
    : Cloneable(o),
      text(o.text),
      style(o.style),
      height(o.height),
      pixelSize(o.pixelSize),
      tint(o.tint) {}

bool WorldText::Current() const {
    // Compared field by field: building a Key every frame would copy the text.
    return rasterized_ && key_.text == text && key_.style == style && key_.pixelSize == pixelSize;
}

const UiImageRef& WorldText::Image() {
    static const UiImageRef kNone;
    if (Current()) return shown_ ? image_ : kNone;
    rasterized_ = true;
    key_ = {text, style, pixelSize};
    ++rasterizations_;
    UiImageRef fresh = RenderText(text, style, pixelSize, 0);
    shown_ = fresh != nullptr;
    if (!shown_) return kNone;
    if (!image_) {
        image_ = std::move(fresh);
    } else {
        image_->width = fresh->width;
        image_->height = fresh->height;
        image_->rgba.swap(fresh->rgba);
        ++image_->version;
    }
    return image_;
}

Vec2 WorldText::Size() const {
    if (!shown_ || !image_ || image_->height <= 0) return {0, 0};
    return {height * static_cast<float>(image_->width) / static_cast<float>(image_->height),
            height};
}

}  // namespace pp
