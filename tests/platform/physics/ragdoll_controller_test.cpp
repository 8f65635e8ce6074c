// The switch from an animated figure to a ragdoll, on a two-body figure.
#include "platform/physics/RagdollController.h"

#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RagdollJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"

namespace pp {
namespace {

// Checks the handover of a two-bone figure from its animator to physics. The constructor builds a
// fresh figure for each test, with kinematic hips and chest linked by a joint, and runs one frame.
// The tests then call the controller and read the result from the bodies, the animator or the log.
class RagdollControllerTest : public ::testing::Test {
  protected:
    RagdollControllerTest() {
        PhysicsWorld::Attach(engine);
        figure = engine.CreateGameObject("Figure");
        figure->transform().SetPosition({0, 5, 0});  // in the air, nothing below
        animator = figure->AddComponent<Animator>(std::vector<std::string>{"Idle"});
        hips = Bone("Hips", &figure->transform(), {0, 1, 0});
        chest = Bone("Chest", &hips->transform(), {0, 0.5f, 0});
        chest->AddComponent<RagdollJoint>();  // to the hips, the body above
        controller = figure->AddComponent<RagdollController>();
        engine.Frame(engine.time().fixedDeltaTime);
    }
    GameObject* Bone(const char* name, Transform* parent, Vec3 local) {
        GameObject* bone = engine.CreateGameObject(name, parent);
        bone->transform().SetLocalPosition(local);
        bone->AddComponent<BoxCollider>()->size = {0.3f, 0.4f, 0.2f};
        // Kinematic bodies ignore gravity, so the figure hangs in place until the switch clears
        // this flag.
        bone->AddComponent<Rigidbody>()->SetIsKinematic(true);
        return bone;
    }
    Rigidbody* Body(GameObject* bone) { return bone->GetComponent<Rigidbody>(); }

    Engine engine;
    GameObject* figure = nullptr;
    Animator* animator = nullptr;
    GameObject* hips = nullptr;
    GameObject* chest = nullptr;
    RagdollController* controller = nullptr;
};

TEST_F(RagdollControllerTest, TheAnimatorLetsGoAndEveryBoneFallsFreely) {
    EXPECT_FALSE(controller->IsRagdoll());
    controller->SwitchToRagdoll();
    EXPECT_TRUE(controller->IsRagdoll());
    EXPECT_FALSE(animator->enabled());
    EXPECT_FALSE(Body(hips)->isKinematic());
    EXPECT_FALSE(Body(chest)->isKinematic());
    // Height is taken after the switch and before the first frame, so only the fall counts. Thirty
    // steps of 1/60 s make half a second, in which free fall at 9.81 m/s² covers about 1.2 m,
    // enough to pass the 1 m bound.
    const float before = hips->transform().position().y;
    for (int i = 0; i < 30; ++i)
        engine.Frame(engine.time().fixedDeltaTime);
    EXPECT_LT(hips->transform().position().y, before - 1);
}

TEST_F(RagdollControllerTest, AnImpactThrowsTheWholeFigureAtTheGivenSpeed) {
    controller->impactDirection = {1, 0, 0};
    controller->SwitchToRagdoll();
    controller->AddImpactForce(3);
    // No frame runs after the impact, so gravity has not yet changed y and the speeds can be
    // compared directly.
    for (GameObject* bone : {hips, chest}) {
        EXPECT_FLOAT_EQ(Body(bone)->velocity().x, 3) << bone->name();
        EXPECT_FLOAT_EQ(Body(bone)->velocity().y, 0) << bone->name();
    }
}

TEST_F(RagdollControllerTest, AnImpactBeforeTheSwitchIsReportedAndLost) {
    // The capture has to exist before the call whose message it counts.
    ScopedLogCapture log;
    controller->AddImpactForce(3);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_FLOAT_EQ(Body(hips)->velocity().x, 0);
    EXPECT_TRUE(Body(hips)->isKinematic());
}

}  // namespace
}  // namespace pp
