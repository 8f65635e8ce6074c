#include "platform/render/Primitives.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace pp {
namespace {

// Capsules are closed, outward-facing solids with no empty triangles: the silhouettes and the
// wall holes fill them by one winding only.
TEST(PrimitivesTest, CapsulesAreClosedOutwardSolids) {
    struct Case {
        int axis;
        float radius, height;
        Vec3 scale;
        int segments;
    };
    const Case cases[] = {{1, 0.05f, 0.4f, {1, 1, 1}, 8},
                          {0, 0.1f, 0.3f, {1, 1, 0.7f}, 10},
                          {2, 0.04f, 0.25f, {1.05f, 1, 1}, 12},
                          {1, 0.1f, 0.2f, {1, 1, 1}, 8}};  // a sphere
    for (const Case& c : cases) {
        const Vec3 center{0.1f, -0.2f, 0.3f};
        MeshRef m = MakeCapsuleMesh(center, c.radius, c.height, c.axis, c.scale, c.segments);
        std::map<std::pair<uint32_t, uint32_t>, int> edges;
        for (size_t t = 0; t + 2 < m->indices.size(); t += 3) {
            const uint32_t i[3] = {m->indices[t], m->indices[t + 1], m->indices[t + 2]};
            const Vec3 a = m->vertices[i[0]], b = m->vertices[i[1]], d = m->vertices[i[2]];
            const Vec3 n = (b - a).Cross(d - a);
            ASSERT_GT(n.Length(), 1e-9f) << "axis " << c.axis << " triangle " << t / 3;
            EXPECT_GT(n.Dot((a + b + d) * (1.0f / 3) - center), 0) << "axis " << c.axis;
            for (int k = 0; k < 3; ++k)
                ++edges[{i[k], i[(k + 1) % 3]}];
        }
        // Every edge is met once each way by its two triangles, except along the pole rings'
        // repeated points, which are one place.
        for (const auto& [e, count] : edges) {
            if ((m->vertices[e.first] - m->vertices[e.second]).Length() < 1e-7f) continue;
            EXPECT_EQ(count, 1);
            const auto back = edges.find({e.second, e.first});
            if (back == edges.end()) {
                // the other side runs through a copy of a pole point
                bool viaPole = false;
                for (const auto& [f, n] : edges)
                    viaPole = viaPole ||
                              ((m->vertices[f.first] - m->vertices[e.second]).Length() < 1e-7f &&
                               (m->vertices[f.second] - m->vertices[e.first]).Length() < 1e-7f);
                EXPECT_TRUE(viaPole) << "open edge on axis " << c.axis;
            }
        }
        const Bounds b = m->bounds();
        const float along = c.height * 0.5f;
        const float ends[3] = {b.max.x - center.x, b.max.y - center.y, b.max.z - center.z};
        EXPECT_NEAR(ends[c.axis] / (c.axis == 0   ? c.scale.x
                                    : c.axis == 1 ? c.scale.y
                                                  : c.scale.z),
                    along, 1e-4f);
    }
}

}  // namespace
}  // namespace pp
