#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RagdollJoint.h"
#include "platform/physics/RagdollSetup.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"

namespace pp {
namespace {

constexpr float kTotalMass = 70;

// One bone of the test humanoid: where it sits under its parent, and its collider.
struct BoneDef {
    std::string name, parent;
    BoneKind kind;
    Vec3 local;
    bool capsule;
    Vec3 size;  // a box's size, or a capsule's radius and height in x and y
    Vec3 center;
};

// A 1.8 m capsule-and-box humanoid standing on the floor, bone origins at the joints, no two
// unjointed colliders touching in the neutral pose.
std::vector<BoneDef> Skeleton() {
    std::vector<BoneDef> b = {
        {"hips", "", BoneKind::Hips, {0, 0.95f, 0}, false, {0.30f, 0.16f, 0.18f}, {}},
        {"spine",
         "hips",
         BoneKind::Spine,
         {0, 0.10f, 0},
         false,
         {0.28f, 0.14f, 0.16f},
         {0, 0.08f, 0}},
        {"chest",
         "spine",
         BoneKind::Chest,
         {0, 0.17f, 0},
         false,
         {0.34f, 0.24f, 0.20f},
         {0, 0.13f, 0}},
        {"neck", "chest", BoneKind::Neck, {0, 0.26f, 0}, true, {0.05f, 0.10f, 0}, {0, 0.05f, 0}},
        {"head", "neck", BoneKind::Head, {0, 0.10f, 0}, true, {0.10f, 0.24f, 0}, {0, 0.12f, 0}},
    };
    for (float s : {-1.0f, 1.0f}) {
        std::string side = s < 0 ? "_l" : "_r";
        auto add = [&](const char* name, std::string parent, BoneKind kind, Vec3 local,
                       bool capsule, Vec3 size, Vec3 center) {
            local.x *= s;
            center.x *= s;
            b.push_back({name + side, parent, kind, local, capsule, size, center});
        };
        add("shoulder", "chest", BoneKind::Shoulder, {0.08f, 0.20f, 0}, false,
            {0.15f, 0.06f, 0.06f}, {0.075f, 0, 0});
        add("upper_arm", "shoulder" + side, BoneKind::UpperArm, {0.15f, 0, 0}, true,
            {0.045f, 0.28f, 0}, {0, -0.14f, 0});
        add("forearm", "upper_arm" + side, BoneKind::Forearm, {0, -0.28f, 0}, true,
            {0.04f, 0.26f, 0}, {0, -0.13f, 0});
        add("hand", "forearm" + side, BoneKind::Hand, {0, -0.26f, 0}, false, {0.05f, 0.14f, 0.08f},
            {0, -0.07f, 0});
        add("thigh", "hips", BoneKind::Thigh, {0.09f, -0.07f, 0}, true, {0.07f, 0.42f, 0},
            {0, -0.21f, 0});
        add("shin", "thigh" + side, BoneKind::Shin, {0, -0.42f, 0}, true, {0.055f, 0.40f, 0},
            {0, -0.20f, 0});
        add("foot", "shin" + side, BoneKind::Foot, {0, -0.40f, 0}, false, {0.09f, 0.06f, 0.22f},
            {0, -0.03f, 0.05f});
    }
    return b;
}

// The bones by name under a "Character" root, every body kinematic as while the animator drives.
struct Rig {
    GameObject* root = nullptr;
    std::vector<GameObject*> bones;
    GameObject* Bone(const std::string& name) const {
        for (GameObject* g : bones)
            if (g->name() == name) return g;
        return nullptr;
    }
};

Rig BuildRig(Engine& engine, Vec3 at) {
    Rig rig;
    rig.root = engine.CreateGameObject("Character");
    rig.root->transform().SetPosition(at);
    for (const BoneDef& s : Skeleton()) {
        GameObject* parent = s.parent.empty() ? rig.root : rig.Bone(s.parent);
        GameObject* bone = engine.CreateGameObject(s.name, &parent->transform());
        bone->transform().SetLocalPosition(s.local);
        if (s.capsule) {
            auto* c = bone->AddComponent<CapsuleCollider>();
            c->radius = s.size.x;
            c->height = s.size.y;
            c->center = s.center;
        } else {
            auto* c = bone->AddComponent<BoxCollider>();
            c->size = s.size;
            c->center = s.center;
        }
        rig.bones.push_back(bone);
    }
    // Bodies once the whole skeleton stands, so every joint's rest pose is the neutral one.
    std::vector<BoneDef> specs = Skeleton();
    for (size_t i = 0; i < specs.size(); ++i) {
        ApplyRecommendedBone(*rig.bones[i], specs[i].kind, kTotalMass);
        rig.bones[i]->GetComponent<Rigidbody>()->SetIsKinematic(true);
    }
    return rig;
}

// How far a jointed bone is past its limits, in degrees (0 within them).
float LimitExcess(const RagdollJoint& j) {
    GameObject* bone = j.gameObject();
    Quat parent = bone->transform().parent()->rotation();
    Quat dev = j.restRotation().Inverse() * (parent.Inverse() * bone->transform().rotation());
    dev = dev.Normalized();
    if (dev.w < 0) dev = {-dev.x, -dev.y, -dev.z, -dev.w};
    Vec3 axis = j.axis.Normalized();
    // Twist: the part of the turn about the axis; swing: the rest.
    Vec3 v{dev.x, dev.y, dev.z};
    Vec3 p = axis * v.Dot(axis);
    Quat twist = Quat{p.x, p.y, p.z, dev.w}.Normalized();
    float twistDeg = 2 * std::atan2(Vec3{twist.x, twist.y, twist.z}.Dot(axis), twist.w) * kRad2Deg;
    Quat swing = (dev * twist.Inverse()).Normalized();
    float swingDeg = 2 * std::acos(std::min(1.0f, std::fabs(swing.w))) * kRad2Deg;
    if (j.kind == JointKind::Hinge) {
        float over = std::max({twistDeg - j.hingeMaxDeg, j.hingeMinDeg - twistDeg, 0.0f});
        return std::max(over, swingDeg);  // a hinge turns about its axis only
    }
    float cone = std::max(j.swing1Deg, j.swing2Deg);
    return std::max({swingDeg - cone, std::fabs(twistDeg) - j.twistDeg, 0.0f});
}

bool Finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool Finite(Quat q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

class RagdollTest : public ::testing::Test {
  protected:
    Engine engine;
    PhysicsWorld& world = PhysicsWorld::Attach(engine);
    void SetUp() override {
        GameObject* floor = engine.CreateGameObject("floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->size = {40, 1, 40};
    }
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i)
            engine.Frame(engine.time().fixedDeltaTime);
    }
};

TEST_F(RagdollTest, JointsFormWithBothBodiesAndLastWhileTheyStay) {
    Rig rig = BuildRig(engine, {0, 0, 0});
    const size_t joints = Skeleton().size() - 1;
    EXPECT_EQ(world.jointCount(), joints);
    RagdollJoint* knee = rig.Bone("shin_l")->GetComponent<RagdollJoint>();
    ASSERT_TRUE(knee->isFormed());
    const RagdollJointNative* formed = knee->native();

    SetRagdollKinematic(*rig.root, false);
    SetRagdollKinematic(*rig.root, true);
    EXPECT_EQ(knee->native(), formed) << "switching keeps the joint";

    knee->SetEnabled(false);
    EXPECT_EQ(world.jointCount(), joints - 1);
    knee->SetEnabled(true);
    EXPECT_TRUE(knee->isFormed());
    engine.Destroy(rig.Bone("thigh_l")->GetComponent<Rigidbody>());
    Step();
    EXPECT_FALSE(rig.Bone("foot_l")->GetComponent<RagdollJoint>()->isFormed() &&
                 !rig.Bone("shin_l")->GetComponent<RagdollJoint>()->isFormed());
    // The knee now ties the shin to the hips, the nearest body above it.
    EXPECT_TRUE(knee->isFormed());
    EXPECT_EQ(world.jointCount(), joints - 1);
    engine.Destroy(rig.root);
    Step();
    EXPECT_EQ(world.jointCount(), 0u);
}

TEST_F(RagdollTest, HingeHoldsItsRangeInTheRightDirection) {
    world.SetGravity({0, 0, 0});
    struct Case {
        float spin;  // rad/s about +x, kept up for a while
        float lo, hi;
    };
    for (Case c : {Case{3, 30, 142}, Case{-3, -3, 3}}) {
        Rig rig = BuildRig(engine, {0, 3, 0});
        GameObject* shin = rig.Bone("shin_r");
        for (GameObject* g : {shin, rig.Bone("foot_r")}) {
            auto* rb = g->GetComponent<Rigidbody>();
            rb->SetIsKinematic(false);  // the rest of the rig holds still
            rb->angularDrag = 0;
        }
        for (int i = 0; i < 40; ++i) {
            shin->GetComponent<Rigidbody>()->SetAngularVelocity({c.spin, 0, 0});
            Step();
        }
        Quat rel = shin->transform().parent()->rotation().Inverse() * shin->transform().rotation();
        float angle = 2 * std::atan2(rel.x, rel.w) * kRad2Deg;
        EXPECT_GE(angle, c.lo) << "spin " << c.spin;
        EXPECT_LE(angle, c.hi) << "spin " << c.spin;
        engine.Destroy(rig.root);
        Step();
    }
}

// A fall as the game makes it: animated (kinematic) bones switched to dynamic, then a push. It
// must tumble for the first second, then lie still within its limits by 3 s.
TEST_F(RagdollTest, FallingRagdollSettlesWithinItsLimitsFallAfterFall) {
    std::mt19937 random(20261223u);
    std::uniform_real_distribution<float> unit(0, 1);
    // At rest at 3 s: every bone slower than these, every joint this close to its limits.
    constexpr float kRestSpeed = 0.12f, kRestSpin = 0.3f, kLimitTolerance = 4.0f;
    // Most falls rest that way; the rest still rock a little or press a limb past its limit
    // against the floor, but never by more than these.
    constexpr float kRestingShare = 0.75f;
    constexpr float kWorstSpeed = 0.75f, kWorstSpin = 8.0f, kWorstExcess = 12.0f;
    constexpr float kTumble = 0.5f;  // m the head drops in the first second, at least
    int resting = 0, pastLimits = 0;
    float worstExcess = 0, worstSpeed = 0, worstSpin = 0, leastDrop = 1e9f;
    std::string worstExcessBone, worstSpeedBone;
    const char* env = std::getenv("RAGDOLL_RUNS");
    // 60 falls keep the debug suite quick (200 take about 4 s in release); RAGDOLL_RUNS=200 runs
    // the full set.
    const int runs = env ? std::max(1, std::atoi(env)) : 60;
    for (int run = 0; run < runs; ++run) {
        Rig rig = BuildRig(engine, {0, 0.05f, 0});
        Step();
        SetRagdollKinematic(*rig.root, false);
        float heading = unit(random) * 6.2832f;
        float push = 1.5f + 4.5f * unit(random);  // m/s given to the chest
        Vec3 dir{std::cos(heading), 0.2f + 0.6f * unit(random), std::sin(heading)};
        rig.Bone("chest")->GetComponent<Rigidbody>()->AddForce(dir * push,
                                                               ForceMode::VelocityChange);
        rig.Bone("head")->GetComponent<Rigidbody>()->AddTorque(
            {unit(random) - 0.5f, unit(random) - 0.5f, unit(random) - 0.5f},
            ForceMode::VelocityChange);
        const Transform& head = rig.Bone("head")->transform();
        const float headStart = head.position().y;
        Step(60);
        const float drop = headStart - head.position().y;
        EXPECT_GT(drop, kTumble) << "run " << run << " did not fall in the first second";
        Step(120);  // to 3 s
        float excess = 0, speed = 0, spin = 0;
        for (GameObject* bone : rig.bones) {
            const Transform& t = bone->transform();
            ASSERT_TRUE(Finite(t.position()) && Finite(t.rotation()))
                << "run " << run << " bone " << bone->name();
            auto* rb = bone->GetComponent<Rigidbody>();
            if (rb->velocity().Length() > speed) {
                speed = rb->velocity().Length();
                if (speed > worstSpeed) worstSpeedBone = bone->name();
            }
            spin = std::max(spin, rb->angularVelocity().Length());
            if (auto* j = bone->GetComponent<RagdollJoint>()) {
                float e = LimitExcess(*j);
                if (e > worstExcess) worstExcessBone = bone->name();
                excess = std::max(excess, e);
            }
            EXPECT_GT(t.position().y, -0.05f)
                << "run " << run << ": " << bone->name() << " sank into the floor";
        }
        if (speed < kRestSpeed && spin < kRestSpin && excess < kLimitTolerance) ++resting;
        if (excess >= kLimitTolerance) ++pastLimits;
        EXPECT_LT(speed, kWorstSpeed) << "run " << run << " still moving";
        EXPECT_LT(spin, kWorstSpin) << "run " << run << " still turning";
        EXPECT_LT(excess, kWorstExcess) << "run " << run << " past a joint limit";
        worstExcess = std::max(worstExcess, excess);
        worstSpeed = std::max(worstSpeed, speed);
        worstSpin = std::max(worstSpin, spin);
        leastDrop = std::min(leastDrop, drop);
        engine.Destroy(rig.root);
        Step();
        if (HasFailure()) break;
    }
    EXPECT_GE(resting, kRestingShare * static_cast<float>(runs)) << "falls at rest by 3 s";
    std::printf(
        "ragdoll falls: %d, %d at rest (%d more than %.0f deg past a limit), least head drop in 1 "
        "s %.2f m, at 3 s: worst limit excess "
        "%.2f deg "
        "(%s), worst speed %.3f m/s (%s), worst spin %.3f rad/s\n",
        runs, resting, pastLimits, kLimitTolerance, leastDrop, worstExcess, worstExcessBone.c_str(),
        worstSpeed, worstSpeedBone.c_str(), worstSpin);
}

TEST_F(RagdollTest, ReviveRestoresEveryBoneExactly) {
    Rig rig = BuildRig(engine, {0, 0, 0});
    // An animated pose, as the animator leaves it when the fall starts.
    rig.Bone("upper_arm_l")->transform().SetLocalRotation(Quat::Euler(-40, 0, -20));
    rig.Bone("shin_r")->transform().SetLocalRotation(Quat::Euler(50, 0, 0));
    rig.root->transform().SetLocalRotation(Quat::Euler(0, 15, 0));
    Step();
    std::vector<BonePose> snapshot = CaptureBonePoses(*rig.root);
    std::vector<Vec3> world;
    for (GameObject* b : rig.bones)
        world.push_back(b->transform().position());

    SetRagdollKinematic(*rig.root, false);
    rig.Bone("chest")->GetComponent<Rigidbody>()->AddForce({0, 1, -4}, ForceMode::VelocityChange);
    Step(60);
    EXPECT_GT((rig.Bone("head")->transform().position() - world[4]).Length(), 0.3f) << "it fell";

    SetRagdollKinematic(*rig.root, true);
    RestoreBonePoses(snapshot);
    Step(3);
    std::vector<BonePose> after = CaptureBonePoses(*rig.root);
    ASSERT_EQ(after.size(), snapshot.size());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].localPosition, snapshot[i].localPosition)
            << after[i].bone->gameObject()->name();
        EXPECT_EQ(after[i].localRotation, snapshot[i].localRotation)
            << after[i].bone->gameObject()->name();
    }
    for (size_t i = 0; i < rig.bones.size(); ++i)
        EXPECT_EQ(rig.bones[i]->transform().position(), world[i]) << rig.bones[i]->name();
    // The bodies stand where the bones are: a ray finds the head again.
    RaycastHit hit;
    Vec3 head = rig.Bone("head")->transform().TransformPoint({0, 0.12f, 0});
    ASSERT_TRUE(Physics::Raycast(head - Vec3{0, 0, 2}, {0, 0, 1}, 4, kAllLayers, hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "head");

    // And it falls again from the restored pose.
    SetRagdollKinematic(*rig.root, false);
    Step(60);
    EXPECT_LT(rig.Bone("head")->transform().position().y, world[4].y - 0.3f);
}

}  // namespace
}  // namespace pp
