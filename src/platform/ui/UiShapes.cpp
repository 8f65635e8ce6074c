#include "platform/ui/UiShapes.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace pp {
namespace {

// Fills every stored pixel from a signed distance (negative inside), one pixel of soft edge,
// when the pixels are first asked for.
template <class Distance>
UiImageRef Rasterize(int width, int height, Distance distance, int sliceX = 0, int sliceY = 0) {
    auto image = std::make_shared<UiImage>();
    image->PaintLater(std::max(1, width), std::max(1, height), [distance](UiImage& out) {
        const int w = out.storedWidth(), h = out.storedHeight();
        out.rgba.resize(static_cast<size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float d = distance(out.PictureColumn(x) + 0.5f, out.PictureRow(y) + 0.5f);
                const float a = std::clamp(0.5f - d, 0.0f, 1.0f);
                uint8_t* p = &out.rgba[(static_cast<size_t>(y) * w + x) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<uint8_t>(std::lround(a * 255));
            }
    });
    image->sliceX = sliceX;
    image->sliceY = sliceY;
    return image;
}

// Columns kept each side of a rounded rectangle's repeated middle: every column whose centre
// lies within the straight part has the same pixels, so one stands for them all. 0 where
// slicing would keep as much as the whole.
int CornerSlice(int size, float radius) {
    if (radius < 1) return 0;
    const int slice = static_cast<int>(std::ceil(radius - 0.5f));
    return 2 * slice + 1 < size ? slice : 0;
}

float RoundedBox(float x, float y, float cx, float cy, float hw, float hh, float r) {
    const float qx = std::fabs(x - cx) - (hw - r), qy = std::fabs(y - cy) - (hh - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

}  // namespace

UiImageRef MakeFigure(int size) {
    const float s = static_cast<float>(size);
    return Rasterize(size, size, [=](float x, float y) {
        const float head = std::hypot(x - 0.5f * s, y - 0.27f * s) - 0.17f * s;
        // Shoulders and chest: a box rounded at the top, cut at the picture's bottom.
        const float body = RoundedBox(x, y, 0.5f * s, 0.86f * s, 0.33f * s, 0.34f * s, 0.2f * s);
        return std::min(head, body);
    });
}

UiImageRef MakePlaySign(int size) {
    const float s = static_cast<float>(size), c = s * 0.5f;
    const float ringMid = c - 0.06f * s, ringHalf = 0.04f * s;
    // The triangle as three half-planes (edges through its corners, normals outward).
    const float left = 0.4f * s, right = 0.74f * s, top = 0.3f * s, bottom = 0.7f * s;
    const float ex = right - left, ey = c - top, len = std::hypot(ex, ey);
    const float nx = ey / len, ny = ex / len;  // the upper edge's outward normal is (nx, -ny)
    return Rasterize(size, size, [=](float x, float y) {
        const float ring = std::fabs(std::hypot(x - c, y - c) - ringMid) - ringHalf;
        const float toLeft = left - x;
        const float toUpper = (x - left) * nx - (y - top) * ny;
        const float toLower = (x - left) * nx + (y - bottom) * ny;
        const float triangle = std::max(toLeft, std::max(toUpper, toLower));
        return std::min(ring, triangle);
    });
}

UiImageRef MakePadlock(int size) {
    const float s = static_cast<float>(size);
    return Rasterize(size, size, [=](float x, float y) {
        const float body = RoundedBox(x, y, 0.5f * s, 0.68f * s, 0.36f * s, 0.27f * s, 0.08f * s);
        // The shackle: the upper half of a ring, with straight legs down into the body.
        const float cx = 0.5f * s, cy = 0.36f * s, mid = 0.2f * s, half = 0.055f * s;
        const float ring = y <= cy ? std::fabs(std::hypot(x - cx, y - cy) - mid) - half
                                   : std::fabs(std::fabs(x - cx) - mid) - half;
        return std::min(body, ring);
    });
}

UiImageRef MakeRoundedRect(int width, int height, float radius) {
    const float hw = width * 0.5f, hh = height * 0.5f;
    const float r = std::clamp(radius, 0.0f, std::min(hw, hh));
    return Rasterize(
        width, height,
        [=](float x, float y) {
            const float qx = std::fabs(x - hw) - (hw - r), qy = std::fabs(y - hh) - (hh - r);
            const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
            return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
        },
        CornerSlice(width, r), CornerSlice(height, r));
}

const UiImageRef& SharedRoundedRect(int width, int height, float radius) {
    struct Kept {
        int width, height;
        float radius;
        UiImageRef image;
    };
    static std::vector<Kept> kept;
    for (const Kept& k : kept)
        if (k.width == width && k.height == height && k.radius == radius) return k.image;
    kept.push_back({width, height, radius, MakeRoundedRect(width, height, radius)});
    return kept.back().image;
}

UiImageRef MakeCircle(int diameter) {
    const float r = diameter * 0.5f;
    return Rasterize(diameter, diameter,
                     [=](float x, float y) { return std::hypot(x - r, y - r) - r; });
}

UiImageRef MakeRing(int diameter, float thickness) {
    const float r = diameter * 0.5f, mid = r - thickness * 0.5f;
    return Rasterize(diameter, diameter, [=](float x, float y) {
        return std::fabs(std::hypot(x - r, y - r) - mid) - thickness * 0.5f;
    });
}

UiImageRef MakeStar(int diameter, float innerRatio) {
    const float c = diameter * 0.5f, r = c - 1;
    // The star folded into one half-point by the reflections of its symmetry, then the
    // distance to that point's edge, signed by the side of it.
    const float k1x = 0.809016994f, k1y = -0.587785252f;
    const float k2x = -k1x, k2y = k1y;
    const float bax = innerRatio * -k1y, bay = innerRatio * k1x - 1;
    const float baba = bax * bax + bay * bay;
    return Rasterize(diameter, diameter, [=](float x, float y) {
        float px = std::fabs(x - c), py = c - y;  // y up
        float d = std::max(k1x * px + k1y * py, 0.0f) * 2;
        px -= d * k1x;
        py -= d * k1y;
        d = std::max(k2x * px + k2y * py, 0.0f) * 2;
        px -= d * k2x;
        py -= d * k2y;
        px = std::fabs(px);
        py -= r;
        const float h = std::clamp((px * bax + py * bay) / baba, 0.0f, r);
        const float ex = px - bax * h, ey = py - bay * h;
        const float side = py * bax - px * bay;
        return std::hypot(ex, ey) * (side > 0 ? 1.0f : side < 0 ? -1.0f : 0.0f);
    });
}

}  // namespace pp

namespace pp {
namespace {

// Sign of the turn a → b → p: which side of the edge p lies on.
float Side(Vec2 a, Vec2 b, Vec2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

bool Inside(const UiFacet& f, Vec2 p) {
    const float s0 = Side(f.corners[0], f.corners[1], p);
    const float s1 = Side(f.corners[1], f.corners[2], p);
    const float s2 = Side(f.corners[2], f.corners[0], p);
    return (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
}

}  // namespace

UiImageRef MakeFacetPicture(int width, int height, std::vector<UiFacet> facets) {
    auto image = std::make_shared<UiImage>();
    image->PaintLater(std::max(1, width), std::max(1, height), [facets](UiImage& out) {
        out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
        constexpr int kSamples = 4;  // per axis, for soft edges
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x) {
                float r = 0, g = 0, b = 0, a = 0;
                for (int sy = 0; sy < kSamples; ++sy)
                    for (int sx = 0; sx < kSamples; ++sx) {
                        const Vec2 p{(x + (sx + 0.5f) / kSamples) / out.width,
                                     (y + (sy + 0.5f) / kSamples) / out.height};
                        for (const UiFacet& f : facets)
                            if (Inside(f, p)) {
                                r += f.color.r * f.color.a;
                                g += f.color.g * f.color.a;
                                b += f.color.b * f.color.a;
                                a += f.color.a;
                                break;
                            }
                    }
                if (a <= 0) continue;
                uint8_t* px = &out.rgba[(static_cast<size_t>(y) * out.width + x) * 4];
                px[0] = static_cast<uint8_t>(std::lround(255 * r / a));
                px[1] = static_cast<uint8_t>(std::lround(255 * g / a));
                px[2] = static_cast<uint8_t>(std::lround(255 * b / a));
                px[3] = static_cast<uint8_t>(std::lround(255.0f * a / (kSamples * kSamples)));
            }
    });
    return image;
}

void AddFacetRect(std::vector<UiFacet>& facets, Vec2 min, Vec2 max, Color color) {
    facets.push_back({{min, Vec2{max.x, min.y}, max}, color});
    facets.push_back({{min, max, Vec2{min.x, max.y}}, color});
}

}  // namespace pp
