#include "platform/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace pp {

MeshRef MakeBoxMesh(Vec3 lo, Vec3 hi) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Box";
    const Vec3 c[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z},
                       {lo.x, hi.y, lo.z}, {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z},
                       {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
    // Corners of each face, counter-clockwise seen from outside.
    const int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 4, 7, 3},
                             {1, 2, 6, 5}, {0, 1, 5, 4}, {3, 7, 6, 2}};
    for (const auto& f : faces) {
        const auto base = static_cast<uint32_t>(mesh->vertices.size());
        for (int k = 0; k < 4; ++k)
            mesh->vertices.push_back(c[f[k]]);
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
            mesh->indices.push_back(base + i);
    }
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

MeshRef MakeCapsuleMesh(Vec3 center, float radius, float height, int axis, Vec3 scale,
                        int segments) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Capsule";
    const int around = std::max(segments, 3);
    const int capRings = std::max(segments / 4, 1);
    const float half = std::max(height * 0.5f - radius, 0.0f);
    const float pi = std::numbers::pi_v<float>;
    // Rings from the top pole to the bottom pole; the two equators bound the straight part.
    std::vector<std::pair<float, float>> rings;  // (offset along the axis, ring radius)
    for (int j = 0; j <= capRings; ++j) {
        const float a = 0.5f * pi * static_cast<float>(j) / static_cast<float>(capRings);
        rings.push_back({half + radius * std::cos(a), radius * std::sin(a)});
    }
    for (int j = half > 0 ? 0 : 1; j <= capRings; ++j) {  // a sphere: one equator ring
        const float a =
            0.5f * pi + 0.5f * pi * static_cast<float>(j) / static_cast<float>(capRings);
        rings.push_back({-half + radius * std::cos(a), radius * std::sin(a)});
    }
    for (const auto& [along, r] : rings)
        for (int i = 0; i < around; ++i) {
            const float a = 2 * pi * static_cast<float>(i) / static_cast<float>(around);
            const float u = r * std::cos(a), w = r * std::sin(a);
            Vec3 v =
                axis == 0 ? Vec3{along, u, w} : (axis == 2 ? Vec3{u, w, along} : Vec3{w, along, u});
            mesh->vertices.push_back(center + v.Scaled(scale));
        }
    const auto n = static_cast<uint32_t>(around);
    const auto last = static_cast<uint32_t>(rings.size()) - 2;
    for (uint32_t j = 0; j <= last; ++j)
        for (uint32_t i = 0; i < n; ++i) {
            const uint32_t a = j * n + i, b = j * n + (i + 1) % n;
            const uint32_t c = a + n, d = b + n;
            // The pole rings are single points: one triangle per side there, none of zero area.
            if (j != last)
                for (uint32_t k : {a, d, c})
                    mesh->indices.push_back(k);
            if (j != 0)
                for (uint32_t k : {a, b, d})
                    mesh->indices.push_back(k);
        }
    // Facing outward whatever the axis permutation did to the winding.
    // (the first triangle of the second band: the pole band's have a pole corner)
    const Vec3 v0 = mesh->vertices[mesh->indices[3 * n]];
    const Vec3 v1 = mesh->vertices[mesh->indices[3 * n + 1]];
    const Vec3 v2 = mesh->vertices[mesh->indices[3 * n + 2]];
    const Vec3 normal = (v1 - v0).Cross(v2 - v0);
    if (normal.Dot((v0 + v1 + v2) * (1.0f / 3.0f) - center) < 0)
        for (size_t t = 0; t + 2 < mesh->indices.size(); t += 3)
            std::swap(mesh->indices[t + 1], mesh->indices[t + 2]);
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

MeshRef MakeSphereMesh(Vec3 center, float radius, Vec3 scale, int segments) {
    MeshRef mesh = MakeCapsuleMesh(center, radius, 2 * radius, 1, scale, segments);
    mesh->name = "Sphere";
    return mesh;
}

}  // namespace pp
