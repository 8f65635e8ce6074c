/*
 * Paints a wall into a pixel buffer and saves it as a PNG. The layers go on from back to front, as
 * background, mesh, silhouette cells, hole outlines and markers, and a later one overwrites what
 * lies under it. All but the background go through the same conversion from metres to pixels, and
 * all are clipped by the same pixel writer. The result is false only when the file cannot be
 * written, which is also logged.
 */
#include "support/WallImage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/render/PngFile.h"
#include "platform/scene/Log.h"

namespace pp {

bool WriteWallImage(const std::string& path, const WallShape& shape, const WallMeshes& meshes,
                    const SilhouetteGrid* grid, const std::vector<Vec2>& markers, WallSize size,
                    float pixelsPerMetre) {
    const float kPixels = pixelsPerMetre;
    // The 20 extra pixels make a border of 10 on each side: 3 m at 100 pixels a metre gives 320.
    const int w = static_cast<int>(size.width * kPixels) + 20;
    const int h = static_cast<int>(size.height * kPixels) + 20;
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4, 0);
    // Wall x is measured from the middle and y upwards from the bottom, while image rows run
    // downwards. For a wall 3 m wide and 4 m high at 100 pixels a metre, the top left corner
    // (-1.5, 4) lands on (10, 10) and (0, 0) on (160, 410).
    auto toPixel = [&](Vec2 p) {
        return Vec2{(p.x + size.width * 0.5f) * kPixels + 10, (size.height - p.y) * kPixels + 10};
    };
    auto put = [&](int x, int y, uint8_t r, uint8_t g, uint8_t b) {
        // Callers rely on this clipping: triangle boxes, outlines and markers may reach past the
        // picture.
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        uint8_t* px = &rgba[(static_cast<size_t>(y) * w + x) * 4];
        px[0] = r, px[1] = g, px[2] = b, px[3] = 255;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            put(x, y, 40, 44, 60);
    // The face: triangles of the render mesh lying at z 0.
    const Mesh& m = *meshes.render;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vec3 a3 = m.vertices[m.indices[i]], b3 = m.vertices[m.indices[i + 1]],
                   c3 = m.vertices[m.indices[i + 2]];
        const bool face = a3.z == 0 && b3.z == 0 && c3.z == 0;
        // Slanted triangles in front of the back plane are drawn darker than the face. One that
        // touches z = thickness is skipped, so the back does not paint over the front.
        const bool bevel =
            !face && a3.z < size.thickness && b3.z < size.thickness && c3.z < size.thickness;
        if (!face && !bevel) continue;
        const Vec2 a = toPixel({a3.x, a3.y}), b = toPixel({b3.x, b3.y}), c = toPixel({c3.x, c3.y});
        const int x0 = static_cast<int>(std::floor(std::min({a.x, b.x, c.x})));
        const int x1 = static_cast<int>(std::ceil(std::max({a.x, b.x, c.x})));
        const int y0 = static_cast<int>(std::floor(std::min({a.y, b.y, c.y})));
        const int y1 = static_cast<int>(std::ceil(std::max({a.y, b.y, c.y})));
        // The sign tells on which side of the line from u to v the point lies. From (0, 0) to (10,
        // 0), the point (5, 3) gives 30 and (5, -3) gives -30.
        auto edge = [](Vec2 u, Vec2 v, float x, float y) {
            return (v.x - u.x) * (y - u.y) - (v.y - u.y) * (x - u.x);
        };
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                // Pixels are tested at their centres.
                const float fx = x + 0.5f, fy = y + 0.5f;
                const float e0 = edge(a, b, fx, fy), e1 = edge(b, c, fx, fy),
                            e2 = edge(c, a, fx, fy);
                // Inside means that all three signs agree. Both directions are accepted, so the
                // order of a triangle's corners does not matter.
                if ((e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0)) {
                    if (face)
                        put(x, y, 238, 228, 200);
                    else
                        put(x, y, 170, 160, 140);
                }
            }
    }
    if (grid)
        for (int y = 0; y < grid->height(); ++y)
            for (int x = 0; x < grid->width(); ++x)
                if (grid->Filled(x, y)) {
                    // Each filled cell gets a single pixel at its centre, so cells larger than a
                    // pixel show as dots with the mesh visible between them.
                    const Vec2 p = toPixel(grid->CellCenter(x, y));
                    put(static_cast<int>(p.x), static_cast<int>(p.y), 120, 120, 130);
                }
    for (const Outline& o : shape.hole)
        for (size_t i = 0; i < o.size(); ++i) {
            // The modulo joins the last point to the first and closes the outline.
            const Vec2 a = toPixel(o[i]), b = toPixel(o[(i + 1) % o.size()]);
            // One step more than the longer side in pixels leaves no gaps and keeps the divisor
            // above zero: from (10, 10) to (40, 20) takes 31 steps.
            const int steps =
                static_cast<int>(std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y))) + 1;
            for (int k = 0; k <= steps; ++k) {
                const Vec2 p = a + (b - a) * (static_cast<float>(k) / steps);
                put(static_cast<int>(p.x), static_cast<int>(p.y), 220, 40, 40);
            }
        }
    for (Vec2 mk : markers) {
        const Vec2 p = toPixel(mk);
        // Each marker is a square of 5 by 5 pixels.
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                put(static_cast<int>(p.x) + dx, static_cast<int>(p.y) + dy, 40, 200, 60);
    }
    std::string error;
    if (WritePng(path, w, h, rgba, error)) return true;
    Log::Error("Could not write the wall picture {}: {}", path, error);
    return false;
}

}  // namespace pp
