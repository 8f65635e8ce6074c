/*
 * Forwards rays, gravity and ignored pairs to the current engine's world, and holds the layer
 * table that the world's pair filter reads. The table must stay symmetric, because the filter
 * looks up the row of one side only.
 */
#include "platform/physics/Physics.h"

#include <array>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"

namespace pp {

Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}
Transform* RaycastHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}

PhysicsWorld& Physics::World() {
    return PhysicsWorld::Attach(Engine::Current());
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                      RaycastHit& hit, bool queryTriggers) {
    // Unlike World(), Current() creates nothing: with no world yet the ray misses and `hit` keeps
    // its old contents.
    PhysicsWorld* w = PhysicsWorld::Current();
    return w && w->Raycast(origin, direction, maxDistance, layerMask, queryTriggers, hit);
}

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    World().IgnoreCollision(a, b, ignore);
}

namespace {
// Every layer meets every layer until the game says otherwise.
std::array<uint32_t, 32> g_layerMasks = [] {
    std::array<uint32_t, 32> masks;
    masks.fill(kAllLayers);
    return masks;
}();
}  // namespace

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Error("IgnoreLayerCollision({}, {}): layers go from 0 to 31", a, b);
        return;
    }
    // Both rows change together: ignoring layers 3 and 5 clears bit 5 in row 3 and bit 3 in row 5.
    const uint32_t bitA = 1u << a, bitB = 1u << b;
    if (ignore) {
        g_layerMasks[a] &= ~bitB;
        g_layerMasks[b] &= ~bitA;
    } else {
        g_layerMasks[a] |= bitB;
        g_layerMasks[b] |= bitA;
    }
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    return (LayerCollisionMask(a) & (1u << (b & 31))) == 0;
}

uint32_t Physics::LayerCollisionMask(int layer) {
    // An index out of range wraps instead of failing: layer 33 reads row 1.
    return g_layerMasks[layer & 31];
}

void Physics::SetGravity(Vec3 g) {
    World().SetGravity(g);
}

}  // namespace pp
