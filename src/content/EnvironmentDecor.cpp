/*
 * Builds the table of environments, with a decor prototype for each look. A prototype is a row of
 * track segments, and each segment carries the scenery variants as children, with the first one
 * active until a selector picks. The meshes start empty and are filled by a deferred build, so
 * making the table costs no scenery geometry. A static pointer keeps the table, and a handle to
 * one of its prototypes tells whether it still belongs to the engine that asks.
 */
#include "content/EnvironmentDecor.h"

#include <string>

#include "collections/Environments.h"
#include "collections/RandomEnvironmentSelector.h"
#include "content/DecorKit.h"
#include "content/EnvironmentLooks.h"
#include "content/EnvironmentPictures.h"
#include "gameplay/TrackScroll.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Handle.h"

namespace pp {
namespace {

using decor::kNear;
using decor::kSegment;
using decor::kSegments;
using decor::kVariants;

// Shared by the check and the store in BuildEnvironmentTable. It holds Home's decor prototype,
// which stands for the whole table.
Handle<GameObject>& CachedOwner() {
    static Handle<GameObject> owner;
    return owner;
}

// Only drawn: a run with nothing to draw never makes the scenery of any environment, and a
// window makes each variant's the first time it shows.
MeshRef SegmentMesh(const EnvironmentLook& look, int variant, const std::string& name) {
    const MeshRef segment = std::make_shared<Mesh>();
    segment->name = name;
    // The build function and the variant are captured by value, so the deferred call does not
    // depend on the look that was passed in.
    segment->BuildLater([build = look.build, variant](Mesh& mesh) {
        MeshBatch batch;
        build(batch, variant);
        const MeshRef made = batch.Finish(mesh.name);
        // The batch yields a mesh of its own, but the renderers already hold this one, so the
        // arrays are moved over and the bounds computed again from them.
        mesh.vertices = std::move(made->vertices);
        mesh.normals = std::move(made->normals);
        mesh.colors = std::move(made->colors);
        mesh.indices = std::move(made->indices);
        mesh.RecalculateBounds();
    });
    return segment;
}

}  // namespace

std::shared_ptr<const Environments> BuildEnvironmentTable(Engine& engine) {
    // The table lives as long as its first decor template does in this engine.
    static std::shared_ptr<const Environments> keep;
    // Reuse needs a live prototype, the same engine and a kept table. After the prototype is gone,
    // or for another engine, the table is built anew and replaces the kept one.
    if (GameObject* owner = CachedOwner().Get(); owner && &owner->engine() == &engine && keep)
        return keep;

    auto table = std::make_shared<Environments>();
    for (const EnvironmentLook& look : EnvironmentLooks()) {
        EnvironmentInfo info;
        info.environment = look.environment;
        info.name = EnvironmentName(look.environment);
        info.unlockable = look.unlockable;
        GameObject* decor = engine.CreatePrototype("Decor-" + info.name);
        // Made once per environment and shared by its segments: 6 segments with 3 variants are 18
        // renderers over 3 meshes.
        MeshRef variants[kVariants];
        for (int v = 0; v < kVariants; ++v)
            variants[v] = SegmentMesh(look, v, "Decor-" + info.name + "-" + std::to_string(v));
        auto material = std::make_shared<Material>("Decor-" + info.name);
        // Every segment shows the same variant for a level: each picks with the level index.
        for (int i = 0; i < kSegments; ++i) {
            GameObject* piece =
                engine.CreateGameObject("Segment_" + std::to_string(i), &decor->transform());
            piece->transform().SetLocalPosition({0, 0, kNear + i * kSegment});
            auto* scroll = piece->AddComponent<TrackScroll>();
            // A segment wraps at -10 - 64 = -74, when its far end is at -10, and moves forward by
            // 6 x 64 = 384 to 310. The last segment then starts at 246 and ends at 310, so the row
            // closes without a gap. Both numbers must follow kSegments and kSegment.
            scroll->wrapBelowZ = kNear - kSegment;
            scroll->wrapBy = kSegments * kSegment;
            for (int v = 0; v < kVariants; ++v) {
                GameObject* variant =
                    engine.CreateGameObject("Variant_" + std::to_string(v), &piece->transform());
                variant->AddComponent<MeshRenderer>(variants[v], material)->castShadows = false;
                // Until the level's pick, the first: no frame draws (and makes) them all.
                variant->SetActive(v == 0);
            }
            piece->AddComponent<RandomEnvironmentSelector>();
        }
        info.environmentPrefab = decor;
        info.customFog = true;
        info.fogParameters = look.fog;
        info.customSkybox = true;
        info.skybox = look.sky;
        info.customFloor = look.customFloor;
        info.floorColor = look.floor;
        info.customLight = true;
        info.light = look.light;
        const EnvironmentPictureSet& pictures = EnvironmentPictures(look.environment);
        info.environmentFullImage = pictures.full;
        info.environmentTiles = pictures.tiles;
        info.paintPicturesAhead = PaintEnvironmentPicturesAhead;
        table->environments.push_back(info);
        // Ties the cache to this prototype; without a Home entry in the looks the check at the top
        // would not find an owner.
        if (look.environment == Environment::Home) CachedOwner() = decor;
    }
    keep = table;
    return table;
}

}  // namespace pp
