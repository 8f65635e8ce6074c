#pragma once
// Helpers for building and driving a ragdoll from a bone hierarchy: recommended masses and joint
// limits per kind of bone, switching every body of a rig at once, and bone pose snapshots (taken
// before a fall, restored on revive).
//
// The recommendations assume the rig's convention: the neutral pose stands facing +z with y up
// and x to the right, arms down, and each bone's origin at the joint to its parent with no
// rotation of its own, so limbs hang along -y.

#include <vector>

#include "platform/math/Math.h"
#include "platform/physics/RagdollJoint.h"

namespace pp {

class GameObject;
class Transform;

enum class BoneKind {
    Hips,  // the root: a body, no joint
    Spine,
    Chest,
    Neck,
    Head,
    Shoulder,
    UpperArm,
    Forearm,
    Hand,
    Thigh,
    Shin,
    Foot
};

struct BoneRecipe {
    float massShare = 0;  // of the whole body's mass
    bool jointed = true;  // false for the hips
    float drag = 0.05f;   // settles a limp body without looking like it falls through syrup
    float angularDrag = 0.85f;
    JointKind kind = JointKind::ConeTwist;
    Vec3 axis{0, 1, 0};
    Vec3 swingAxis{1, 0, 0};
    float swing1Deg = 0, swing2Deg = 0, twistDeg = 0;
    float hingeMinDeg = 0, hingeMaxDeg = 0;
};

BoneRecipe RecommendedBone(BoneKind kind);

// Gives the bone a Rigidbody (mass share x totalMass, drag) and, unless it is the hips, a
// RagdollJoint with the recommended kind and limits; components already there are reused.
// Colliders are the caller's (added before or after). The joint's anchor stays at the origin.
void ApplyRecommendedBone(GameObject& bone, BoneKind kind, float totalMass);

// Every body at or below `root` (inactive objects included). Dynamic bodies start from the
// bones' current transforms at rest, so a fall leaves the animated pose; the caller then pushes.
void SetRagdollKinematic(GameObject& root, bool kinematic);

struct BonePose {
    Transform* bone = nullptr;
    Vec3 localPosition{};
    Quat localRotation{};
};
// Local poses of `root` and every object below it.
std::vector<BonePose> CaptureBonePoses(GameObject& root);
// Puts every bone back exactly; switch the bodies to kinematic first, or a dynamic body's next
// step moves it again.
void RestoreBonePoses(const std::vector<BonePose>& poses);

}  // namespace pp
