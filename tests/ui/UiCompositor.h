/*
 * Draws interface quads on the CPU into an 8-bit RGBA picture. A test makes a Picture, for
 * instance with HomeBackdrop, and passes it to Composite, which changes it in place. Composite
 * takes the quads in list order, so later ones cover earlier ones, and asks Sample for the texture
 * colour of each covered pixel.
 */
#pragma once
// A small CPU stand-in for the renderer's interface pass: blends a draw list over an RGBA
// picture (bilinear sampling, straight alpha), so tests can look at screens with no GL.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/ui/UiDrawList.h"

namespace pp::testing {

// Rows are stored top to bottom without padding, four bytes a pixel. At does no bounds check: x
// and y must lie inside the picture.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    Color At(int x, int y) const {
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    }
};

// A stand-in for the 3D scene behind the interface: the Home palette's pink sky over a wood
// floor.
inline Picture HomeBackdrop(int width, int height) {
    Picture pic{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
    for (int y = 0; y < height; ++y) {
        const float t = static_cast<float>(y) / height;
        const Color sky{0.99f, 0.80f - 0.1f * t, 0.84f, 1}, floor{0.91f, 0.76f, 0.55f, 1};
        // The floor starts at 55% of the height: in a picture 1920 high, row 1056 is its first
        // row.
        const Color c = t < 0.55f ? sky : floor;
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &pic.rgba[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = static_cast<uint8_t>(c.r * 255);
            p[1] = static_cast<uint8_t>(c.g * 255);
            p[2] = static_cast<uint8_t>(c.b * 255);
            p[3] = 255;
        }
    }
    return pic;
}

inline Color Sample(const UiImage& img, float u, float v) {
    const int sw = img.storedWidth(), sh = img.storedHeight();
    // Texel centres lie at half units, hence the 0.5; the clamp repeats the edge texels instead of
    // reading outside. A stored position of 2.25 gives fx 1.75, so texel 1 weighs 0.25 and texel 2
    // weighs 0.75.
    const float fx = std::clamp(img.StoredX(u * img.width) - 0.5f, 0.0f, sw - 1.0f);
    const float fy = std::clamp(img.StoredY(v * img.height) - 0.5f, 0.0f, sh - 1.0f);
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const int x1 = std::min(x0 + 1, sw - 1), y1 = std::min(y0 + 1, sh - 1);
    const float ax = fx - x0, ay = fy - y0;
    Color out{0, 0, 0, 0};
    const int xs[2] = {x0, x1}, ys[2] = {y0, y1};
    const float wx[2] = {1 - ax, ax}, wy[2] = {1 - ay, ay};
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            const uint8_t* p = &img.Pixels()[(static_cast<size_t>(ys[j]) * sw + xs[i]) * 4];
            const float w = wx[i] * wy[j], a = p[3] / 255.0f;
            out.r += p[0] / 255.0f * a * w;  // premultiplied while filtering
            out.g += p[1] / 255.0f * a * w;
            out.b += p[2] / 255.0f * a * w;
            out.a += a * w;
        }
    // Back to straight alpha. Halfway between opaque red and a fully transparent texel, the sums
    // are red 0.5 and alpha 0.5, which gives full red at half alpha, with no dark fringe.
    if (out.a > 0) {
        out.r /= out.a;
        out.g /= out.a;
        out.b /= out.a;
    }
    return out;
}

inline void Composite(const UiDrawList& list, Picture& pic) {
    for (const UiQuad& q : list.quads) {
        float x0 = q.rect.x, y0 = q.rect.y, x1 = q.rect.x + q.rect.w, y1 = q.rect.y + q.rect.h;
        if (q.clip) {
            x0 = std::max(x0, q.clipRect.x);
            y0 = std::max(y0, q.clipRect.y);
            x1 = std::min(x1, q.clipRect.x + q.clipRect.w);
            y1 = std::min(y1, q.clipRect.y + q.clipRect.h);
        }
        const int px0 = std::max(0, static_cast<int>(std::floor(x0)));
        const int py0 = std::max(0, static_cast<int>(std::floor(y0)));
        const int px1 = std::min(pic.width, static_cast<int>(std::ceil(x1)));
        const int py1 = std::min(pic.height, static_cast<int>(std::ceil(y1)));
        for (int y = py0; y < py1; ++y)
            for (int x = px0; x < px1; ++x) {
                const float cx = x + 0.5f, cy = y + 0.5f;
                // A pixel belongs to the quad when its centre does, with the right and bottom
                // edges left out, so touching quads do not both draw it. A span of 0.5 to 2.5
                // covers pixels 0 and 1. An empty quad stops here, before the divisions by its
                // size.
                if (cx < x0 || cx >= x1 || cy < y0 || cy >= y1) continue;
                Color c = q.color;
                if (q.image) {
                    // Measured over the whole rect, not the clipped one, so clipping crops the
                    // image instead of squeezing it.
                    const float u =
                        q.uvMin.x + (q.uvMax.x - q.uvMin.x) * (cx - q.rect.x) / q.rect.w;
                    const float v =
                        q.uvMin.y + (q.uvMax.y - q.uvMin.y) * (cy - q.rect.y) / q.rect.h;
                    const Color s = Sample(*q.image, u, v);
                    c = {c.r * s.r, c.g * s.g, c.b * s.b, c.a * s.a};
                }
                uint8_t* d = &pic.rgba[(static_cast<size_t>(y) * pic.width + x) * 4];
                // Source over destination; the picture's own alpha byte is left as it was. White
                // at alpha 0.25 over black gives 63.75, stored as 64.
                for (int k = 0; k < 3; ++k) {
                    const float src = k == 0 ? c.r : (k == 1 ? c.g : c.b);
                    d[k] = static_cast<uint8_t>(
                        std::lround((src * c.a + d[k] / 255.0f * (1 - c.a)) * 255));
                }
            }
    }
}

}  // namespace pp::testing
