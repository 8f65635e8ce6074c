/*
 * Builds the chest model from three boxes and wires it to a ChestProp, which receives the animator
 * and the particle system as fields. The swing of the lid comes from a timed clip whose track
 * names its target "Lid", the same name Build gives the lid object, so the two must be renamed
 * together. The finished prototype is kept behind a static handle and handed out again on later
 * calls.
 */
#include "content/ChestBuilder.h"

#include <memory>

#include "platform/anim/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Handle.h"
#include "platform/scene/PrototypeCache.h"
#include "rewards/ChestProp.h"

namespace pp {
namespace {

// The lid swings up on its back hinge past open and settles back a little.
std::shared_ptr<const TimedClip> OpenClip() {
    auto clip = std::make_shared<TimedClip>();
    clip->length = kChestOpenSeconds;
    TimedTrack lid;
    lid.target = "Lid";
    lid.property = TrackProperty::Rotation;
    lid.times = {0, 0.3f, kChestOpenSeconds};
    // One value for each time above: 0 degrees at the start, 100 + 12 = 112 at 0.3 s, then back to
    // 100 at 0.5 s. A shorter kChestOpenSeconds has to stay above 0.3 to keep the keys in order.
    lid.values = {{0, 0, 0}, {kChestLidOpenDegrees + 12, 0, 0}, {kChestLidOpenDegrees, 0, 0}};
    clip->tracks.push_back(std::move(lid));
    return clip;
}

GameObject* Build(Engine& engine) {
    GameObject* root = engine.CreatePrototype("Chest");
    auto wood = std::make_shared<Material>("ChestWood");
    wood->SetColor({0.55f, 0.33f, 0.16f, 1});
    auto gold = std::make_shared<Material>("ChestGold");
    gold->SetColor({1.0f, 0.8f, 0.25f, 1});

    GameObject* base = engine.CreateGameObject("Base", &root->transform());
    base->AddComponent<MeshRenderer>(MakeBoxMesh({-0.5f, 0.86f, -0.35f}, {0.5f, 1.41f, 0.35f}),
                                     wood);
    GameObject* lid = engine.CreateGameObject("Lid", &root->transform());
    lid->transform().SetLocalPosition({0, 1.41f, 0.35f});  // hinged at the back edge
    // Measured from the hinge, so a rotation of this object turns the box about its back edge.
    // Closed, it spans z from 0.35 - 0.72 = -0.37 to 0.37, which overhangs the base by 0.02 at
    // front and back.
    lid->AddComponent<MeshRenderer>(MakeBoxMesh({-0.52f, 0, -0.72f}, {0.52f, 0.22f, 0.02f}), wood);
    // A child of the base, not of the lid, so the lock stays in place while the lid swings.
    GameObject* lock = engine.CreateGameObject("Lock", &base->transform());
    lock->AddComponent<MeshRenderer>(MakeBoxMesh({-0.08f, 1.2f, -0.38f}, {0.08f, 1.36f, -0.34f}),
                                     gold);

    auto* chest = root->AddComponent<ChestProp>();
    chest->animator = root->AddComponent<Animator>(std::vector<std::string>{"Idle"});
    chest->animator->AddTimedState("Open", OpenClip());
    chest->animator->Play("Idle");
    GameObject* sparkle = engine.CreateGameObject("Sparkle", &root->transform());
    sparkle->transform().SetLocalPosition({0, 1.5f, 0});
    auto* particles = sparkle->AddComponent<ParticleSystem>();
    particles->bursts = {{0, 40}};
    particles->colors = {{1.0f, 0.85f, 0.3f, 1}, {1, 1, 1, 1}};
    chest->particles = particles;
    chest->showParticles = true;
    return root;
}

}  // namespace

GameObject* BuildChestTemplate(Engine& engine) {
    static Handle<GameObject> cache;
    return CachedPrototype(cache, engine, Build);
}

}  // namespace pp
