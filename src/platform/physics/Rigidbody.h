#pragma once
// A moving body made of the colliders on its object and on its children (down to children with a
// body of their own), placed as the hierarchy places them. Its centre of mass is the middle of its
// solid colliders, weighted by their size. Dynamic bodies are moved by the simulation and write
// their pose back to the transform after each step; kinematic bodies follow their transform.
// Forces added with ForceMode::Force are cleared after every step.

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/PerInstance.h"

namespace pp {

struct RigidbodyNative;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Cloneable<Rigidbody> {
  public:
    Rigidbody& operator=(const Rigidbody&) = delete;
    ~Rigidbody() override;

    float mass = 1.0f;
    bool useGravity = true;
    float drag = 0;         // share of the linear velocity lost per second (0..1)
    float angularDrag = 0;  // the same for the spin

    bool isKinematic() const { return kinematic_; }
    // Either way the body starts from rest at its transform's pose: a ragdoll leaves the animated
    // pose without a jolt, and a kinematic body stops. Joints on the body stay.
    void SetIsKinematic(bool kinematic);

    Vec3 velocity() const;
    void SetVelocity(Vec3 v);
    Vec3 angularVelocity() const;
    void SetAngularVelocity(Vec3 v);

    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vec3 force, Vec3 worldPosition, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    // A push away from `position` that falls off linearly to zero at `radius` (radius 0: no
    // falloff). A positive `upwardsModifier` lowers the centre by that much for the direction
    // only, which lifts the body.
    void AddExplosionForce(float force, Vec3 position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    bool isInWorld() const { return native_ != nullptr; }
    // A dynamic body the simulation has put to rest until something touches or pushes it.
    bool IsSleeping() const;
    // Stops a free body and puts it to sleep where it is, until something touches it.
    void Sleep();
    RigidbodyNative* native() const { return native_; }  // physics internals
    // Bodies put together for the world since the program started (each rebuild is one), for
    // the tests of how often a body is rebuilt.
    static uint64_t bodiesBuilt();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class Collider;
    friend class PhysicsWorld;
    friend struct RigidbodyNative;

    void Rebuild();  // after a collider of this object entered or left
    // A collider joined: rebuilt now, or once an Instantiate has woken all its parts (a row of
    // gems is one body taking a dozen colliders, which each rebuilt it).
    void RebuildWhenAwake();
    // Mass and gravity may be set after AddComponent: rebuild when they differ from the body's.
    bool SettingsChanged() const;
    void ApplySettings();
    void Teardown();

    PerInstance<RigidbodyNative*> native_;  // made and freed with the body in the world
    // The last one freed, emptied but keeping its lists' room, for the next time the body joins
    // the world: a wall's loose pieces and obstacles come and go with their wall.
    PerInstance<RigidbodyNative*> spare_;
    struct Asked {
        bool rebuild = false;  // a rebuild waits for the end of waking
    };
    PerInstance<Asked> asked_;
    bool kinematic_ = false;
    Vec3 velocity_{};
    Vec3 angularVelocity_{};
};

}  // namespace pp
