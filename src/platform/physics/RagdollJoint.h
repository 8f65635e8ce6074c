#pragma once
// Ties this object's Rigidbody to the Rigidbody of its nearest ancestor that has one (a limb to
// the bone above it), so ragdolls are built from the bone hierarchy alone and clone cleanly.
// The pivot is `anchor` in this object's local space. A cone-twist joint lets the limb swing
// within two cone angles about `axis` and twist about it; a hinge turns about `axis` only,
// between two angles. The joint exists while both bodies are in the world, and holds while at
// least one of them is dynamic. The two bodies never collide with each other.
// The limits are measured from the rest pose: the bone's pose relative to the bone above when
// the joint first formed (a rig is built standing in its neutral pose), kept when the bodies are
// rebuilt and copied to clones.

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/PerInstance.h"

namespace pp {

struct RagdollJointNative;

enum class JointKind { ConeTwist, Hinge };

class RagdollJoint : public Cloneable<RagdollJoint> {
  public:
    ~RagdollJoint() override;

    JointKind kind = JointKind::ConeTwist;
    Vec3 anchor{};         // pivot, this object's local space
    Vec3 axis{0, 1, 0};    // twist axis (cone-twist) or hinge axis, this object's local space
    float swing1Deg = 30;  // cone-twist: half angles of the swing cone
    float swing2Deg = 30;
    float twistDeg = 20;      // cone-twist: half range of the twist
    float hingeMinDeg = -90;  // hinge: angle range about the axis
    float hingeMaxDeg = 0;
    // Cone-twist: swing1 limits the turn about this axis (its part across `axis`), swing2 the
    // turn about the third axis. Hinge: where the angle counts from (any direction across).
    Vec3 swingAxis{1, 0, 0};

    // Takes the current pose as the rest pose (re-forms the joint when it exists).
    void CaptureRestPose();
    bool hasRestPose() const { return hasRest_; }
    Vec3 restPosition() const { return restPosition_; }  // in the parent bone's frame
    Quat restRotation() const { return restRotation_; }

    bool isFormed() const { return native_ != nullptr; }
    RagdollJointNative* native() const { return native_; }  // physics internals

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    PerInstance<RagdollJointNative*> native_;  // made and freed by the physics world
    bool hasRest_ = false;
    Vec3 restPosition_{};
    Quat restRotation_{};
};

}  // namespace pp
