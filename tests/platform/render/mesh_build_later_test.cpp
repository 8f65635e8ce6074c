/*
 * Checks that a mesh given a build function through BuildLater runs it once, on first need, and
 * not when it is created. LaterBox supplies such a mesh with a counter, and the tests compare that
 * counter before and after asking for bounds or a collider shape.
 */
#include <gtest/gtest.h>

#include "platform/physics/MeshCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/Primitives.h"
#include "platform/scene/Engine.h"

namespace pp {
namespace {

// A unit box made later, counting how often it is made.
MeshRef LaterBox(int* made) {
    auto mesh = std::make_shared<Mesh>();
    // The counter is captured by pointer, so it must still be alive whenever the mesh is finally
    // built.
    mesh->BuildLater([made](Mesh& m) {
        ++*made;
        const MeshRef box = MakeBoxMesh({0, 0, 0}, {1, 2, 3});
        m.vertices = box->vertices;
        m.normals = box->normals;
        m.indices = box->indices;
        m.RecalculateBounds();
    });
    return mesh;
}

TEST(MeshBuildLater, NothingIsMadeUntilTheBoundsOrTheDataAreAskedFor) {
    int made = 0;
    const MeshRef mesh = LaterBox(&made);
    EXPECT_FALSE(mesh->Realized());
    EXPECT_TRUE(mesh->vertices.empty());
    const uint64_t before = mesh->version();

    const Bounds b = mesh->bounds();
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(mesh->Realized());
    EXPECT_EQ(b.min, Vec3(0, 0, 0));
    EXPECT_EQ(b.max, Vec3(1, 2, 3));
    // Six faces with four corners of their own make 24 vertices; two triangles a face make 6 * 2 *
    // 3 = 36 indices.
    EXPECT_EQ(mesh->vertices.size(), 24u);
    EXPECT_EQ(mesh->indices.size(), 36u);
    EXPECT_GT(mesh->version(), before);  // an upload made before follows

    mesh->Realize();
    (void)mesh->bounds();
    EXPECT_EQ(made, 1);
}

TEST(MeshBuildLater, AColliderMakesItsMeshBeforeTakingItsShape) {
    int made = 0;
    Engine engine;
    GameObject* go = engine.CreateGameObject("Wall");
    auto* collider = go->AddComponent<MeshCollider>();
    // The count is shared by all colliders, so only its growth is checked.
    const uint64_t trees = MeshCollider::treesBuilt();
    collider->sharedMesh = LaterBox(&made);
    collider->RebuildShape();
    engine.RunFrames(1);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(MeshCollider::treesBuilt(), trees + 1);
    EXPECT_EQ(collider->sharedMesh->vertices.size(), 24u);
}

}  // namespace
}  // namespace pp
