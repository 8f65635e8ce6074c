// A failed passage on the real scene: the character falls back onto the floor and stays there.
#include <gtest/gtest.h>

#include "gameplay/Player.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "support/GameSceneFixture.h"

namespace pp {
namespace {

TEST(PlayerFall, TheCharacterTumblesBackAndComesToRestOnTheFloor) {
    GameScene scene;
    scene.LoadAndStart();
    Player* player = scene.player();
    ASSERT_NE(player, nullptr);
    scene.RunFrames(5);
    Transform* hips = player->boneRoots[0];
    const Vec3 standing = hips->position();
    player->SetRagdoll(true);
    scene.RunFrames(180);  // three seconds
    const Vec3 lying = hips->position();
    EXPECT_GT(lying.y, 0.0f) << "fell through the floor";
    EXPECT_LT(lying.y, 0.5f) << "still up";
    EXPECT_LT(lying.z, standing.z) << "pushed back, away from the wall";
    for (Rigidbody* body : player->RagdollRigidbodies()) {
        if (!body->gameObject()->activeInHierarchy()) continue;
        EXPECT_GT(body->transform().position().y, -0.05f) << body->gameObject()->name();
    }
}

}  // namespace
}  // namespace pp
