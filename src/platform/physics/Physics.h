#pragma once
// Class-wide physics queries on the current engine's world.

#include <cstdint>

#include "platform/math/Math.h"

namespace pp {

class Collider;
class PhysicsWorld;
class Rigidbody;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point{};
    Vec3 normal{};
    float distance = 0;
    Rigidbody* rigidbody() const;
    Transform* transform() const;
};

constexpr uint32_t kAllLayers = 0xffffffffu;

class Physics {
  public:
    // The current engine's world (created on first use).
    static PhysicsWorld& World();
    // The nearest collider on a layer in `layerMask` along the ray, within maxDistance.
    // A collider whose shape contains the origin is not reported. Triggers are skipped unless
    // queryTriggers. Layer changes and moved transforms are seen after the next physics step.
    static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                        RaycastHit& hit, bool queryTriggers = false);
    static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
    // Whether what lies on layer `a` and what lies on layer `b` pass through each other, for
    // every world of the program (layers from 0 to 31; both ways). Pairs that touch already part
    // at the next step.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    // The layers what lies on `layer` collides with, as a mask.
    static uint32_t LayerCollisionMask(int layer);
    static void SetGravity(Vec3 g);
};

}  // namespace pp
