// The shapes the scenery is built from: where their corners land.

#include <gtest/gtest.h>

#include <algorithm>

#include "content/MeshBatch.h"

namespace pp {
namespace {

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

bool HasCorner(const Mesh& mesh, Vec3 corner) {
    return std::any_of(mesh.vertices.begin(), mesh.vertices.end(),
                       [&](Vec3 v) { return (v - corner).Length() < 1e-5f; });
}

TEST(MeshBatch, AFrustumNarrowsFromItsBaseToItsTop) {
    MeshBatch batch;
    batch.Frustum({1, 2, 3}, {0.5f, 0.25f}, {0.1f, 0.05f}, 2, Color{1, 0, 0, 1});
    const MeshRef mesh = batch.Finish("frustum");
    ASSERT_EQ(mesh->vertices.size(), 24u);  // six faces of their own, for flat shading
    EXPECT_EQ(mesh->indices.size(), 36u);
    ExpectNear(mesh->bounds().min, {0.5f, 2, 2.75f});
    ExpectNear(mesh->bounds().max, {1.5f, 4, 3.25f});
    for (Vec3 corner : {Vec3{0.9f, 4, 2.95f}, Vec3{1.1f, 4, 3.05f}, Vec3{0.5f, 2, 3.25f}})
        EXPECT_TRUE(HasCorner(*mesh, corner));
    EXPECT_FALSE(HasCorner(*mesh, {0.5f, 4, 2.75f}));  // the top is not as wide as the base
    for (const Color& c : mesh->colors)
        EXPECT_EQ(c.r, 1.0f);
}

// A slanted beam keeps two faces upright: its width lies level, across the slant.
TEST(MeshBatch, ABeamRunsFromOnePointToTheOtherWithItsWidthLevel) {
    MeshBatch batch;
    batch.Beam({0, 0, 0}, {3, 4, 0}, 0.2f, 0.1f, Color{0, 1, 0, 1});
    const MeshRef mesh = batch.Finish("beam");
    ASSERT_EQ(mesh->vertices.size(), 24u);
    // Along (0.6, 0.8, 0): the width along z, the height along (-0.8, 0.6, 0).
    for (Vec3 end : {Vec3{0, 0, 0}, Vec3{3, 4, 0}})
        for (float w : {-0.1f, 0.1f})
            for (float h : {-0.05f, 0.05f})
                EXPECT_TRUE(HasCorner(*mesh, end + Vec3{-0.8f * h, 0.6f * h, w}))
                    << end.x << " " << w << " " << h;
    // A vertical beam (along the up axis) still has a width.
    MeshBatch upright;
    upright.Beam({0, 0, 0}, {0, 2, 0}, 0.2f, 0.2f, Color{});
    const Bounds b = upright.Finish("post")->bounds();
    ExpectNear(b.min, {-0.1f, 0, -0.1f});
    ExpectNear(b.max, {0.1f, 2, 0.1f});
}

}  // namespace
}  // namespace pp
