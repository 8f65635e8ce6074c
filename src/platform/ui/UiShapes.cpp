#include "platform/ui/UiShapes.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace pp {
namespace {

// Fills every pixel from a signed distance (negative inside), one pixel of soft edge.
template <class Distance>
UiImageRef Rasterize(int width, int height, Distance distance) {
    auto image = std::make_shared<UiImage>();
    image->width = std::max(1, width);
    image->height = std::max(1, height);
    image->rgba.resize(static_cast<size_t>(image->width) * image->height * 4);
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x) {
            const float d = distance(x + 0.5f, y + 0.5f);
            const float a = std::clamp(0.5f - d, 0.0f, 1.0f);
            uint8_t* p = &image->rgba[(static_cast<size_t>(y) * image->width + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::lround(a * 255));
        }
    return image;
}

}  // namespace

UiImageRef MakeRoundedRect(int width, int height, float radius) {
    const float hw = width * 0.5f, hh = height * 0.5f;
    const float r = std::clamp(radius, 0.0f, std::min(hw, hh));
    return Rasterize(width, height, [=](float x, float y) {
        const float qx = std::fabs(x - hw) - (hw - r), qy = std::fabs(y - hh) - (hh - r);
        const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
    });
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

}  // namespace pp
