#include "platform/physics/RagdollSetup.h"

#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace pp {

namespace {

BoneRecipe Cone(float share, Vec3 axis, Vec3 swingAxis, float swing1, float swing2, float twist) {
    BoneRecipe r;
    r.massShare = share;
    r.axis = axis;
    r.swingAxis = swingAxis;
    r.swing1Deg = swing1;
    r.swing2Deg = swing2;
    r.twistDeg = twist;
    return r;
}

BoneRecipe Hinge(float share, float minDeg, float maxDeg) {
    BoneRecipe r;
    r.massShare = share;
    r.kind = JointKind::Hinge;
    r.axis = Vec3::Right();  // knees, elbows and ankles bend in the body's side view
    r.swingAxis = Vec3::Up();
    r.hingeMinDeg = minDeg;
    r.hingeMaxDeg = maxDeg;
    return r;
}

void CollectPoses(Transform& t, std::vector<BonePose>& out) {
    out.push_back({&t, t.localPosition(), t.localRotation()});
    for (Transform* child : t.children())
        CollectPoses(*child, out);
}

}  // namespace

// Mass shares follow the usual human segment table, with the small bones between big ones
// (neck, shoulders) made heavier so no joint ties bodies more than about ten times apart, which
// the solver keeps steady. A positive turn about +x swings a hanging limb backwards: knees bend
// that way, elbows the other. Swing cones are symmetric about the neutral pose.
BoneRecipe RecommendedBone(BoneKind kind) {
    const Vec3 up = Vec3::Up(), right = Vec3::Right(), forward = Vec3::Forward();
    switch (kind) {
        case BoneKind::Hips: {
            BoneRecipe r;
            r.massShare = 0.15f;
            r.jointed = false;
            return r;
        }
        case BoneKind::Spine:
            return Cone(0.12f, up, right, 30, 20, 20);
        case BoneKind::Chest:
            return Cone(0.18f, up, right, 25, 15, 20);
        case BoneKind::Neck:
            return Cone(0.03f, up, right, 30, 20, 30);
        case BoneKind::Head:
            return Cone(0.07f, up, right, 30, 20, 40);
        case BoneKind::Shoulder:
            return Cone(0.02f, right, forward, 25, 25, 15);
        case BoneKind::UpperArm:
            return Cone(0.028f, up, right, 80, 60, 45);
        case BoneKind::Forearm:
            return Hinge(0.016f, -140, 0);
        case BoneKind::Hand:
            return Cone(0.006f, up, right, 40, 25, 20);
        case BoneKind::Thigh:
            return Cone(0.10f, up, right, 60, 30, 20);
        case BoneKind::Shin:
            return Hinge(0.0465f, 0, 140);
        case BoneKind::Foot:
            return Hinge(0.0145f, -25, 50);
    }
    return {};
}

void ApplyRecommendedBone(GameObject& bone, BoneKind kind, float totalMass) {
    const BoneRecipe r = RecommendedBone(kind);
    Rigidbody* rb = bone.GetComponent<Rigidbody>();
    if (!rb) rb = bone.AddComponent<Rigidbody>();
    rb->mass = r.massShare * totalMass;
    rb->drag = r.drag;
    rb->angularDrag = r.angularDrag;
    if (!r.jointed) return;
    RagdollJoint* j = bone.GetComponent<RagdollJoint>();
    if (!j) j = bone.AddComponent<RagdollJoint>();
    j->kind = r.kind;
    j->axis = r.axis;
    j->swingAxis = r.swingAxis;
    j->swing1Deg = r.swing1Deg;
    j->swing2Deg = r.swing2Deg;
    j->twistDeg = r.twistDeg;
    j->hingeMinDeg = r.hingeMinDeg;
    j->hingeMaxDeg = r.hingeMaxDeg;
}

void SetRagdollKinematic(GameObject& root, bool kinematic) {
    for (Rigidbody* rb : root.GetComponentsInChildren<Rigidbody>(true))
        rb->SetIsKinematic(kinematic);
}

std::vector<BonePose> CaptureBonePoses(GameObject& root) {
    std::vector<BonePose> out;
    CollectPoses(root.transform(), out);
    return out;
}

void RestoreBonePoses(const std::vector<BonePose>& poses) {
    for (const BonePose& p : poses)
        p.bone->SetLocalPositionAndRotation(p.localPosition, p.localRotation);
}

}  // namespace pp
