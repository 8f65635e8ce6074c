/*
 * Assembles coloured meshes from simple solids. Each solid computes its corners in its own space,
 * moves them through Apply and passes them on to Face, the one place that writes vertices, colours
 * and indices. Solids pile up in the same mesh until Finish completes it and puts an empty one in
 * its place.
 */
#include "content/PropMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace pp {
namespace {

Vec3 Apply(const Place& p, Vec3 v) {
    return p.at + p.turn * v.Scaled(p.scale);
}

}  // namespace

// Corners are never shared between faces, even where they coincide, so normals are not averaged
// across an edge and each face keeps its own colour. Fewer than three corners add nothing.
void PropMesh::Face(std::span<const Vec3> corners, Color color) {
    if (corners.size() < 3) return;
    const auto base = static_cast<uint32_t>(mesh_->vertices.size());
    for (const Vec3& c : corners) {
        mesh_->vertices.push_back(c);
        mesh_->colors.push_back(color);
    }
    // A fan around the first corner, which is why the face must be convex: four corners give 0,1,2
    // and 0,2,3.
    for (uint32_t k = 1; k + 1 < corners.size(); ++k)
        for (uint32_t i : {0u, k, k + 1})
            mesh_->indices.push_back(base + i);
}

void PropMesh::Box(const Place& place, Vec3 size, Color color) {
    const Vec3 h = size * 0.5f;
    // Bits 1, 2 and 4 choose the positive end of x, y and z, so corner 5 is +x, -y, +z.
    auto corner = [&](int i) {
        return Apply(place, {i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z});
    };
    // Each face by its corner bits, in order around it.
    const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 4, 6, 2},
                             {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 6, 7, 3}};
    for (const auto& f : faces) {
        const Vec3 quad[4] = {corner(f[0]), corner(f[1]), corner(f[2]), corner(f[3])};
        Face(quad, color);
    }
}

void PropMesh::Column(const Place& place, float bottomRadius, float topRadius, float height,
                      int sides, std::span<const Color> sideColors, Color capColor) {
    sides = std::max(sides, 3);
    // Half a facet's turn, so a four-sided column has faces along x and z.
    const float step = 2 * std::numbers::pi_v<float> / static_cast<float>(sides);
    std::vector<Vec3> bottom, top;
    for (int i = 0; i < sides; ++i) {
        // Four sides put the corners at 45, 135, 225 and 315 degrees, so the flat faces lie at
        // only about 0.71 of the radius from the axis.
        const float a = (static_cast<float>(i) + 0.5f) * step;
        const float c = std::cos(a), s = std::sin(a);
        bottom.push_back(Apply(place, {c * bottomRadius, 0, s * bottomRadius}));
        top.push_back(Apply(place, {c * topRadius, height, s * topRadius}));
    }
    for (int i = 0; i < sides; ++i) {
        const int j = (i + 1) % sides;
        // Colours repeat around the column, so a count that does not divide the sides breaks the
        // pattern at the seam: with 5 sides and 2 colours, sides 4 and 0 match.
        const Color color = sideColors.empty() ? capColor : sideColors[i % sideColors.size()];
        if (topRadius > 0) {
            const Vec3 quad[4] = {bottom[i], bottom[j], top[j], top[i]};
            Face(quad, color);
        } else {
            // At a zero top radius the upper edge shrinks to a point, and a quad would contain an
            // empty triangle.
            const Vec3 tri[3] = {bottom[i], bottom[j], Apply(place, {0, height, 0})};
            Face(tri, color);
        }
    }
    if (bottomRadius > 0) Face(bottom, capColor);
    if (topRadius > 0) Face(top, capColor);
}

void PropMesh::Ball(const Place& place, float radius, int rings, int segments, Color color) {
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    const float pi = std::numbers::pi_v<float>;
    auto point = [&](int ring, int seg) {
        // Measured from the upper pole: with 4 rings, ring 0 is the top, ring 2 the equator and
        // ring 4 the bottom.
        const float lat = pi * static_cast<float>(ring) / static_cast<float>(rings);
        const float lon = 2 * pi * static_cast<float>(seg) / static_cast<float>(segments);
        return Apply(place, Vec3{std::sin(lat) * std::cos(lon), std::cos(lat),
                                 std::sin(lat) * std::sin(lon)} *
                                radius);
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // In the first and last band one edge collapses into the pole, so a triangle on the
            // remaining edge replaces the quad.
            if (r == 0 || r == rings - 1) {
                const Vec3 tri[3] = {point(r, s), point(r + 1, s), point(r + 1, s + 1)};
                const Vec3 cap[3] = {point(r, s), point(r, s + 1), point(r + 1, s + 1)};
                Face(r == 0 ? std::span<const Vec3>(tri) : std::span<const Vec3>(cap), color);
            } else {
                const Vec3 quad[4] = {point(r, s), point(r + 1, s), point(r + 1, s + 1),
                                      point(r, s + 1)};
                Face(quad, color);
            }
        }
}

MeshRef PropMesh::Finish(std::string name) {
    MeshRef done = mesh_;
    done->name = std::move(name);
    done->RecalculateNormals();
    done->RecalculateBounds();
    // A new mesh, not a cleared one, because the caller now holds the old one and later solids
    // must not change it.
    mesh_ = std::make_shared<Mesh>();
    return done;
}

}  // namespace pp
