// The gem: a faceted stone, brighter than anything around it, floating and turning slowly.

#include "content/ObstacleModels.h"
#include "content/PropMesh.h"
#include "platform/anim/Animator.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Handle.h"
#include "platform/scene/PrototypeCache.h"

namespace pp {
namespace {

constexpr float kGirdle = 0.17f;  // radius at the widest ring, metres
constexpr int kFacets = 8;

MeshRef GemMesh() {
    const Color light = Color::FromRgb(0xc9f8ff), mid = Color::FromRgb(0x45d4ff),
                deep = Color::FromRgb(0x1f86f0), table = Color::FromRgb(0xeafcff);
    const Color crown[] = {light, mid};
    const Color pavilion[] = {mid, deep};
    PropMesh m;
    // Crown up to a flat table, a thin girdle band, and the pavilion down to a point; facets
    // alternate light and dark so the turn makes it glint.
    m.Column(At({0, 0.015f, 0}), kGirdle, kGirdle * 0.55f, 0.09f, kFacets, crown, table);
    m.Column(At({0, -0.015f, 0}), kGirdle, kGirdle, 0.03f, kFacets, Color::FromRgb(0x8fe9ff));
    m.Column(At({0, -0.015f, 0}, {180, 0, 0}), kGirdle, 0, 0.2f, kFacets, pavilion, deep);
    return m.Finish("Gem");
}

// A slow bob and a full turn every two seconds.
std::shared_ptr<const TimedClip> FloatClip() {
    auto clip = std::make_shared<TimedClip>();
    clip->length = 2;
    clip->loop = true;
    clip->tracks.push_back(
        {"", TrackProperty::Position, {0, 1, 2}, {{0, 0, 0}, {0, 0.08f, 0}, {0, 0, 0}}});
    clip->tracks.push_back({"",
                            TrackProperty::Rotation,
                            {0, 0.5f, 1, 1.5f, 2},
                            {{0, 0, 0}, {0, 90, 0}, {0, 180, 0}, {0, 270, 0}, {0, 360, 0}}});
    return clip;
}

GameObject* Build(Engine& engine) {
    GameObject* gem = engine.CreatePrototype("Gem");
    auto* trigger = gem->AddComponent<SphereCollider>();
    trigger->isTrigger = true;
    trigger->radius = 0.3f;
    GameObject* floating = engine.CreateGameObject(kGemFloatName, &gem->transform());
    auto* animator = floating->AddComponent<Animator>();
    animator->AddTimedState("Float", FloatClip());
    animator->Play("Float");
    GameObject* model = engine.CreateGameObject(kObstacleModelName, &floating->transform());
    // Lit like everything else, but pushed past white so the lit faces stay bright.
    auto material = std::make_shared<Material>("Gem");
    material->SetColor({1.35f, 1.35f, 1.35f, 1});
    model->AddComponent<MeshRenderer>(GemMesh(), std::move(material))->castShadows = false;
    return gem;
}

}  // namespace

GameObject* BuildGemPrototype(Engine& engine) {
    static Handle<GameObject> cache;
    return CachedPrototype(cache, engine, Build);
}

}  // namespace pp
