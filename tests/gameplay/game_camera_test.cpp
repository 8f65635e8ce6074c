// The game camera takes its place from the remote camera record when the scene starts.

#include <gtest/gtest.h>

#include "game/GameManager.h"
#include "gameplay/GameCamera.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/sdk/ScriptedSdkBackend.h"
#include "services/ABTestManager.h"
#include "support/GameSceneFixture.h"

namespace pp {
namespace {

// Both cases send their record through the scripted SDK into a new scene and compare the camera
// with it after one frame. The tuned case differs from the defaults, so a camera that ignored the
// record could not pass both.
TEST(GameCamera, TheMainSceneCameraFollowsTheRemoteRecord) {
    struct Case {
        const char* name;
        RemoteCameraConfig config;
    };
    RemoteCameraConfig tuned;
    tuned.PositionX = 1;
    tuned.PositionY = 3;
    tuned.PositionZ = -6;
    tuned.RotationX = 12;
    tuned.RotationY = -5;
    tuned.Fov = 35;
    for (const Case& c : {Case{"defaults", RemoteCameraConfig{}}, Case{"tuned", tuned}}) {
        SCOPED_TRACE(c.name);
        GameScene scene;
        // Through the SDK's remote configuration, the way a tuned framing reaches the game.
        const RemoteCameraConfig& r = c.config;
        // The record has to be in place before Load and FinishInit, because the camera is placed
        // as the scene starts. The keys are the names of the struct's fields.
        scene.sdk().SetRemoteRecord("RemoteCameraConfig", Json{{"PositionX", r.PositionX},
                                                               {"PositionY", r.PositionY},
                                                               {"PositionZ", r.PositionZ},
                                                               {"RotationX", r.RotationX},
                                                               {"RotationY", r.RotationY},
                                                               {"RotationZ", r.RotationZ},
                                                               {"Fov", r.Fov}});
        scene.Load();
        scene.sdk().FinishInit();  // the start-up waits for it before the scene runs
        scene.RunFrames(1);
        Camera* camera = scene.hub().camera.Get();
        ASSERT_NE(camera, nullptr);
        ASSERT_NE(camera->GetComponent<GameCamera>(), nullptr);
        EXPECT_EQ(camera->GetComponent<GameCamera>()->Camera(), camera);
        const Vec3 p = camera->transform().position();
        EXPECT_NEAR(p.x, c.config.PositionX, 1e-5f);
        EXPECT_NEAR(p.y, c.config.PositionY, 1e-5f);
        EXPECT_NEAR(p.z, c.config.PositionZ, 1e-5f);
        // The two rotations are compared by where they point, not as quaternions, since q and -q
        // describe the same turn.
        const Quat expected =
            Quat::Euler(c.config.RotationX, c.config.RotationY, c.config.RotationZ);
        const Vec3 f = camera->transform().forward(), g = expected * Vec3::Forward();
        EXPECT_NEAR((f - g).Length(), 0, 1e-5f);
        EXPECT_EQ(camera->fieldOfView, c.config.Fov);
    }
    // Reset is called on the class, not on a scene, so it comes after the loop, when both scenes
    // have been destroyed, and keeps the tuned values from reaching later tests.
    ABTestManager::Reset();
}

}  // namespace
}  // namespace pp
