#include <gtest/gtest.h>

#include <set>

#include "collections/Environments.h"
#include "content/EnvironmentDecor.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"

namespace pp {
namespace {

// The segments' one mesh of each environment's decor template.
MeshRef DecorMesh(const EnvironmentInfo& info) {
    const auto renderers = info.environmentPrefab->GetComponentsInChildren<MeshRenderer>(true);
    return renderers.empty() ? nullptr : renderers.front()->mesh();
}

TEST(EnvironmentDecor, EachSceneryIsMadeTheFirstTimeItIsNeededAndNotBefore) {
    Engine engine;
    const auto table = BuildEnvironmentTable(engine);
    ASSERT_EQ(table->environments.size(), static_cast<size_t>(kEnvironmentCount));
    std::set<size_t> vertexCounts;
    for (const EnvironmentInfo& info : table->environments) {
        SCOPED_TRACE(info.name);
        const MeshRef mesh = DecorMesh(info);
        ASSERT_TRUE(mesh);
        // Every segment shares the one mesh, still unmade.
        for (MeshRenderer* r : info.environmentPrefab->GetComponentsInChildren<MeshRenderer>(true))
            EXPECT_EQ(r->mesh(), mesh);
        EXPECT_FALSE(mesh->Realized());
        EXPECT_TRUE(mesh->vertices.empty());
        EXPECT_EQ(mesh->name, "Decor-" + info.name);

        mesh->Realize();
        EXPECT_TRUE(mesh->Realized());
        EXPECT_FALSE(mesh->vertices.empty());
        EXPECT_EQ(mesh->normals.size(), mesh->vertices.size());
        EXPECT_EQ(mesh->colors.size(), mesh->vertices.size());
        EXPECT_EQ(mesh->indices.size() % 3, 0u);
        const Bounds b = mesh->bounds();
        EXPECT_LT(b.min.z, b.max.z);
        vertexCounts.insert(mesh->vertices.size());
    }
    EXPECT_GT(vertexCounts.size(), 1u);  // each environment its own scenery
}

}  // namespace
}  // namespace pp
