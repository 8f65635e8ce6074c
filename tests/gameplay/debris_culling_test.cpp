/*
 * Checks the rule that retires flying pieces once they have left the picture for good, first as
 * plain arithmetic and then on live rigid bodies. The first test feeds positions and velocities in
 * the camera's frame straight to OutForGood. The scene fixture attaches a physics world, hangs
 * DebrisCulling on a camera left at its default place, and registers bodies through Track before
 * the engine is stepped. Pieces judged out are then deactivated, taken out of the physics world
 * and dropped from the tracked count.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/DebrisCulling.h"
#include "platform/math/Math.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace pp {
namespace {

// The camera's frame: it looks along +z; t is the tangent of the view's half-width angle.
TEST(DebrisCulling, APieceIsOutForGoodOnlyWhereItCanNeverComeBack) {
    constexpr float t = 0.25f;
    struct Case {
        const char* what;
        Vec3 position, velocity;
        bool out;
    };
    // At z 10 the half width is 10 x 0.25 = 2.5, so x 3.4 lies 0.9 outside and x 3.6 lies 1.1
    // outside, one on either side of the margin. A sideways speed counts as leaving when it beats
    // the widening: 2 against 4 x 0.25 = 1 is out, 1 against 8 x 0.25 = 2 is not.
    const Case cases[] = {
        {"ahead in view", {0, 0, 10}, {3, 5, 10}, false},
        {"out to the right, going further right", {5, 0, 10}, {2, 0, 4}, true},
        {"out to the left, going further left", {-5, 0, 10}, {-2, 3, 4}, true},
        {"out to the right, coming back in", {5, 0, 10}, {-2, 0, 0}, false},
        // The view widens with distance: 0.25 m a metre, faster than it drifts out.
        {"out, drifting out slower than the view widens", {5, 0, 10}, {1, 0, 8}, false},
        {"out by less than the margin", {3.4f, 0, 10}, {3, 0, 0}, false},
        {"just out by more than the margin", {3.6f, 0, 10}, {3, 0, 0}, true},
        {"high above the view, rising: it falls back", {0, 30, 10}, {0, 10, 5}, false},
        {"behind the camera, going back", {0, 0, -3}, {0, 2, -1}, true},
        {"behind the camera, coming forward", {0, 0, -3}, {0, 0, 2}, false},
        {"beside the camera, going out sideways", {3, 0, -0.5f}, {1, 0, 1}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DebrisCulling::OutForGood(c.position, c.velocity, t), c.out) << c.what;
}

class DebrisCullingScene : public ::testing::Test {
  protected:
    Engine engine;
    DebrisCulling* culling = nullptr;
    void SetUp() override {
        // Without gravity a piece keeps its starting velocity, so the distances in the test are
        // plain speed times time.
        PhysicsWorld::Attach(engine).SetGravity({0, 0, 0});
        GameObject* eye = engine.CreateGameObject("Main Camera");
        eye->AddComponent<Camera>()->fieldOfView = 30;
        culling = eye->AddComponent<DebrisCulling>();
    }
    Rigidbody* Piece(Vec3 at, Vec3 velocity) {
        GameObject* go = engine.CreateGameObject("Piece");
        go->transform().SetPosition(at);
        go->AddComponent<BoxCollider>()->size = {0.3f, 0.3f, 0.3f};
        auto* body = go->AddComponent<Rigidbody>();
        body->SetVelocity(velocity);
        culling->Track(body);
        return body;
    }
    void Step(int steps) {
        // A frame as long as the fixed step gives one physics step per frame, so steps and frames
        // count alike.
        for (int i = 0; i < steps; ++i)
            engine.Frame(engine.time().fixedDeltaTime);
    }
};

TEST_F(DebrisCullingScene, PiecesGoneOutOfSightForGoodLeaveTheWorldAndTheOthersFlyOn) {
    Rigidbody* leaving = Piece({0, 0, 10}, {20, 0, 0});
    Rigidbody* ahead = Piece({0, 0, 14}, {0, 0, 20});
    Rigidbody* back = Piece({0, 0, -2}, {0, 0, -5});
    EXPECT_EQ(culling->tracked(), 3u);
    Step(1);
    EXPECT_TRUE(leaving->gameObject()->activeSelf()) << "still in the picture";
    EXPECT_FALSE(back->gameObject()->activeSelf());
    EXPECT_FALSE(back->isInWorld());
    EXPECT_EQ(culling->tracked(), 2u);
    Step(30);  // half a second: 10 m to the side, where the view is 5.4 m wide
    EXPECT_FALSE(leaving->gameObject()->activeSelf());
    EXPECT_TRUE(ahead->gameObject()->activeSelf());
    EXPECT_TRUE(ahead->isInWorld());
    EXPECT_EQ(culling->tracked(), 1u);
    // A piece destroyed with its wall (at the end of the frame) is forgotten at the next step.
    engine.Destroy(ahead->gameObject());
    Step(2);
    EXPECT_EQ(culling->tracked(), 0u);
}

}  // namespace
}  // namespace pp
