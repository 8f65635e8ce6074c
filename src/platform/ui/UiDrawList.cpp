/*
 * Turns the active canvases of a scene into a flat list of quads, and paints image pixels on
 * demand. BuildUiDrawList walks each canvas and DrawNode appends what a node shows: image, raw
 * texture, text, then caret, so later quads cover earlier ones. They enter the list through Push,
 * which drops empty or fully transparent quads and stamps the node's clip on the rest. PaintLater
 * and Pixels work apart from this: one stores a painter, the other runs it at the first read.
 */
#include "platform/ui/UiDrawList.h"

#include <cmath>
#include <mutex>

#include "platform/scene/Engine.h"
#include "platform/scene/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/UiSystem.h"

namespace pp {

// Double-checked: the acquire load pairs with the release store below, so a thread that finds
// pending_ false also sees the finished rgba and takes no lock.
const std::vector<uint8_t>& UiImage::Pixels() const {
    if (pending_.load(std::memory_order_acquire)) {
        // Shape images are shared by every engine of the process, so two threads may ask at once.
        static std::mutex painting;
        // One lock serves all images and is not recursive, so a painter must not call Pixels() on
        // an image that is still pending, its own included.
        std::lock_guard<std::mutex> lock(painting);
        // Another thread may have painted the image while this one waited for the lock.
        if (pending_.load(std::memory_order_relaxed)) {
            // Taken out of the member so that whatever the painter captured is freed once it has
            // run.
            auto paint = std::move(paint_);
            paint_ = nullptr;
            paint(const_cast<UiImage&>(*this));
            pending_.store(false, std::memory_order_release);
        }
    }
    return rgba;
}

void UiImage::PaintLater(int w, int h, std::function<void(UiImage&)> paint) {
    width = w;
    height = h;
    rgba.clear();
    paint_ = std::move(paint);
    // Set last, so a reader that sees the flag also sees the size and painter. An empty painter
    // leaves the image not pending, with no pixels.
    pending_.store(static_cast<bool>(paint_), std::memory_order_release);
}

namespace {

Color Mul(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

void Push(UiDrawList& out, UiQuad q, const UiNode& n) {
    if (q.rect.w <= 0 || q.rect.h <= 0 || q.color.a <= 0) return;
    q.clip = n.clipped;
    q.clipRect = n.clip;
    out.quads.push_back(std::move(q));
}

// Places a text image (rendered at the canvas scale) in the node's rectangle, scaled with the
// element so a pop-in tween does not re-render it.
UiRect TextRect(const Text& text, const UiImage& image, const UiNode& n) {
    // With canvasScale 2 and an element tweened to half size, pixelsPerUnit is 1 and k is 0.5: a
    // text image 200 pixels wide is drawn 100 wide.
    const float k = n.pixelsPerUnit / n.canvasScale;
    const float w = image.width * k, h = image.height * k;
    float x = n.rect.x + (n.rect.w - w) * 0.5f;
    if (text.style.align == TextAlign::Left) x = n.rect.x;
    if (text.style.align == TextAlign::Right) x = n.rect.x + n.rect.w - w;
    float y = n.rect.y + (n.rect.h - h) * 0.5f;
    if (text.verticalAlign == TextVerticalAlign::Top) y = n.rect.y;
    if (text.verticalAlign == TextVerticalAlign::Bottom) y = n.rect.y + n.rect.h - h;
    return {std::round(x), std::round(y), w, h};
}

void DrawNode(const UiNode& n, UiDrawList& out, double realTime) {
    GameObject* go = n.object;
    if (Image* image = go->GetComponent<Image>(); image && image->enabled())
        Push(out, image->Quad(n.rect, n.tint), n);
    if (RawImage* raw = go->GetComponent<RawImage>(); raw && raw->enabled() && raw->texture) {
        UiQuad q;
        q.rect = n.rect;
        q.color = Mul(raw->color, n.tint);
        q.texture = raw->texture;
        q.uvMin = raw->uvMin;
        q.uvMax = raw->uvMax;
        Push(out, std::move(q), n);
    }
    if (Text* text = go->GetComponent<Text>(); text && text->enabled()) {
        const float k = n.pixelsPerUnit / n.canvasScale;
        // Dividing by k undoes the tween: a box shrunk to 100 pixels at k 0.5 still wraps at 200,
        // so the line breaks hold while it grows. The fallback to 1 avoids dividing by zero at
        // scale 0.
        const int wrap = static_cast<int>(std::lround(n.rect.w / (k > 0 ? k : 1)));
        const int boxHeight = static_cast<int>(std::lround(n.rect.h / (k > 0 ? k : 1)));
        const UiImageRef& image = text->Fitted(n.canvasScale, wrap, boxHeight);
        if (image) {
            UiQuad q;
            q.rect = TextRect(*text, *image, n);
            q.color = n.tint;
            q.image = image;
            Push(out, std::move(q), n);
        }
    }
    if (TextInput* field = go->GetComponent<TextInput>();
        field && field->enabled() && field->focused() && std::fmod(realTime, 1.0) < 0.6) {
        // The caret: after the text, blinking on real time.
        float x = n.rect.x + 16 * n.pixelsPerUnit;
        // After the label's text as last drawn (the label is drawn after its field).
        if (Text* label = field->label.Get();
            label && label->cachedImage() && !field->text().empty())
            x += label->cachedImage()->width * n.pixelsPerUnit / n.canvasScale;
        UiQuad caret;
        // At least 2 pixels wide, so the caret stays visible in small windows: at 0.25 pixels per
        // unit, 4 units would be a single pixel.
        caret.rect = {x, n.rect.y + n.rect.h * 0.2f, std::max(2.0f, 4 * n.pixelsPerUnit),
                      n.rect.h * 0.6f};
        caret.color = Mul(Color{1, 1, 1, 1}, n.tint);
        Push(out, std::move(caret), n);
    }
}

}  // namespace

void BuildUiDrawList(Engine& engine, int windowWidth, int windowHeight, UiDrawList& out) {
    // Cleared before the size check, so a window without area gets an empty list, not the last
    // frame's quads.
    out.Clear();
    if (windowWidth <= 0 || windowHeight <= 0) return;
    const double realTime = engine.time().realtimeSinceStartup;
    Canvas::ActiveCanvases(engine, out.canvases);
    for (Canvas* canvas : out.canvases)
        WalkCanvas(*canvas, windowWidth, windowHeight,
                   [&](const UiNode& n) { DrawNode(n, out, realTime); });
}

}  // namespace pp
