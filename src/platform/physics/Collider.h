#pragma once
// Base of the collision shapes. A collider on an object without a Rigidbody is static and
// follows its transform every physics step; with a Rigidbody on the same object it becomes part
// of that body's shape. The world scale of the object is applied to the shape.

#include <cstdint>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/PerInstance.h"

class btCollisionShape;

namespace pp {

class Rigidbody;
struct ColliderNative;

class Collider : public Component {
  public:
    ~Collider() override;

    bool isTrigger = false;
    Vec3 center{};  // shape offset in the object's local space (not used by mesh colliders)

    // The body this collider is part of, or nullptr when static.
    Rigidbody* attachedRigidbody() const;
    // True while the collider is in a physics world.
    bool isInWorld() const { return native_ != nullptr; }
    ColliderNative* native() const { return native_; }  // physics internals

    // What the shape was built from; a change (fields set after AddComponent, a resize)
    // rebuilds the shape at the next physics step.
    struct ShapeKey {
        float values[6] = {};
        const void* mesh = nullptr;
        uint64_t meshVersion = 0;
        Vec3 center{};
        bool trigger = false;
        bool operator==(const ShapeKey&) const = default;
    };
    bool ShapeOutdated() const;
    void RebuildShape();

  protected:
    Collider() = default;
    Collider& operator=(const Collider&) = delete;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class Rigidbody;
    friend class PhysicsWorld;
    friend struct ColliderNative;

    // The shape at unit scale, centred on the origin, owned by the collider; or nullptr when the
    // collider put a shared shape into `native.shape` itself.
    virtual btCollisionShape* CreateShape(ColliderNative& native) const = 0;
    virtual void Describe(ShapeKey& key) const = 0;
    ShapeKey CurrentKey() const;
    // Sets the scale of the shape in use; spheres take the largest axis. A shared shape is never
    // scaled: the collider puts a scaled wrapper of its own in `native.shape` instead.
    virtual void ApplyScale(ColliderNative& native, Vec3 scale) const;

    PerInstance<ColliderNative*> native_;  // made and freed with the shape in the world
    // The last one freed, emptied, for the next time the collider joins the world: a wall's
    // obstacles and a gem switch their colliders on and off as the run goes.
    PerInstance<ColliderNative*> spare_;
    bool rebuilding_ = false;  // a shape rebuild keeps the collider's ignored pairs
};

}  // namespace pp
