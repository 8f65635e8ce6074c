/*
 * Turns box-like shapes into coloured triangles appended to one shared mesh. The four box shapes
 * work out eight corners in a fixed order and hand them to AddBox, which owns the winding and the
 * indices, while FlatTop writes its single rectangle itself. Shapes pile up in mesh_ until Finish
 * computes normals and bounds, gives the mesh away and starts a fresh one.
 */
#include "content/MeshBatch.h"

#include <cmath>

namespace pp {
namespace {

// Corners 0 to 3 go round the low-z end (low x low y, high x low y, high x high y, low x high y)
// and 4 to 7 repeat that at high z. The face table relies on this order: a caller that mirrors it
// turns the box inside out.
void AddBox(Mesh& mesh, const Vec3 (&c)[8], Color color) {
    // Corners of each face, counter-clockwise seen from outside; each face its own vertices so
    // the shading stays flat.
    const int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 4, 7, 3},
                             {1, 2, 6, 5}, {0, 1, 5, 4}, {3, 7, 6, 2}};
    for (const auto& f : faces) {
        // Indices count from the start of the whole mesh, so each face adds its own offset. A box
        // adds 24 vertices, so the first face of a second box starts at 24.
        const auto base = static_cast<uint32_t>(mesh.vertices.size());
        for (int k = 0; k < 4; ++k) {
            mesh.vertices.push_back(c[f[k]]);
            mesh.colors.push_back(color);
        }
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
            mesh.indices.push_back(base + i);
    }
}

}  // namespace

void MeshBatch::Box(Vec3 lo, Vec3 hi, Color color) {
    const Vec3 c[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z},
                       {lo.x, hi.y, lo.z}, {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z},
                       {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
    AddBox(*mesh_, c, color);
}

void MeshBatch::TurnedBox(Vec3 center, Vec3 size, float yawDeg, Color color) {
    const float a = yawDeg * 3.14159265f / 180.0f, cs = std::cos(a), sn = std::sin(a);
    const Vec3 h = size * 0.5f;
    // Turns an offset about the vertical axis, then moves it to the centre. At 90 degrees the
    // offset (0, 0, 1) lands on (1, 0, 0), so positive yaw swings +z toward +x.
    auto at = [&](float x, float y, float z) {
        return Vec3{center.x + x * cs + z * sn, center.y + y, center.z - x * sn + z * cs};
    };
    const Vec3 c[8] = {at(-h.x, -h.y, -h.z), at(h.x, -h.y, -h.z), at(h.x, h.y, -h.z),
                       at(-h.x, h.y, -h.z),  at(-h.x, -h.y, h.z), at(h.x, -h.y, h.z),
                       at(h.x, h.y, h.z),    at(-h.x, h.y, h.z)};
    AddBox(*mesh_, c, color);
}

void MeshBatch::Frustum(Vec3 base, Vec2 bottomHalf, Vec2 topHalf, float height, Color color) {
    const float x = base.x, y = base.y, z = base.z, top = base.y + height;
    const Vec2 b = bottomHalf, t = topHalf;
    const Vec3 c[8] = {{x - b.x, y, z - b.y},   {x + b.x, y, z - b.y},  {x + t.x, top, z - t.y},
                       {x - t.x, top, z - t.y}, {x - b.x, y, z + b.y},  {x + b.x, y, z + b.y},
                       {x + t.x, top, z + t.y}, {x - t.x, top, z + t.y}};
    AddBox(*mesh_, c, color);
}

void MeshBatch::Beam(Vec3 a, Vec3 b, float width, float height, Color color) {
    const Vec3 d = (b - a).Normalized();
    // Across the bar: level where it can be, so a slanted bar's faces stay upright and flat.
    Vec3 u = Vec3::Up().Cross(d);
    // A vertical bar is parallel to up, so the cross product vanishes and gives no direction; the
    // x axis stands in.
    if (u.Length() < 1e-4f) u = Vec3::Right();
    u = u.Normalized();
    const Vec3 v = d.Cross(u) * (height * 0.5f);  // (u, v, d) turn like (x, y, z)
    u = u * (width * 0.5f);
    const Vec3 c[8] = {a - u - v, a + u - v, a + u + v, a - u + v,
                       b - u - v, b + u - v, b + u + v, b - u + v};
    AddBox(*mesh_, c, color);
}

// Expects x0 < x1 and z0 < z1; swapping one pair alone turns the face downward.
void MeshBatch::FlatTop(float x0, float z0, float x1, float z1, float y, Color color) {
    Mesh& m = *mesh_;
    const auto base = static_cast<uint32_t>(m.vertices.size());
    // Turning from -x to +x over +z: the triangles' normal points up.
    m.vertices.insert(m.vertices.end(), {{x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}});
    m.colors.insert(m.colors.end(), 4, color);
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        m.indices.push_back(base + i);
}

MeshRef MeshBatch::Finish(std::string name) {
    // The caller keeps this mesh, so the batch must move to a new one or later shapes would alter
    // it.
    MeshRef done = mesh_;
    done->name = std::move(name);
    done->RecalculateNormals();
    done->RecalculateBounds();
    mesh_ = std::make_shared<Mesh>();
    return done;
}

}  // namespace pp
