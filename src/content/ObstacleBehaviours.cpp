#include "content/ObstacleBehaviours.h"

#include <algorithm>
#include <string_view>

#include "content/ObstacleModels.h"
#include "gameplay/GameLayers.h"
#include "gameplay/WallLayer.h"
#include "obstacles/AnimatedObstacle.h"
#include "obstacles/BreakableObstacle.h"
#include "obstacles/FurnitureShadow.h"
#include "obstacles/HittableChild.h"
#include "obstacles/HittableObstacle.h"
#include "obstacles/PiledHittableObstacle.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RagdollController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"

namespace pp {

ObstacleExtent ExtentOf(const GameObject& obstacle) {
    ObstacleExtent e;
    const Transform& root = obstacle.transform();
    for (const MeshRenderer* r : obstacle.GetComponentsInChildren<MeshRenderer>()) {
        // The soft shadow on the floor spreads wider than the thing itself.
        if (!r->mesh() || !r->gameObject()->activeSelf() ||
            r->gameObject()->name() == kObstacleShadowName)
            continue;
        const Bounds b = r->mesh()->bounds();
        for (int i = 0; i < 8; ++i) {
            const Vec3 local{i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y,
                             i & 4 ? b.max.z : b.min.z};
            const Vec3 p = root.InverseTransformPoint(r->transform().TransformPoint(local));
            e.min = {std::min(e.min.x, p.x), std::min(e.min.y, p.y), std::min(e.min.z, p.z)};
            e.max = {std::max(e.max.x, p.x), std::max(e.max.y, p.y), std::max(e.max.z, p.z)};
        }
    }
    return e;
}

namespace {

GameObject* Child(GameObject& root, const char* name) {
    Transform* t = root.transform().Find(name);
    return t ? t->gameObject() : nullptr;
}

void AttachParticles(GameObject& root, CrashableObstacle& obstacle) {
    obstacle.showParticles = Child(root, kIdleParticlesName);
    if (GameObject* burst = Child(root, kCollisionParticlesName))
        obstacle.collisionParticles = burst->GetComponent<ParticleSystem>();
    // Crashables show from the first level on: the cohort switch is for tests of new kinds.
    obstacle.cohortIndependant = true;
}

// Loose pieces and a standing figure's limbs stay out of the physics world until they are set
// free: a level's row would otherwise carry every cushion, log and limb through each step.
void HoldPiecesOut(Transform* pieces) {
    if (!pieces) return;
    for (Rigidbody* body : pieces->gameObject()->GetComponentsInChildren<Rigidbody>(true)) {
        body->SetEnabled(false);
        for (Collider* c : body->gameObject()->GetComponents<Collider>())
            c->SetEnabled(false);
    }
}

// The rays meet the back of the model only (see kObstacleRayFaceDepth).
BoxCollider* RayFace(GameObject& root) {
    auto* box = root.GetComponent<BoxCollider>();
    if (!box) {
        Log::Error("Obstacle {}: no collider on its root for the rays", root.name());
        return nullptr;
    }
    const float back = box->center.z + box->size.z * 0.5f;
    box->size.z = std::min(box->size.z, kObstacleRayFaceDepth);
    box->center.z = back - box->size.z * 0.5f;
    return box;
}

// Every collider below the hittable names it, so a ray meeting a leg or an arm meets it.
void NameParts(GameObject& root, HittableObstacle& obstacle) {
    for (Collider* c : root.GetComponentsInChildren<Collider>(true))
        if (c->gameObject() != &root)
            c->gameObject()->AddComponent<HittableChild>()->hittableObstacle = &obstacle;
}

HittableCharacterAnimations AnimationNamed(std::string_view name) {
    for (int i = 0; i < kHittableCharacterAnimationCount; ++i) {
        const auto a = static_cast<HittableCharacterAnimations>(i);
        if (HittableCharacterAnimationName(a) == name) return a;
    }
    Log::Error("No person animation is named \"{}\"; the first plays", name);
    return HittableCharacterAnimations::Burpees;
}

void AttachPerson(GameObject& root, const ObstacleInfo& info) {
    auto* person = root.AddComponent<HittableObstacle>();
    GameObject* character = Child(root, kPersonCharacterName);
    if (!character) {
        Log::Error("Person {}: no \"{}\"", info.name, kPersonCharacterName);
        return;
    }
    person->animator = character->GetComponent<Animator>();
    person->ragdoll = character->AddComponent<RagdollController>();
    // The limbs wait outside the physics world until it falls, on a layer the rays never see.
    HoldPiecesOut(&character->transform());
    const ObstacleExtent e = ExtentOf(root);
    auto* box = root.AddComponent<BoxCollider>();
    box->center = (e.min + e.max) * 0.5f;
    box->size = e.max - e.min;
    person->animated = true;
    person->animation = AnimationNamed(info.idleState);
    person->playOnAwake = true;
    person->ragdollOnCollide = true;
}

void Attach(GameObject& root, const ObstacleInfo& info) {
    switch (info.behaviour) {
        case ObstacleBehaviour::Hittable:
            NameParts(root, *root.AddComponent<HittableObstacle>());
            break;
        case ObstacleBehaviour::Person:
            AttachPerson(root, info);
            break;
        case ObstacleBehaviour::Piled: {
            auto* pile = root.AddComponent<PiledHittableObstacle>();
            pile->collider = RayFace(root);
            pile->rigidbodiesParent = root.transform().Find(kObstaclePiecesName);
            HoldPiecesOut(pile->rigidbodiesParent);
            AttachParticles(root, *pile);
            break;
        }
        case ObstacleBehaviour::Breakable: {
            auto* item = root.AddComponent<BreakableObstacle>();
            item->collider = RayFace(root);
            item->rigidbodiesParent = root.transform().Find(kObstaclePiecesName);
            HoldPiecesOut(item->rigidbodiesParent);
            if (GameObject* clean = Child(root, kObstacleCleanName)) item->cleanObjects = {clean};
            if (Transform* pieces = root.transform().Find(kObstaclePiecesName))
                if (Transform* broken = pieces->Find(kObstacleBrokenName))
                    item->brokenObjects = {broken->gameObject()};
            AttachParticles(root, *item);
            break;
        }
        case ObstacleBehaviour::Animated: {
            auto* animal = root.AddComponent<AnimatedObstacle>();
            animal->collider = RayFace(root);
            AttachParticles(root, *animal);
            break;
        }
    }
    if (GameObject* shadow = Child(root, kObstacleShadowName))
        shadow->AddComponent<FurnitureShadow>()->meshRenderer =
            shadow->GetComponent<MeshRenderer>();
    // What the rays meet waits outside the physics world until its wall comes to the front.
    SetWallLayer(root, kWallsLayer);
}

}  // namespace

GameObject* BuildObstacleTemplate(Engine& engine, ObstacleKind kind) {
    GameObject* root = BuildObstaclePrototype(engine, kind);
    // The models are cached per engine: the behaviour goes on once.
    if (root && !root->GetComponent<HittableObstacle>() && !root->GetComponent<CrashableObstacle>())
        Attach(*root, ObstacleInfoOf(kind));
    return root;
}

}  // namespace pp
