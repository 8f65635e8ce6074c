/*
 * Rasterises the meshes under an object into a grid of 0 and 1 cells, seen along z with depth
 * ignored. Vertices are brought to world space, where they widen the bounds, then to grid units,
 * where their triangles are filled. The resulting grids can be measured by area or compared cell
 * by cell.
 */
#include "content/Silhouette.h"

#include <algorithm>
#include <cmath>

#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

namespace pp {

namespace {

float Edge(Vec2 a, Vec2 b, Vec2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Fills the cells whose centres lie inside the triangle (grid units, y down), when it is
// wound one way.
void FillTriangle(Silhouette& s, Vec2 a, Vec2 b, Vec2 c) {
    // Closed meshes only: the triangles turned one way already cover the whole outline.
    if (Edge(a, b, c) < 1e-9f) return;
    const int w = s.frame.width, h = s.frame.height;
    // Clamping keeps the writes inside the grid. A triangle wholly outside gives an empty range: x
    // from -5 to -2 yields x0 = 0 and x1 = -2.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(w - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(h - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    // Each edge as a linear function of the cell centre, stepped along the row.
    const Vec2 v[3] = {a, b, c};
    float ex[3], ey[3], e0[3];
    // This is Edge multiplied out into ex * x + ey * y + e0, so one step right only adds ex. For p
    // (0,0) and q (4,0) it is 4 * y, which is 2 at a centre height of 0.5.
    for (int i = 0; i < 3; ++i) {
        const Vec2 p = v[i], q = v[(i + 1) % 3];
        ex[i] = -(q.y - p.y);
        ey[i] = q.x - p.x;
        e0[i] = (q.y - p.y) * p.x - (q.x - p.x) * p.y;
    }
    for (int y = y0; y <= y1; ++y) {
        const float cy = y + 0.5f;
        float e[3];
        // Computed afresh for each row, so rounding errors from the stepping do not build up down
        // the grid.
        for (int i = 0; i < 3; ++i)
            e[i] = ex[i] * (x0 + 0.5f) + ey[i] * cy + e0[i];
        uint8_t* row = s.cells.data() + static_cast<size_t>(y) * w;
        for (int x = x0; x <= x1; ++x) {
            // Zero counts as inside, so a centre on an edge shared by two triangles leaves no gap.
            // Cells are only ever set, so overlaps do no harm.
            if (e[0] >= 0 && e[1] >= 0 && e[2] >= 0) row[x] = 1;
            e[0] += ex[0];
            e[1] += ex[1];
            e[2] += ex[2];
        }
    }
}

}  // namespace

int Silhouette::Area() const {
    return static_cast<int>(std::count(cells.begin(), cells.end(), uint8_t{1}));
}

int Silhouette::Difference(const Silhouette& other) const {
    int n = 0;
    // Cells are matched by index, so the count has meaning only for two grids of the same frame;
    // cells beyond the shorter grid are ignored.
    for (size_t i = 0; i < cells.size() && i < other.cells.size(); ++i)
        n += cells[i] != other.cells[i];
    return n;
}

Silhouette RenderSilhouette(const GameObject& root, const SilhouetteFrame& frame) {
    Silhouette s;
    s.frame = frame;
    s.cells.assign(static_cast<size_t>(frame.width) * frame.height, 0);
    s.minX = s.minY = 1e9f;
    s.maxX = s.maxY = -1e9f;
    const float sx = 1.0f / frame.cellWidth(), sy = 1.0f / frame.cellHeight();
    std::vector<Vec2> projected;
    for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>(false)) {
        if (!r->enabled() || !r->mesh()) continue;
        const Mesh& mesh = *r->mesh();
        const Mat4& m = r->transform().localToWorldMatrix();
        projected.clear();
        for (const Vec3& v : mesh.vertices) {
            const Vec3 w = m.TransformPoint(v);
            // The bounds are in metres and include vertices outside the frame, so they can show a
            // figure reaching past the grid.
            s.minX = std::min(s.minX, w.x);
            s.maxX = std::max(s.maxX, w.x);
            s.minY = std::min(s.minY, w.y);
            s.maxY = std::max(s.maxY, w.y);
            // Row 0 is at the frame's maxY: with cells 0.01 high and maxY 2, a height of 1.5 falls
            // at 50.
            projected.push_back({(w.x - frame.minX) * sx, (frame.maxY - w.y) * sy});
        }
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
            FillTriangle(s, projected[mesh.indices[i]], projected[mesh.indices[i + 1]],
                         projected[mesh.indices[i + 2]]);
    }
    // Still inverted means no vertex was seen, so the bounds become zero.
    if (s.minX > s.maxX) s.minX = s.maxX = s.minY = s.maxY = 0;
    return s;
}

}  // namespace pp
