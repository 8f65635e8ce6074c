#pragma once
// Obstacles of plain boxes, laid out as content lays its models out (named parts under a
// template, cloned into the scene), for the behaviours' tests on real physics.

#include <string>
#include <vector>

#include "obstacles/AnimatedObstacle.h"
#include "obstacles/BreakableObstacle.h"
#include "obstacles/HittableObstacle.h"
#include "obstacles/ObstacleParts.h"
#include "obstacles/PiledHittableObstacle.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Engine.h"

namespace pp::testing {

constexpr float kBurstSeconds = 0.5f;  // the test obstacles' collision burst

inline GameObject* Part(Engine& e, const std::string_view name, GameObject& parent) {
    return e.CreateGameObject(std::string(name), &parent.transform());
}

inline BoxCollider* AddBoxShape(GameObject& go, Vec3 size) {
    auto* box = go.AddComponent<BoxCollider>();
    box->size = size;
    return box;
}

// Idle particles (shown) and a collision burst (hidden) under `root`.
inline void AddParticles(Engine& e, GameObject& root) {
    Part(e, kIdleParticlesName, root)->AddComponent<ParticleSystem>()->loop = true;
    GameObject* burst = Part(e, kCollisionParticlesName, root);
    burst->AddComponent<ParticleSystem>()->duration = kBurstSeconds;
    burst->SetActive(false);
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
    AddBoxShape(*root, size);
    AddPieces(e, *Part(e, kObstaclePiecesName, *root), 3, size.x / 4);
    AddParticles(e, *root);
    root->AddComponent<PiledHittableObstacle>()->cohortIndependant = cohortIndependant;
    return root;
}

inline GameObject* BreakableTemplate(Engine& e, Vec3 size) {
    GameObject* root = e.CreatePrototype("TestLamp");
    AddBoxShape(*root, size);
    Part(e, kObstacleCleanName, *root);
    GameObject* broken = Part(e, kObstacleBrokenName, *Part(e, kObstaclePiecesName, *root));
    AddPieces(e, *broken, 2, size.x / 3);
    broken->SetActive(false);
    AddParticles(e, *root);
    root->AddComponent<BreakableObstacle>()->cohortIndependant = true;
    return root;
}

inline GameObject* AnimatedTemplate(Engine& e, Vec3 size) {
    GameObject* root = e.CreatePrototype("TestDeer");
    AddBoxShape(*root, size);
    root->AddComponent<Animator>(std::vector<std::string>{"Idle", std::string(kOnCollisionState)})
        ->Play("Idle");
    AddParticles(e, *root);
    root->AddComponent<AnimatedObstacle>()->cohortIndependant = true;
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
