/*
 * Builds the environment table on a bare engine, with no game scene, and checks it from two sides.
 * One test walks each environment's prefab down through segments and variants to the meshes, then
 * realizes those meshes to see that their geometry appears only at that point. The other looks
 * places up by their enumeration value and compares fog, sky, light and floor with a table of
 * expected values. Each test makes an engine of its own, because the table is cached per engine.
 */
#include <gtest/gtest.h>

#include <set>

#include "collections/Environments.h"
#include "collections/RandomEnvironmentSelector.h"
#include "content/EnvironmentDecor.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace pp {
namespace {

// The loops below index children by these counts, so the child counts are asserted, not just
// expected, before any child is fetched.
constexpr int kSegments = 6, kVariants = 3;

// Each segment of a place's template holds its three variants, one mesh each; a level shows one.
TEST(EnvironmentDecor, EverySegmentHoldsTheVariantsAndEachSceneryIsMadeOnlyWhenFirstNeeded) {
    // Declared before the table, so it is destroyed after it.
    Engine engine;
    const auto table = BuildEnvironmentTable(engine);
    ASSERT_EQ(table->environments.size(), static_cast<size_t>(kEnvironmentCount));
    std::set<size_t> vertexCounts;
    for (const EnvironmentInfo& info : table->environments) {
        SCOPED_TRACE(info.name);
        const Transform& decor = info.environmentPrefab->transform();
        ASSERT_EQ(decor.childCount(), kSegments);
        // Filled from segment 0 and then used as the reference for segments 1 to 5.
        MeshRef variants[kVariants];
        for (int s = 0; s < kSegments; ++s) {
            const Transform* segment = decor.GetChild(s);
            EXPECT_EQ(segment->gameObject()->name(), "Segment_" + std::to_string(s));
            EXPECT_NE(segment->gameObject()->GetComponent<RandomEnvironmentSelector>(), nullptr);
            ASSERT_EQ(segment->childCount(), kVariants);
            for (int v = 0; v < kVariants; ++v) {
                GameObject* variant = segment->GetChild(v)->gameObject();
                EXPECT_EQ(variant->activeSelf(), v == 0);  // until the level picks
                const MeshRef mesh = variant->GetComponent<MeshRenderer>()->mesh();
                ASSERT_TRUE(mesh);
                // For segment 0 the comparison below is trivially true; it starts to count from
                // segment 1 on.
                if (s == 0) variants[v] = mesh;
                EXPECT_EQ(mesh, variants[v]);  // every segment shares each variant's mesh
            }
        }
        for (int v = 0; v < kVariants; ++v) {
            const MeshRef& mesh = variants[v];
            EXPECT_EQ(mesh->name, "Decor-" + info.name + "-" + std::to_string(v));
            // These two checks must come before Realize, which fills the vertices.
            EXPECT_FALSE(mesh->Realized());
            EXPECT_TRUE(mesh->vertices.empty());
            mesh->Realize();
            EXPECT_FALSE(mesh->vertices.empty());
            // One normal and one colour for each vertex, and below, indices in whole triangles.
            EXPECT_EQ(mesh->normals.size(), mesh->vertices.size());
            EXPECT_EQ(mesh->colors.size(), mesh->vertices.size());
            EXPECT_EQ(mesh->indices.size() % 3, 0u);
            const Bounds b = mesh->bounds();
            // Strictly less, so scenery with no depth along z fails.
            EXPECT_LT(b.min.z, b.max.z);
            vertexCounts.insert(mesh->vertices.size());
        }
    }
    EXPECT_GT(vertexCounts.size(), 1u);  // each environment its own scenery
}

// The look of each place as the environment manager applies it.
TEST(EnvironmentDecor, EachPlaceHasItsOwnFogSkyLightAndRunway) {
    Engine engine;
    const auto table = BuildEnvironmentTable(engine);
    // Compares pointers: a second build on the same engine must hand back the same table, not an
    // equal one.
    EXPECT_EQ(BuildEnvironmentTable(engine), table);  // cached per engine
    struct Case {
        Environment environment;
        bool unlockable;
        FogMode fogMode;
        float fogDensity, sunIntensity;
        bool customFloor;
    };
    // Home is the one place without a custom floor, and Beach the one with plain exponential fog.
    // Home and Bonus are not unlockable.
    const Case cases[] = {
        {Environment::Home, false, FogMode::ExponentialSquared, 0.01f, 0.62f, false},
        {Environment::Forest, true, FogMode::ExponentialSquared, 0.016f, 0.56f, true},
        {Environment::Beach, true, FogMode::Exponential, 0.006f, 0.72f, true},
        {Environment::Gym, true, FogMode::ExponentialSquared, 0.009f, 0.6f, true},
        {Environment::Bonus, false, FogMode::ExponentialSquared, 0.008f, 0.45f, true},
    };
    // Sets drop duplicates, so five places leave five entries only if no two colours match in all
    // three channels; one shared colour would leave four. For the sky, only the top colour is
    // compared.
    std::set<std::tuple<float, float, float>> skies, fogs;
    for (const Case& c : cases) {
        const EnvironmentInfo info = table->GetEnvironment(c.environment);
        SCOPED_TRACE(info.name);
        EXPECT_EQ(info.name, EnvironmentName(c.environment));
        EXPECT_EQ(info.unlockable, c.unlockable);
        EXPECT_TRUE(info.customFog);
        EXPECT_TRUE(info.fogParameters.visible);
        EXPECT_EQ(info.fogParameters.fogMode, c.fogMode);
        EXPECT_TRUE(info.customSkybox);
        EXPECT_TRUE(info.customLight);
        EXPECT_FLOAT_EQ(info.light.fogDensity, c.fogDensity);
        EXPECT_FLOAT_EQ(info.light.sunIntensity, c.sunIntensity);
        EXPECT_EQ(info.customFloor, c.customFloor);
        skies.insert({info.skybox.top.r, info.skybox.top.g, info.skybox.top.b});
        fogs.insert(
            {info.fogParameters.color.r, info.fogParameters.color.g, info.fogParameters.color.b});
    }
    EXPECT_EQ(skies.size(), 5u);  // no two places share a sky or a fog colour
    EXPECT_EQ(fogs.size(), 5u);
}

}  // namespace
}  // namespace pp
