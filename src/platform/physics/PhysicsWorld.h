#pragma once
// The simulation of one Engine. Attach installs it on the engine's physics step; it lives until
// that engine is destroyed (after every object, so colliders always find it while they leave).
// One Bullet step of exactly the fixed step runs per engine fixed step: static and kinematic
// colliders are moved to their transforms and their layers re-read first, dynamic bodies write
// their pose back after, then contact callbacks run.

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Engine.h"

class btDiscreteDynamicsWorld;

namespace pp {

class Collider;
class RagdollJoint;
class Rigidbody;
struct RaycastHit;

// How full Bullet's preallocated pools are (past capacity it falls back to the heap).
struct PhysicsPoolUsage {
    int manifolds = 0, manifoldCapacity = 0, manifoldBytes = 0;
    int algorithms = 0, algorithmCapacity = 0, algorithmBytes = 0;
};

class PhysicsWorld {
  public:
    // The engine's world, created and hooked on first use.
    static PhysicsWorld& Attach(Engine& engine);
    // The current engine's world, or nullptr when none was attached.
    static PhysicsWorld* Current();
    // Allocations made by Bullet's own allocator since the first world (for benchmarks).
    static uint64_t bulletAllocations();

    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Step(float dt);
    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                 bool queryTriggers, RaycastHit& hit);
    void IgnoreCollision(Collider* a, Collider* b, bool ignore);
    bool IsIgnored(const Collider* a, const Collider* b) const;
    void SetGravity(Vec3 g);
    Vec3 gravity() const;
    // A free body (not a ragdoll's bone) whose centre falls below `y` goes to sleep where it is:
    // a scene whose ground hides everything beneath it sets this under the ground, so what fell
    // off the edge stops costing a step while it falls on out of sight. Off by default.
    void SetSleepDepth(float y);

    Engine& engine() const { return engine_; }
    size_t objectCount() const;     // collision objects in the Bullet world
    size_t jointCount() const;      // constraints in the Bullet world
    size_t awakeBodyCount() const;  // dynamic bodies not asleep: what a step's cost follows
    PhysicsPoolUsage poolUsage() const;
    btDiscreteDynamicsWorld& bullet();

    // Called by colliders and bodies.
    void AddStatic(Collider* c);
    void RemoveStatic(Collider* c);
    void AddBody(Rigidbody* b);
    void RemoveBody(Rigidbody* b);
    // Kinematic <-> dynamic in place, so joints keep their Bullet bodies.
    void SwitchMotion(Rigidbody* b);
    // Joints form as soon as both their bodies are in the world (RagdollJoint.cpp).
    void AddJoint(RagdollJoint* j);
    void RemoveJoint(RagdollJoint* j);
    // Sends the trigger exits a leaving collider owes; a collider that leaves for good also
    // loses its ignored pairs.
    void ForgetContacts(const Collider* c, bool dropIgnores);

  private:
    struct Impl;
    struct Guard;
    explicit PhysicsWorld(Engine& engine);
    void SyncBeforeStep();
    void SyncAfterStep();
    void UpdateContacts();
    void FormJoint(RagdollJoint* j);
    void FreeJoint(RagdollJoint* j);
    void UpdateJointStates(const Rigidbody* b);
    float sleepDepth_ = -std::numeric_limits<float>::infinity();
    void ReformEditedJoints();  // joint fields set after the joint formed

    Engine& engine_;
    HookToken hook_ = 0;
    std::unique_ptr<Impl> impl_;
    std::vector<RagdollJoint*> joints_;  // enabled joints, formed or waiting for their bodies
};

}  // namespace pp
