#pragma once
// What the interface layer hands the renderer each frame: textured, tinted quads in window
// pixels (origin top-left), drawn in order over the 3D scene. Images are CPU pixels (RGBA8,
// straight alpha); a backend uploads an image once and again only when its `version` changes.
// A quad may instead show a render texture (a raw image of a camera's view).

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/RenderTexture.h"

namespace pp {

class Canvas;
class Engine;

struct UiImage {
    int width = 0, height = 0;  // the picture's size in pixels
    // storedWidth() × storedHeight() × 4, rows top first.
    std::vector<uint8_t> rgba;
    uint64_t version = 1;  // bump after changing the pixels
    // A picture whose middle columns (rows) all repeat one column (row), like a rounded
    // rectangle, keeps `sliceX` columns each side and one middle column between them (0: every
    // column); drawn stretched from its corners, it shows the same pixels as the whole picture.
    int sliceX = 0, sliceY = 0;

    int storedWidth() const { return sliceX ? 2 * sliceX + 1 : width; }
    int storedHeight() const { return sliceY ? 2 * sliceY + 1 : height; }
    // Where a point of the picture (in its pixels, edges at 0 and width) lies in `rgba`'s columns
    // (rows), for a filtered read that gives the whole picture's value.
    float StoredX(float x) const { return Stored(x, width, sliceX); }
    float StoredY(float y) const { return Stored(y, height, sliceY); }
    // The picture's column (row) of stored column (row) `i`.
    int PictureColumn(int i) const { return Picture(i, width, sliceX); }
    int PictureRow(int i) const { return Picture(i, height, sliceY); }
    static float Stored(float at, int size, int slice) {
        if (!slice || at <= slice + 0.5f) return at;
        const float repeatEnd = static_cast<float>(size - slice) - 0.5f;
        return at >= repeatEnd ? at - static_cast<float>(size - 2 * slice - 1) : slice + 0.5f;
    }
    static int Picture(int i, int size, int slice) {
        return !slice || i <= slice ? i : i + (size - 2 * slice - 1);
    }

    // The pixels, painted by `PaintLater`'s painter the first time they are asked for. Readers
    // go through here: a picture that only a window shows is never painted in a headless run.
    const std::vector<uint8_t>& Pixels() const;
    // Sizes the image now and leaves its pixels to `paint`, run once, on any thread that reads.
    void PaintLater(int w, int h, std::function<void(UiImage&)> paint);
    bool Painted() const { return !pending_.load(std::memory_order_acquire); }

  private:
    mutable std::function<void(UiImage&)> paint_;
    mutable std::atomic<bool> pending_{false};
};
using UiImageRef = std::shared_ptr<UiImage>;

struct UiRect {
    float x = 0, y = 0, w = 0, h = 0;
};

struct UiQuad {
    UiRect rect;               // window pixels
    Color color{1, 1, 1, 1};   // multiplies the image (or is the fill when there is none)
    UiImageRef image;          // null: a solid colour
    RenderTextureRef texture;  // drawn instead of `image` when set
    Vec2 uvMin{0, 0}, uvMax{1, 1};
    bool clip = false;  // scissor to `clipRect` (scroll views)
    UiRect clipRect;
};

struct UiDrawList {
    std::vector<UiQuad> quads;
    std::vector<Canvas*> canvases;  // scratch of the build, kept between frames
    void Clear() { quads.clear(); }
};

// Fills `out` with the interface of `engine`'s scene for a window of the given size in pixels.
// The renderer calls it once per drawn frame, after the 3D scene.
void BuildUiDrawList(Engine& engine, int windowWidth, int windowHeight, UiDrawList& out);

}  // namespace pp
