#include "content/PropMesh.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pp {
namespace {

void ExpectBounds(const Mesh& m, Vec3 min, Vec3 max) {
    const Bounds b = m.bounds();
    for (int i = 0; i < 3; ++i) {
        const float got[2] = {(&b.min.x)[i], (&b.max.x)[i]};
        EXPECT_NEAR(got[0], (&min.x)[i], 1e-5f) << "axis " << i;
        EXPECT_NEAR(got[1], (&max.x)[i], 1e-5f) << "axis " << i;
    }
}

// Every face keeps its own corners, so the light breaks at each edge.
void ExpectFlat(const Mesh& m) {
    ASSERT_EQ(m.normals.size(), m.vertices.size());
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vec3 a = m.vertices[m.indices[i]], b = m.vertices[m.indices[i + 1]],
                   c = m.vertices[m.indices[i + 2]];
        const Vec3 face = (b - a).Cross(c - a).Normalized();
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(std::fabs(m.normals[m.indices[i + k]].Dot(face)), 1.0f, 1e-4f);
    }
}

TEST(PropMeshTest, ABoxIsSixColouredQuadsWherePlaced) {
    PropMesh m;
    m.Box(At({1, 2, 3}, {0, 90, 0}, {2, 1, 1}), {0.5f, 1, 0.2f}, Color::FromRgb(0xff0000));
    MeshRef mesh = m.Finish("Box");
    EXPECT_TRUE(m.empty());  // the builder starts over
    EXPECT_EQ(mesh->name, "Box");
    EXPECT_EQ(mesh->vertices.size(), 24u);
    EXPECT_EQ(mesh->indices.size(), 36u);
    EXPECT_EQ(mesh->colors, std::vector<Color>(24, Color::FromRgb(0xff0000)));
    // Scaled along x to 1 m, then turned a quarter: 0.2 m across x, 1 m along z.
    ExpectBounds(*mesh, {0.9f, 1.5f, 2.5f}, {1.1f, 2.5f, 3.5f});
    ExpectFlat(*mesh);
}

TEST(PropMeshTest, AColumnStandsOnItsBaseWithStripedSides) {
    PropMesh m;
    const Color stripes[] = {Color::FromRgb(0xff0000), Color::FromRgb(0xffffff)};
    const Color cap = Color::FromRgb(0x0000ff);
    m.Column(At({0, 1, 0}), 0.5f, 0.25f, 2, 4, stripes, cap);
    MeshRef mesh = m.Finish("Column");
    // Four quads of side, two square caps.
    EXPECT_EQ(mesh->vertices.size(), 4u * 4 + 2 * 4);
    EXPECT_EQ(mesh->indices.size(), 3u * (4 * 2 + 2 * 2));
    const float half = 0.5f * std::sqrt(0.5f);  // faces line up with x and z
    ExpectBounds(*mesh, {-half, 1, -half}, {half, 3, half});
    for (int side = 0; side < 4; ++side)
        EXPECT_EQ(mesh->colors[side * 4], stripes[side % 2]) << side;
    EXPECT_EQ(mesh->colors.back(), cap);
    ExpectFlat(*mesh);

    // A cone: triangles up to a point, one cap.
    m.Column(At({}), 1, 0, 1, 6, cap);
    MeshRef cone = m.Finish("Cone");
    EXPECT_EQ(cone->vertices.size(), 6u * 3 + 6);
    EXPECT_NEAR(cone->bounds().max.y, 1, 1e-6f);
    ExpectFlat(*cone);
}

TEST(PropMeshTest, ABallIsFacetedAndFillsItsRadius) {
    PropMesh m;
    m.Ball(At({0, 1, 0}, {}, {2, 1, 1}), 0.5f, 4, 8, Color{});
    MeshRef mesh = m.Finish("Ball");
    // Two rings of triangles at the poles, two of quads between.
    EXPECT_EQ(mesh->vertices.size(), 2u * 8 * 3 + 2 * 8 * 4);
    ExpectBounds(*mesh, {-1, 0.5f, -0.5f}, {1, 1.5f, 0.5f});
    ExpectFlat(*mesh);
}

}  // namespace
}  // namespace pp
