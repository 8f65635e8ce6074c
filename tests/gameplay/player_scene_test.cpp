// The player in the game's scene: its ragdoll bodies, the fall and the revive, the fever hooks,
// the outfit and the pointer the interface claims.
#include <gtest/gtest.h>

#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "gameplay/Player.h"
#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Engine.h"
#include "scoring/FeverManager.h"
#include "support/GameSceneFixture.h"

namespace pp {
namespace {

// Loads the whole game scene for each test and runs one frame before fetching the player, so every
// test starts from a player that has been through a frame. SetUp asserts the pointer, because a
// scene without a player would otherwise crash the test bodies.
class PlayerScene : public GameSceneFixture {
  protected:
    void SetUp() override {
        scene.Load();
        scene.RunFrames(1);
        player = scene.player();
        ASSERT_NE(player, nullptr);
    }
    ParticleSystem* Particles(const char* name) {
        return scene.engine().CreateGameObject(name)->AddComponent<ParticleSystem>();
    }
    Player* player = nullptr;
};

TEST_F(PlayerScene, TheFallPushesEveryBoneRootBackAndTheReviveRestoresThePoseOfTheHit) {
    ASSERT_FALSE(player->RagdollRigidbodies().empty());
    for (Rigidbody* rb : player->RagdollRigidbodies())
        EXPECT_TRUE(rb->isKinematic());
    // The first child of the first bone root carries a Rigidbody of its own; its velocity shows
    // below whether the push arrived.
    Transform* spine = player->boneRoots[0]->GetChild(0);
    Transform* arm = player->BoneTransforms()[5];
    // No frame runs between this line and SetRagdoll(true), so the animator gets no chance to
    // overwrite the rotation before the fall begins.
    arm->SetLocalRotation(Quat::Euler(0, 0, 30));  // the pose at the hit
    const Quat hitPose = arm->localRotation();

    player->failRagdollForce = 6000;  // the rig's spine weighs about 7 kg
    player->SetRagdoll(true);
    for (Rigidbody* rb : player->RagdollRigidbodies())
        EXPECT_FALSE(rb->isKinematic());
    EXPECT_FALSE(player->C1Animator()->enabled());
    scene.RunFrames(1);
    EXPECT_LT(spine->gameObject()->GetComponent<Rigidbody>()->velocity().z, -0.3f)
        << "pushed along -z, away from the wall";
    // Without these frames the arm might still hold the hit rotation, and the equality check after
    // the revive would prove nothing.
    scene.RunFrames(30);  // the body tumbles

    ParticleSystem* revive = Particles("Revive");
    player->reviveParticles = {revive};
    player->RevivePlayer();
    for (Rigidbody* rb : player->RagdollRigidbodies())
        EXPECT_TRUE(rb->isKinematic());
    // Compared exactly and before another frame runs, so RevivePlayer itself has to put the saved
    // rotation back.
    EXPECT_EQ(arm->localRotation(), hitPose);
    EXPECT_TRUE(player->C1Animator()->enabled());
    EXPECT_TRUE(revive->isEmitting());
}

TEST_F(PlayerScene, FeverParticlesFollowTheFeverEventsWhenAsked) {
    FeverManager* fever = scene.hub().FeverManager();
    ParticleSystem* sparks = Particles("Sparks");
    player->feverParticles = {sparks};
    player->particlesOnFever = false;
    // No frame follows the raise: the player's handler has to act inside Raise, and it reads
    // particlesOnFever at that moment, which is why the flag can be flipped between two raises.
    fever->OnFeverStart.Raise();
    EXPECT_FALSE(sparks->isEmitting()) << "particlesOnFever is off";
    player->particlesOnFever = true;
    fever->OnFeverStart.Raise();
    EXPECT_TRUE(sparks->isEmitting());
    fever->OnFeverStop.Raise();
    EXPECT_FALSE(sparks->isEmitting());
}

TEST_F(PlayerScene, RandomClothesAreShownAndComeBackWhenTheFeverStops) {
    Engine& e = scene.engine();
    Transform* c1 = player->transform().GetChild(0);
    Transform* c2 = player->transform().GetChild(1);
    // Outfit pieces as the character models name them.
    for (const auto& name : player->p1PlayerPants)
        e.CreateGameObject(name, c1);
    for (const auto& name : player->p1PlayerShirts)
        e.CreateGameObject(name, c1);
    for (const auto& name : player->p1PlayerShoes)
        e.CreateGameObject(name, c1);
    // Character 2 gets only the first name of each list, and its shirt is checked through
    // p2ShirtsString instead of through a child object.
    e.CreateGameObject(player->p2PlayerPants[0], c2);
    e.CreateGameObject(player->p2PlayerShirts[0], c2);
    e.CreateGameObject(player->p2PlayerShoes[0], c2);
    GameObject* feverSuit = e.CreateGameObject("FeverSuit", c1);

    player->SetRandClothes();
    // A piece that Find cannot locate counts as not shown, so a wrong name fails the check instead
    // of dereferencing null.
    auto shown = [](Transform* parent, const std::string& name) {
        Transform* t = parent->Find(name);
        return t && t->gameObject()->activeSelf();
    };
    EXPECT_TRUE(shown(c1, player->p1PantsString));
    EXPECT_TRUE(shown(c1, player->p1ShoesString));
    // The pieces are separate objects, so picking one must also hide the others; the count catches
    // two pairs worn at once.
    int pantsShown = 0;
    for (const auto& name : player->p1PlayerPants)
        pantsShown += shown(c1, name) ? 1 : 0;
    EXPECT_EQ(pantsShown, 1);
    EXPECT_EQ(player->p2ShirtsString, "TCP_Female_Shirt_11E");

    // Hidden by hand so that the last check can pass only if the stop event shows the shirt again.
    // The suit is still active at this point for the same reason.
    c1->Find(player->p1ShirtsString)->gameObject()->SetActive(false);  // the fever outfit is on
    player->changeClothesOnFever = true;
    player->clothesOnFever = {feverSuit};
    scene.hub().FeverManager()->OnFeverStop.Raise();
    EXPECT_FALSE(feverSuit->activeSelf());
    EXPECT_TRUE(shown(c1, player->p1ShirtsString));
}

TEST_F(PlayerScene, APressTheInterfaceClaimedDoesNotSlideThePose) {
    // Moves before the start leave the slide alone, so without a running level the 0.5 below would
    // hold even if the claim had no effect.
    scene.Tap();  // the run starts
    ASSERT_TRUE(player->isLevelStarted);
    Input::PointerDown({100, 900});
    scene.RunFrames(1);
    Input::ClaimPointer();
    Input::PointerMove({600, 900});
    scene.RunFrames(1);
    EXPECT_EQ(player->C1AnimationSlideValue(), 0.5f);
    Input::PointerUp({600, 900});
    scene.RunFrames(1);
    // The next, unclaimed press slides again, measured from where it went down.
    Input::PointerDown({600, 900});
    scene.RunFrames(1);
    // 108 px raises the slide by 0.1, which is a tenth of a 1080 px width: 0.5 + 108 / 1080 = 0.6.
    // Measuring from the claimed press at 100 would give a far larger value.
    Input::PointerMove({708, 900});
    scene.RunFrames(1);
    EXPECT_NEAR(player->C1AnimationSlideValue(), 0.6f, 1e-5f);
}

}  // namespace
}  // namespace pp
