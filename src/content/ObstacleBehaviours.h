#pragma once
// The obstacle models given the behaviours of their kind: what a sofa, a pile, a lamp, a deer or
// a person does when the runner smashes it or runs into it. The behaviour points at the model's
// own parts (its pieces, its particles, its animator, the person's ragdoll), so every clone in a
// wall points at its own.

#include "platform/math/Math.h"

namespace pp {

class Engine;
class GameObject;
enum class ObstacleKind;

// The shown meshes of an obstacle but its shadow, in its root's space: across the wall (x), up
// (y), and from its front (toward the runner, -z) to its back.
struct ObstacleExtent {
    Vec3 min{1e9f, 1e9f, 1e9f}, max{-1e9f, -1e9f, -1e9f};
    bool empty() const { return min.x > max.x; }
};
ObstacleExtent ExtentOf(const GameObject& obstacle);

// Depth of the face the pass-test rays meet on a crashable in the body's path: only its back,
// against the wall. At the judging line the wall is 0.4 m ahead of the body, so the markers are
// already inside a model a metre deep; a ray cast from inside a collider does not see it.
constexpr float kObstacleRayFaceDepth = 0.12f;

// The model of `kind` (see ObstacleModels.h) with its behaviour: built once per engine. What the
// rays meet is switched off until its wall comes to the front (SetWallLayer). A person stands as
// one box the rays meet, its rig's bodies switched off until it is thrown as a ragdoll: a figure
// standing beside a wall then costs the physics one collider, not twenty.
GameObject* BuildObstacleTemplate(Engine& engine, ObstacleKind kind);

}  // namespace pp
