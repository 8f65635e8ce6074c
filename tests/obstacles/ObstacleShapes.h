#pragma once
// Obstacles of plain boxes, built as content builds its obstacles (a template with its parts and
// the behaviour pointing at them, cloned into the scene), for the behaviours' tests on real
// physics.

#include <string>
#include <vector>

#include "obstacles/AnimatedObstacle.h"
#include "obstacles/BreakableObstacle.h"
#include "obstacles/HittableObstacle.h"
#include "obstacles/PiledHittableObstacle.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Engine.h"

namespace pp::testing {

constexpr float kBurstSeconds = 0.5f;  // the test obstacles' collision burst

inline GameObject* Part(Engine& e, const std::string& name, GameObject& parent) {
    return e.CreateGameObject(name, &parent.transform());
}

inline BoxCollider* AddBoxShape(GameObject& go, Vec3 size) {
    auto* box = go.AddComponent<BoxCollider>();
    box->size = size;
    return box;
}

// Idle particles (shown) and a collision burst (hidden) under the obstacle.
inline void AddParticles(Engine& e, CrashableObstacle& obstacle) {
    GameObject& root = *obstacle.gameObject();
    GameObject* idle = Part(e, "IdleParticles", root);
    idle->AddComponent<ParticleSystem>()->loop = true;
    GameObject* burst = Part(e, "CollisionParticles", root);
    auto* particles = burst->AddComponent<ParticleSystem>();
    particles->duration = kBurstSeconds;
    burst->SetActive(false);
    obstacle.showParticles = idle;
    obstacle.collisionParticles = particles;
}

// `count` loose cubes in a row under `parent`, half a cube apart, each with a body that starts
// dynamic (the item holds them).
inline void AddPieces(Engine& e, GameObject& parent, int count, float size) {
    for (int i = 0; i < count; ++i) {
        GameObject* piece = Part(e, "Piece_" + std::to_string(i), parent);
        const float x = (i - (count - 1) * 0.5f) * size * 1.5f;
        piece->transform().SetLocalPosition({x, size * 0.5f, 0});
        AddBoxShape(*piece, Vec3::One() * size);
        piece->AddComponent<Rigidbody>();
    }
}

// A piece of furniture: its box on the root with a kinematic body.
inline GameObject* HittableTemplate(Engine& e, Vec3 size, bool isAB = false) {
    GameObject* root = e.CreatePrototype("TestSofa");
    AddBoxShape(*root, size);
    root->AddComponent<Rigidbody>()->SetIsKinematic(true);
    root->AddComponent<HittableObstacle>()->isAB = isAB;
    return root;
}

inline GameObject* PileTemplate(Engine& e, Vec3 size, bool cohortIndependant = true) {
    GameObject* root = e.CreatePrototype("TestPile");
    auto* pile = root->AddComponent<PiledHittableObstacle>();
    pile->cohortIndependant = cohortIndependant;
    pile->collider = AddBoxShape(*root, size);
    GameObject* pieces = Part(e, "Pieces", *root);
    AddPieces(e, *pieces, 3, size.x / 4);
    pile->rigidbodiesParent = &pieces->transform();
    AddParticles(e, *pile);
    return root;
}

inline GameObject* BreakableTemplate(Engine& e, Vec3 size) {
    GameObject* root = e.CreatePrototype("TestLamp");
    auto* lamp = root->AddComponent<BreakableObstacle>();
    lamp->cohortIndependant = true;
    lamp->collider = AddBoxShape(*root, size);
    lamp->cleanObjects = {Part(e, "Clean", *root)};
    GameObject* pieces = Part(e, "Pieces", *root);
    GameObject* broken = Part(e, "Broken", *pieces);
    AddPieces(e, *broken, 2, size.x / 3);
    broken->SetActive(false);
    lamp->brokenObjects = {broken};
    lamp->rigidbodiesParent = &pieces->transform();
    AddParticles(e, *lamp);
    return root;
}

inline GameObject* AnimatedTemplate(Engine& e, Vec3 size) {
    GameObject* root = e.CreatePrototype("TestDeer");
    root->AddComponent<Animator>(std::vector<std::string>{"Idle", std::string(kOnCollisionState)})
        ->Play("Idle");
    auto* deer = root->AddComponent<AnimatedObstacle>();
    deer->cohortIndependant = true;
    deer->collider = AddBoxShape(*root, size);
    AddParticles(e, *deer);
    return root;
}

// A clone of `prototype` at world `at` under `parent`, on `layer`, as a wall's obstacle is.
template <class T>
T* Place(Engine& e, const GameObject& prototype, Transform* parent, Vec3 at, int layer) {
    GameObject* go = e.Instantiate(prototype, parent);
    go->transform().SetPosition(at);
    go->SetLayer(layer);
    return go->GetComponent<T>();
}

}  // namespace pp::testing
