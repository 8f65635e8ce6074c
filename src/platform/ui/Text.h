#pragma once
// A text label. Rendered to an image at the size it shows in the window, and again only when
// the text, its size, colour, font or wrap width change.

#include <string>

#include "platform/scene/Component.h"
#include "platform/ui/UiFonts.h"

namespace pp {

class Text : public Cloneable<Text> {
  public:
    Text() = default;
    explicit Text(std::string t, float size = 64) : fontSize(size), text_(std::move(t)) {}

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    float fontSize = 64;  // canvas units
    TextStyle style;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
    bool wrap = true;  // wrap at the rectangle's width, else one line
    // Outline thickness in canvas units (the style's pixels follow the canvas scale).
    float outline = 0;

    // Picks the font of a platform language name.
    void SetLanguage(std::string_view language) { style.font = UiFontForLanguage(language); }

    // The image for a window scale of `pixelsPerUnit` and a wrap width in pixels; cached.
    const UiImageRef& Rendered(float pixelsPerUnit, int wrapWidthPx);
    // The image drawn in a box of `boxWidthPx` by `boxHeightPx`: at the text's size when it fits
    // (wrapped at the box's width when the label wraps), else smaller, step by step, down to
    // kSmallestFit of it, so a longer translation shrinks rather than runs over its box.
    const UiImageRef& Fitted(float pixelsPerUnit, int boxWidthPx, int boxHeightPx);
    static constexpr float kSmallestFit = 0.5f;
    // Whether `image` fits a box of that size; a pixel over is the box's own rounding.
    static bool Fits(const UiImage& image, int boxWidthPx, int boxHeightPx) {
        return image.width <= boxWidthPx + 1 && image.height <= boxHeightPx + 1;
    }
    // The share of its size the text was last fitted at (1: its own size).
    float fittedScale() const { return fittedScale_; }
    // The image of the last Rendered call, without rendering (null before the first).
    const UiImageRef& cachedImage() const { return image_; }
    // Times the image was rendered (tests check the cache).
    int renderCount() const { return renderCount_; }

  private:
    struct Key {
        std::string text;
        TextStyle style;
        int pixelSize = 0, wrap = 0;
        friend bool operator==(const Key&, const Key&) = default;
    };
    std::string text_;
    Key key_;
    bool rendered_ = false;
    UiImageRef image_;
    int renderCount_ = 0;
    struct FitKey {
        Key text;  // as asked at full size
        int boxWidth = 0, boxHeight = 0;
        friend bool operator==(const FitKey&, const FitKey&) = default;
    };
    FitKey fitKey_;
    bool fitted_ = false;
    float fittedScale_ = 1;
    Key KeyFor(float pixelsPerUnit, int wrapWidthPx) const;
};

}  // namespace pp
