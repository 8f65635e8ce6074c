/*
 * Builds a prism from a flat outline: a ring of vertices at the front, another at the back, two
 * caps from a single triangulation and two triangles per side. Shared puts a small program-wide
 * cache in front of that work, keyed on the exact points and distances.
 */
#include "gameplay/SpriteToMesh.h"

#include <algorithm>
#include <deque>
#include <memory>

#include "gameplay/Outline2D.h"
#include "platform/geometry/Triangulate.h"

namespace pp {

MeshRef SpriteToMesh::Generate(const Outline2D& outline, float frontDistance, float backDistance) {
    return CreateMesh(outline.points, frontDistance, backDistance);
}

MeshRef SpriteToMesh::Shared(const Outline2D& outline, float frontDistance, float backDistance) {
    struct Made {
        std::vector<Vec2> points;
        float front, back;
        // Weak, so the cache keeps no mesh alive: once the last user lets go, the next request for
        // it builds a new one.
        std::weak_ptr<Mesh> mesh;
    };
    static std::deque<Made> made;  // the latest last
    constexpr size_t kKept = 16;
    for (auto it = made.begin(); it != made.end(); ++it) {
        if (it->front != frontDistance || it->back != backDistance || it->points != outline.points)
            continue;
        if (MeshRef mesh = it->mesh.lock()) return mesh;
        made.erase(it);
        break;
    }
    MeshRef mesh = Generate(outline, frontDistance, backDistance);
    // The oldest made goes first, even if it was just reused; its mesh lives on with its users.
    if (made.size() >= kKept) made.pop_front();
    made.push_back({outline.points, frontDistance, backDistance, mesh});
    return mesh;
}

MeshRef SpriteToMesh::CreateMesh(const std::vector<Vec2>& poly, float frontDistance,
                                 float backDistance) {
    // The prism always touches the plane z = 0: distances 3 and 4 give front 0 and back 4.
    const float front = std::min(frontDistance, 0.0f);
    const float back = std::max(backDistance, 0.0f);
    // Counter-clockwise in the plane, so facing +z: the back cap takes them as they are and the
    // front cap turned round, so both face outward.
    const std::vector<uint32_t> tris = TriangulatePolygon(poly);
    const uint32_t n = static_cast<uint32_t>(poly.size());

    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Extruded";
    mesh->vertices.reserve(2 * n);
    for (const Vec2& p : poly)
        mesh->vertices.push_back({p.x, p.y, front});
    for (const Vec2& p : poly)
        mesh->vertices.push_back({p.x, p.y, back});

    std::vector<uint32_t>& idx = mesh->indices;
    idx.reserve(6 * n + 2 * tris.size());
    for (size_t t = 0; t + 2 < tris.size(); t += 3)
        idx.insert(idx.end(), {tris[t + 2], tris[t + 1], tris[t]});
    for (uint32_t i : tris)
        idx.push_back(n + i);
    // With four points, i = 3 wraps to j = 0 and gives 3, 0, 7 and 0, 4, 7. This winding faces
    // outward only when the points run counter-clockwise.
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t j = (i + 1) % n;
        idx.insert(idx.end(), {i, j, n + i, j, n + j, n + i});
    }
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    mesh->MarkChanged();
    return mesh;
}

}  // namespace pp
