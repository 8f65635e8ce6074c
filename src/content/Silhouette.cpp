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

// Fills the cells whose centres lie inside the triangle (grid units, y down).
void FillTriangle(Silhouette& s, Vec2 a, Vec2 b, Vec2 c) {
    const float area = Edge(a, b, c);
    if (std::fabs(area) < 1e-9f) return;
    if (area < 0) std::swap(b, c);
    const int w = s.frame.width, h = s.frame.height;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(w - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(h - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            if (Edge(a, b, p) >= 0 && Edge(b, c, p) >= 0 && Edge(c, a, p) >= 0)
                s.cells[static_cast<size_t>(y) * w + x] = 1;
        }
}

}  // namespace

int Silhouette::Area() const {
    return static_cast<int>(std::count(cells.begin(), cells.end(), uint8_t{1}));
}

int Silhouette::Difference(const Silhouette& other) const {
    int n = 0;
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
            s.minX = std::min(s.minX, w.x);
            s.maxX = std::max(s.maxX, w.x);
            s.minY = std::min(s.minY, w.y);
            s.maxY = std::max(s.maxY, w.y);
            projected.push_back({(w.x - frame.minX) * sx, (frame.maxY - w.y) * sy});
        }
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
            FillTriangle(s, projected[mesh.indices[i]], projected[mesh.indices[i + 1]],
                         projected[mesh.indices[i + 2]]);
    }
    if (s.minX > s.maxX) s.minX = s.maxX = s.minY = s.maxY = 0;
    return s;
}

}  // namespace pp
