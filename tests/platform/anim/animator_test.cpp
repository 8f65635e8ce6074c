/*
 * Checks how Animator poses a small rig of bones from two kinds of state. Pose states are sampled
 * at the "flipTime" parameter, so a test sets the parameter and then calls Evaluate or runs an
 * engine frame; timed states advance with the frame time instead. The fixture builds the bones at
 * rest positions away from zero, which lets the tests tell an offset from rest apart from an
 * absolute position. The later tests cover state hooks, copied figures and clips that name a bone
 * the rig lacks.
 */
#include "platform/anim/Animator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"

namespace pp {
namespace {

// Angle between two rotations, degrees.
float AngleBetween(Quat a, Quat b) {
    // The dot product of two unit quaternions is the cosine of half the angle between them. The
    // absolute value is needed because q and -q are the same rotation, and the cap at 1 keeps
    // rounding from making acos return NaN. Near zero the result is coarse: a dot short of 1 by
    // 6e-8 already reads as about 0.04 degrees, hence the 0.2 degree tolerances below.
    const float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2 * std::acos(std::min(1.0f, d)) * kRad2Deg;
}

// A two-bone rig: "Root" > "Arm", animated from the object "Figure".
class AnimatorTest : public testing::Test {
  protected:
    // The bones are made and placed before the Animator is added, and neither rests at the origin.
    void SetUp() override {
        figure = engine.CreateGameObject("Figure");
        root = &engine.CreateGameObject("Root", &figure->transform())->transform();
        root->SetLocalPosition({0, 1, 0});
        arm = &engine.CreateGameObject("Arm", root)->transform();
        arm->SetLocalPosition({0.2f, 0.5f, 0});
        animator = figure->AddComponent<Animator>();
    }

    // Two keys: neutral, then `armEnd` on the arm and `offsetEnd` on the root.
    std::shared_ptr<PoseClip> TwoKeyClip(Quat armEnd, Vec3 offsetEnd = {}) {
        auto clip = std::make_shared<PoseClip>();
        // Bones and rotations are matched by index: the second rotation in each key belongs to
        // "Arm". A key holds its time, the root's offset and then one rotation per bone.
        clip->bones = {"Root", "Arm"};
        clip->keys = {PoseKey{0, {}, {Quat::Identity(), Quat::Identity()}},
                      PoseKey{1, offsetEnd, {Quat::Identity(), armEnd}}};
        return clip;
    }

    Engine engine;
    GameObject* figure = nullptr;
    Transform* root = nullptr;
    Transform* arm = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, RotationsInterpolateAlongTheShortestArc) {
    // Two turns about different axes: halfway along the arc is not the average of the angles.
    const Quat end = Quat::Euler(90, 0, 90);
    animator->AddPoseState("Move", TwoKeyClip(end));
    animator->Play("Move");
    animator->SetFloat("flipTime", 0.5f);
    animator->Evaluate();
    const Quat mid = arm->localRotation();
    // Two 90 degree turns about perpendicular axes combine into one of 120, so the midpoint lies
    // 60 degrees from either end. Euler(45, 0, 45) turns by about 62.8 degrees about another axis,
    // and the last check rules out that averaging of angles.
    EXPECT_NEAR(AngleBetween(mid, Quat::Slerp(Quat::Identity(), end, 0.5f)), 0, 0.2f);
    EXPECT_NEAR(AngleBetween(Quat::Identity(), mid), AngleBetween(mid, end), 0.05f);
    EXPECT_GT(AngleBetween(mid, Quat::Euler(45, 0, 45)), 1.0f);

    // The keys themselves are reached exactly, and the slide is clamped beyond them.
    for (float t : {0.0f, -0.5f}) {
        animator->SetFloat("flipTime", t);
        animator->Evaluate();
        EXPECT_NEAR(AngleBetween(arm->localRotation(), Quat::Identity()), 0, 0.2f) << t;
    }
    for (float t : {1.0f, 1.5f}) {
        animator->SetFloat("flipTime", t);
        animator->Evaluate();
        EXPECT_NEAR(AngleBetween(arm->localRotation(), end), 0, 0.2f) << t;
    }
}

TEST_F(AnimatorTest, TheRootMovesFromItsRestPositionAndOtherBonesKeepTheirs) {
    animator->AddPoseState("Jump", TwoKeyClip(Quat::Identity(), {0, 0.6f, 0}));
    // The rest positions have to be taken while the bones are still in place; the arm is moved
    // further down, and that position must not become its rest.
    animator->Rebind();
    animator->Play("Jump");
    animator->SetFloat("flipTime", 1);
    animator->Evaluate();
    EXPECT_NEAR(root->localPosition().y, 1.6f, 1e-5f);
    arm->SetLocalPosition({3, 3, 3});  // knocked out of place (a ragdoll)
    animator->SetFloat("flipTime", 0.5f);
    animator->Evaluate();
    // Half of the 0.6 offset on the rest height of 1 gives 1.3. Had the offset been added to the
    // current height of 1.6, the root would drift with every evaluation.
    EXPECT_NEAR(root->localPosition().y, 1.3f, 1e-5f);
    // The clip gives the arm a rotation only, yet evaluating also puts its position back to rest.
    EXPECT_EQ(arm->localPosition(), (Vec3{0.2f, 0.5f, 0}));
}

TEST_F(AnimatorTest, ManyKeysSplitTheSlideAndTurnsGoRoundInSteps) {
    // A full turn in three steps of 120 degrees about x.
    auto clip = std::make_shared<PoseClip>();
    clip->bones = {"Root"};
    // The keys sit at 0, 1/3, 2/3 and 1. The steps must stay under 180 degrees, as interpolation
    // takes the shortest arc: with keys only at 0 and 360 degrees, which are the same rotation,
    // the root would not turn.
    for (int k = 0; k <= 3; ++k)
        clip->keys.push_back(
            PoseKey{static_cast<float>(k) / 3, {}, {Quat::Euler(-120.0f * k, 0, 0)}});
    animator->AddPoseState("Flip", clip);
    animator->Play("Flip");
    Vec3 previousUp{0, 1, 0};
    float turned = 0;
    for (int i = 1; i <= 30; ++i) {
        animator->SetFloat("flipTime", static_cast<float>(i) / 30);
        animator->Evaluate();
        const Vec3 up = root->localRotation() * Vec3::Up();
        // Each of the 30 samples should turn the up vector by 12 degrees, adding up to 360. The
        // angles are unsigned, so a swing the wrong way would add to the sum and not cancel out.
        turned += std::acos(std::min(1.0f, up.Dot(previousUp))) * kRad2Deg;
        previousUp = up;
    }
    EXPECT_NEAR(turned, 360, 1.0f);  // always onward, never back
}

TEST_F(AnimatorTest, TheFramePosesTheBonesAfterUpdate) {
    animator->AddPoseState("Move", TwoKeyClip(Quat::Euler(0, 0, 90)));
    animator->Play("Move");
    animator->SetFloat("flipTime", 1);
    EXPECT_EQ(arm->localRotation(), Quat::Identity());  // nothing until the frame
    engine.Frame(1.0f / 60);
    EXPECT_NEAR(AngleBetween(arm->localRotation(), Quat::Euler(0, 0, 90)), 0, 0.2f);
}

TEST_F(AnimatorTest, ADisabledAnimatorLeavesTheBonesAlone) {
    animator->AddPoseState("Move", TwoKeyClip(Quat::Euler(0, 0, 90), {0, 1, 0}));
    animator->Play("Move");
    animator->SetEnabled(false);
    const Quat tumbled = Quat::Euler(30, 10, 0);
    arm->SetLocalPositionAndRotation({1, 2, 3}, tumbled);
    animator->SetFloat("flipTime", 1);
    // Both ways of posing are tried, the engine's frame and a direct Evaluate, and neither may
    // write to a bone while the animator is disabled. The root would otherwise rise from 1 to 2.
    engine.Frame(1.0f / 60);
    animator->Evaluate();
    EXPECT_EQ(arm->localRotation(), tumbled);
    EXPECT_EQ(arm->localPosition(), (Vec3{1, 2, 3}));
    EXPECT_EQ(root->localPosition(), (Vec3{0, 1, 0}));

    // The state and the parameter set while it was disabled are kept, so the first frame after
    // enabling goes straight to the last key.
    animator->SetEnabled(true);
    engine.Frame(1.0f / 60);
    EXPECT_NEAR(AngleBetween(arm->localRotation(), Quat::Euler(0, 0, 90)), 0, 0.2f);
}

TEST_F(AnimatorTest, EnterAndExitHooksFollowTheStates) {
    animator->AddState("Idle");
    animator->AddState("Open");
    animator->AddState("Badge");
    std::vector<std::string> journal;
    animator->OnStateExit.Add([&](const std::string& s, int layer) {
        journal.push_back("exit " + s + std::to_string(layer));
    });
    animator->OnStateEnter.Add([&](const std::string& s, int layer) {
        journal.push_back("enter " + s + std::to_string(layer));
    });
    EXPECT_TRUE(animator->Play("Idle"));
    EXPECT_TRUE(animator->Play("Idle"));  // already playing: nothing happens
    EXPECT_TRUE(animator->Play("Open"));
    EXPECT_TRUE(animator->Play("Badge", 1, 0));
    {
        ScopedLogCapture log;
        EXPECT_FALSE(animator->Play("Missing"));
        // "Idle" exists, but layer 9 does not, and that alone makes Play fail.
        EXPECT_FALSE(animator->Play("Idle", 9, 0));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Missing"));
    }
    // Without a layer argument this reports layer 0, so "Badge", started later on layer 1, does
    // not show here.
    EXPECT_EQ(animator->currentState(), "Open");
    // Exit comes before enter on a change of state. Starting a state on layer 1 exits nothing on
    // layer 0, and the repeated and failed calls leave no entry.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Idle0", "exit Idle0", "enter Open0",
                                                 "enter Badge1"}));
}

TEST_F(AnimatorTest, TimedClipsPlayOverGameTimeOnceOrLooping) {
    // Both tracks drive the same bone, one addressed by its name and the other by its path, so the
    // scale and rotation checks below cover both forms.
    auto pop = std::make_shared<TimedClip>();
    pop->length = 1;
    pop->tracks = {
        TimedTrack{"Arm", TrackProperty::Scale, {0, 1}, {{0, 0, 0}, {2, 2, 2}}},
        TimedTrack{"Root/Arm", TrackProperty::Rotation, {0, 1}, {{0, 0, 0}, {0, 90, 0}}}};
    // The copy is taken after the tracks are filled in, and setting its loop flag leaves the first
    // clip playing once.
    auto spin = std::make_shared<TimedClip>(*pop);
    spin->loop = true;
    animator->AddTimedState("Pop", pop);
    animator->AddTimedState("Spin", spin);

    struct Case {
        const char* state;
        float start;  // normalized
        int frames;   // of 0.25 s
        float scale;  // expected arm scale after them
        bool finished;
    };
    const Case cases[] = {
        {"Pop", 0, 2, 1.0f, false},     // halfway
        {"Pop", 0, 6, 2.0f, true},      // held at the end
        {"Pop", 0.5f, 1, 1.5f, false},  // started halfway
        {"Spin", 0, 5, 0.5f, false},    // wrapped round once
    };
    for (const Case& c : cases) {
        // Giving a start time restarts a state that is already current: the third case leaves the
        // held end of "Pop" and begins again at 0.5. One frame then brings it to 0.75, a scale of
        // 1.5.
        animator->Play(c.state, 0, c.start);
        for (int i = 0; i < c.frames; ++i)
            engine.Frame(0.25f);
        EXPECT_NEAR(arm->localScale().x, c.scale, 1e-4f) << c.state << " " << c.frames;
        EXPECT_EQ(animator->IsFinished(), c.finished) << c.state << " " << c.frames;
    }
    // These follow from the last case. Five frames make 1.25 s, which wraps to 0.25 of the loop,
    // so the rotation is a quarter of 90 degrees and the reported time is wrapped as well.
    EXPECT_NEAR(AngleBetween(arm->localRotation(), Quat::Euler(0, 22.5f, 0)), 0, 0.2f);
    EXPECT_NEAR(animator->normalizedTime(), 0.25f, 1e-4f);
}

TEST_F(AnimatorTest, ACopyDrivesItsOwnBones) {
    animator->AddPoseState("Move", TwoKeyClip(Quat::Euler(0, 0, 90), {0, 0.5f, 0}));
    animator->Rebind();
    animator->Play("Move");
    // The original is already bound to its bones when it is copied, so the copy must find those
    // under its own figure. The current state carries over, while the parameter is then set on the
    // copy alone.
    GameObject* copy = engine.Instantiate(*figure);
    auto* copied = copy->GetComponent<Animator>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->currentState(), "Move");
    copied->SetFloat("flipTime", 1);
    copied->Evaluate();
    Transform* copyArm = copy->transform().Find("Root/Arm");
    EXPECT_NEAR(AngleBetween(copyArm->localRotation(), Quat::Euler(0, 0, 90)), 0, 0.2f);
    EXPECT_NEAR(copy->transform().Find("Root")->localPosition().y, 1.5f, 1e-5f);
    EXPECT_EQ(arm->localRotation(), Quat::Identity());  // the original is untouched
}

TEST_F(AnimatorTest, ABoneMissingFromTheRigIsReportedAndSkipped) {
    auto clip = TwoKeyClip(Quat::Euler(0, 0, 90));
    // The unknown name takes index 0, so skipping it must not shift the rest: the arm still has to
    // receive the second rotation of each key.
    clip->bones[0] = "Tail";
    animator->AddPoseState("Move", clip);
    animator->Play("Move");
    animator->SetFloat("flipTime", 1);
    // Capture starts after Play, so the warning has to come from the evaluation.
    ScopedLogCapture log;
    animator->Evaluate();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Tail"));
    EXPECT_NEAR(AngleBetween(arm->localRotation(), Quat::Euler(0, 0, 90)), 0, 0.2f);
}

}  // namespace
}  // namespace pp
