#include "ui/SettingsIcons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

namespace pp {
namespace {

// Whether a point of the unit square (0..1, y down) is inside the shape.
using Shape = std::function<bool(float x, float y)>;

UiImageRef Paint(int size, Shape inside) {
    auto image = std::make_shared<UiImage>();
    const int side = std::max(1, size);
    image->PaintLater(side, side, [inside = std::move(inside)](UiImage& out) {
        out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
        constexpr int kSamples = 4;  // per axis, for soft edges
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x) {
                int covered = 0;
                for (int sy = 0; sy < kSamples; ++sy)
                    for (int sx = 0; sx < kSamples; ++sx)
                        if (inside((x + (sx + 0.5f) / kSamples) / out.width,
                                   (y + (sy + 0.5f) / kSamples) / out.height))
                            ++covered;
                if (!covered) continue;
                uint8_t* px = &out.rgba[(static_cast<size_t>(y) * out.width + x) * 4];
                px[0] = px[1] = px[2] = 255;
                px[3] = static_cast<uint8_t>(
                    std::lround(255.0f * static_cast<float>(covered) / (kSamples * kSamples)));
            }
    });
    return image;
}

// Distance from p to the segment a-b.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

bool Speaker(float x, float y) {
    const float dy = std::fabs(y - 0.5f);
    if (x >= 0.14f && x <= 0.30f && dy <= 0.11f) return true;  // the box
    if (x > 0.30f && x <= 0.50f) {                             // the cone, widening outward
        const float half = 0.11f + (x - 0.30f) / 0.20f * 0.21f;
        return dy <= half;
    }
    return false;
}

// An arc of the ring between radii r0 and r1 around the cone's mouth, facing right.
bool Wave(float x, float y, float r0, float r1) {
    const float dx = x - 0.50f, dy = y - 0.5f;
    const float r = std::hypot(dx, dy);
    return dx > 0 && r >= r0 && r <= r1 && std::fabs(dy) <= dx * 1.3f;
}

bool Cross(float x, float y, float cx, float cy, float half, float thickness) {
    return SegmentDistance(x, y, cx - half, cy - half, cx + half, cy + half) <= thickness ||
           SegmentDistance(x, y, cx - half, cy + half, cx + half, cy - half) <= thickness;
}

bool Phone(float x, float y) {
    // A rounded outline 0.30 wide and 0.56 high in the middle, with a screen cut out.
    const float dx = std::fabs(x - 0.5f), dy = std::fabs(y - 0.5f);
    const bool outer = dx <= 0.15f && dy <= 0.28f;
    const bool screen = dx <= 0.09f && dy <= 0.20f;
    return outer && !screen;
}

bool Buzz(float x, float y) {
    // Two short strokes each side of the phone.
    for (float side : {-1.0f, 1.0f})
        for (float offset : {0.24f, 0.33f})
            if (SegmentDistance(x, y, 0.5f + side * offset, 0.36f, 0.5f + side * offset, 0.64f) <=
                0.025f)
                return true;
    return false;
}

}  // namespace

UiImageRef MakeGearIcon(int size) {
    return Paint(size, [](float x, float y) {
        const float dx = x - 0.5f, dy = y - 0.5f;
        const float r = std::hypot(dx, dy);
        if (r < 0.14f) return false;  // the axle's hole
        // Eight teeth: the rim steps out over the half of each eighth centred on a tooth.
        const float turn = std::atan2(dy, dx) / (2 * std::numbers::pi_v<float>)*8;
        const float phase = turn - std::floor(turn);
        const bool tooth = phase < 0.22f || phase > 0.78f;
        return r <= (tooth ? 0.46f : 0.35f);
    });
}

UiImageRef MakeSoundOnIcon(int size) {
    return Paint(size, [](float x, float y) {
        return Speaker(x, y) || Wave(x, y, 0.11f, 0.16f) || Wave(x, y, 0.24f, 0.29f);
    });
}

UiImageRef MakeSoundOffIcon(int size) {
    return Paint(size, [](float x, float y) {
        return Speaker(x, y) || Cross(x, y, 0.72f, 0.5f, 0.12f, 0.035f);
    });
}

UiImageRef MakeHapticOnIcon(int size) {
    return Paint(size, [](float x, float y) { return Phone(x, y) || Buzz(x, y); });
}

UiImageRef MakeHapticOffIcon(int size) {
    return Paint(size, [](float x, float y) {
        return (Phone(x, y) && SegmentDistance(x, y, 0.22f, 0.22f, 0.78f, 0.78f) > 0.06f) ||
               SegmentDistance(x, y, 0.22f, 0.22f, 0.78f, 0.78f) <= 0.03f;
    });
}

UiImageRef MakeCloseIcon(int size) {
    return Paint(size, [](float x, float y) { return Cross(x, y, 0.5f, 0.5f, 0.28f, 0.07f); });
}

}  // namespace pp
