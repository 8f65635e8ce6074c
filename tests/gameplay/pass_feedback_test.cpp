// The feedback around a passage in the game's own scene: the glow or confetti strategy of a
// perfect passage, the win confetti, the slow-motion zones and the camera holder.
#include <gtest/gtest.h>

#include <vector>

#include <cmath>

#include "HoleWalls.h"
#include "core/SingleInstance.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "gameplay/CameraManager.h"
#include "gameplay/Confetties.h"
#include "gameplay/GameLayers.h"
#include "gameplay/Player.h"
#include "gameplay/ReworkedEndLevelStencil.h"
#include "gameplay/SlowMotion.h"
#include "gameplay/StencilHandler.h"
#include "gameplay/StencilPassedConfettiesStrategy.h"
#include "gameplay/StencilPassedGlowStrategy.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Time.h"
#include "platform/tween/Ease.h"
#include "services/ABTestManager.h"
#include "support/GameSceneFixture.h"

namespace pp {
namespace {

// Reads the alpha of the one material held by the hub. The glow copies share it, so two
// overlapping glows show up here as a single value that both of them change.
float GlowAlpha(GameScene& scene) {
    return scene.hub().successfulStencilPassedGlowMaterial->color().a;
}

// Looks the pivot up by name under the handler and gives null when there is none, so tests can use
// it to check both that a glow exists and that it does not.
GameObject* GlowRoot(StencilHandler& handler) {
    Transform* t = handler.transform().Find("StencilGlow");
    return t ? t->gameObject() : nullptr;
}

// A scene with the remote switch "Glow" as given, loaded and set up but not started: the row
// stands still.
void LoadWithGlow(GameScene& scene, bool glow) {
    // The switch is a static, set before Load so that the scene is built with it already in place.
    // A later change is followed too, as a test below checks.
    ABTestManager::remoteAb.Glow = glow;
    scene.Load();
    scene.RunFrames(1);
}

TEST(PassFeedback, TheRemoteSwitchChoosesTheGlowOrTheConfetti) {
    for (bool glow : {false, true}) {
        SCOPED_TRACE(glow ? "Glow on" : "Glow off");
        GameScene scene;
        LoadWithGlow(scene, glow);
        StencilHandler* handler = scene.stencilHandler();
        IStencilPassedStrategy* strategy = handler->StencilPassedStrategy();
        auto* asGlow = handler->GetComponent<StencilPassedGlowStrategy>();
        if (glow) {
            ASSERT_NE(asGlow, nullptr) << "a component on the handler's object";
            // The component is cast to the interface before comparing, because a base class
            // pointer can hold a different address from the derived object it belongs to.
            EXPECT_EQ(strategy, static_cast<IStencilPassedStrategy*>(asGlow));
        } else {
            EXPECT_EQ(asGlow, nullptr);
            // The confetti strategy is recognised by its dynamic type, since the strategy comes
            // back only as the interface.
            EXPECT_NE(dynamic_cast<StencilPassedConfettiesStrategy*>(strategy), nullptr);
        }
    }
}

TEST(PassFeedback, ASwitchThatArrivesAfterTheSceneWasBuiltIsFollowed) {
    GameScene scene;
    LoadWithGlow(scene, false);
    StencilHandler* handler = scene.stencilHandler();
    // Kept to compare identity later: going back to confetti has to return this same object, so
    // the handler must keep it alive while the glow is in use.
    IStencilPassedStrategy* confetti = handler->StencilPassedStrategy();
    ABTestManager::remoteAb.Glow = true;  // the remote configuration comes in
    // The handler is asked again after the flip. The choice is made on each request, so code that
    // holds on to an earlier result would miss a switch that arrives late.
    auto* glow = dynamic_cast<StencilPassedGlowStrategy*>(handler->StencilPassedStrategy());
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow, handler->GetComponent<StencilPassedGlowStrategy>());
    ABTestManager::remoteAb.Glow = false;
    EXPECT_EQ(handler->StencilPassedStrategy(), confetti);
    ABTestManager::remoteAb.Glow = true;
    EXPECT_EQ(handler->StencilPassedStrategy(), glow) << "one glow component, not another";
}

TEST(PassFeedback, TheGlowCopiesTheWallOnAPivotBelowItAndGrowsItFromThere) {
    GameScene scene;
    LoadWithGlow(scene, true);
    StencilHandler* handler = scene.stencilHandler();
    GameObject* wall = handler->FrontStencil();
    ASSERT_NE(wall, nullptr);
    const Vec3 at = wall->transform().localPosition();
    handler->StencilPassedStrategy()->stencilPassed(wall);

    GameObject* root = GlowRoot(*handler);
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->activeSelf());
    EXPECT_FLOAT_EQ(root->transform().localPosition().x, at.x);
    // The pivot takes x and z from the wall but a fixed y of -1.38, and the copy sits 1.38 above
    // it, at height 0 in the handler's space. When the pivot reaches scale 2 the copy's origin is
    // at -1.38 + 2 * 1.38 = 1.38, while a point at the pivot's height has not moved. That is what
    // makes the glow grow upwards from its foot.
    EXPECT_FLOAT_EQ(root->transform().localPosition().y, -1.38f);
    EXPECT_FLOAT_EQ(root->transform().localPosition().z, at.z);
    ASSERT_EQ(root->transform().childCount(), 1);
    GameObject* copy = root->transform().GetChild(0)->gameObject();
    EXPECT_EQ(copy->name(), wall->name());
    EXPECT_FLOAT_EQ(copy->transform().localPosition().y, 1.38f);
    EXPECT_FLOAT_EQ(copy->transform().position().z, wall->transform().position().z);
    // A glow, not a second wall: every renderer glows, nothing collides, the rays ignore it.
    const MaterialRef& glow = scene.hub().successfulStencilPassedGlowMaterial;
    const auto renderers = copy->GetComponentsInChildren<MeshRenderer>(true);
    // Without this check a copy with no renderers at all would pass the loop below.
    ASSERT_FALSE(renderers.empty());
    for (MeshRenderer* r : renderers)
        EXPECT_EQ(r->sharedMaterial(), glow);
    // A copy whose colliders were removed passes here just as well as one whose colliders are out
    // of the physics world.
    for (Collider* c : copy->GetComponentsInChildren<Collider>(true))
        EXPECT_FALSE(c->isInWorld());
    EXPECT_EQ(copy->layer(), kWallsLayer);
    // No frame has run since the passage, so the fade has not taken anything from the alpha yet.
    EXPECT_EQ(GlowAlpha(scene), 1.0f);

    // Half-way the pivot has grown by the default ease's share of the way to (2, 2, 1).
    scene.RunFrames(15);
    // Fifteen frames are 0.25 s, the middle of the half second. The scale runs from 1 to 2, so it
    // is 1 plus the eased share: a share of 0.75, for example, would give 1.75. Depth stays at 1
    // throughout.
    const float half = 1 + EaseValue(kDefaultEase, 0.5f);
    EXPECT_NEAR(root->transform().localScale().x, half, 1e-3f);
    EXPECT_NEAR(root->transform().localScale().y, half, 1e-3f);
    EXPECT_FLOAT_EQ(root->transform().localScale().z, 1);
    // The pivot is destroyed during the next frames, so it is watched through a handle, which
    // reads null afterwards, and not through the raw pointer. The 16 frames make 31 in all, one
    // past the half second.
    Handle<GameObject> held(root);
    scene.RunFrames(16);
    EXPECT_EQ(held.Get(), nullptr) << "gone once it has grown";
    EXPECT_EQ(handler->FrontStencil(), wall) << "the wall itself is untouched";
}

TEST(PassFeedback, ASecondGlowRestartsTheSharedAlphaAndBothFadesRunTheirHalfSecond) {
    GameScene scene;
    LoadWithGlow(scene, true);
    StencilHandler* handler = scene.stencilHandler();
    IStencilPassedStrategy* glow = handler->StencilPassedStrategy();
    // A fade takes 1 off the alpha in half a second, which is twice the frame time per frame: 1/30
    // at 60 frames a second. Twelve frames bring the alpha from 1 to 0.6.
    const float step = 2 * Time::deltaTime();
    glow->stencilPassed(handler->Stencils()[0]);
    scene.RunFrames(12);  // 0.2 s
    EXPECT_NEAR(GlowAlpha(scene), 1 - 12 * step, 1e-4f);
    glow->stencilPassed(handler->Stencils()[1]);
    EXPECT_EQ(GlowAlpha(scene), 1.0f) << "a new passage resets the shared alpha";
    // Both fades take their share until the first one's half second is over, 0.3 s later...
    scene.RunFrames(18);
    // Each fade subtracts its own step from the shared value instead of setting it, so 18 frames
    // with two fades take 18 * 2 / 30 = 1.2 and leave -0.2. The first fade has now run 12 + 18 =
    // 30 frames and ends.
    EXPECT_NEAR(GlowAlpha(scene), 1 - 18 * 2 * step, 1e-4f);
    // ...then the second one alone, until its own half second is over.
    scene.RunFrames(12);
    // The second fade has its last 12 frames to run and takes 0.4 more, from -0.2 to -0.6.
    EXPECT_NEAR(GlowAlpha(scene), 1 - 18 * 2 * step - 12 * step, 1e-4f);
    scene.RunFrames(10);
    EXPECT_NEAR(GlowAlpha(scene), 1 - 18 * 2 * step - 12 * step, 1e-4f)
        << "not clamped, not fading";
}

TEST(PassFeedback, TheGlowShakesTheCameraAndBringsItBack) {
    GameScene scene;
    LoadWithGlow(scene, true);
    StencilHandler* handler = scene.stencilHandler();
    Transform& camera = scene.hub().camera.Get()->transform();
    // Taken before any shake, as the pose the camera has to come back to.
    const Quat rest = camera.localRotation();
    handler->StencilPassedStrategy()->stencilPassed(handler->Stencils()[0]);
    scene.RunFrames(3);
    const Quat shaken = camera.localRotation();
    // Only x, y and z are summed: for a small turn they change far more than w does.
    EXPECT_GT(
        std::fabs(shaken.x - rest.x) + std::fabs(shaken.y - rest.y) + std::fabs(shaken.z - rest.z),
        1e-5f);
    // A second shake half-way through starts from where the camera rests, not from a tilt.
    scene.RunFrames(12);
    handler->StencilPassedStrategy()->stencilPassed(handler->Stencils()[1]);
    // If the second shake took the tilted pose of frame 15 as its rest, the camera would settle on
    // that tilt and the comparisons below would fail.
    scene.RunFrames(31);
    const Quat back = camera.localRotation();
    EXPECT_NEAR(back.x, rest.x, 1e-5f);
    EXPECT_NEAR(back.y, rest.y, 1e-5f);
    EXPECT_NEAR(back.z, rest.z, 1e-5f);
    EXPECT_NEAR(back.w, rest.w, 1e-5f);
}

TEST(PassFeedback, AGateGetsNoGlowButTheConfettiStillBursts) {
    for (bool glow : {true, false}) {
        SCOPED_TRACE(glow ? "Glow on" : "Glow off");
        GameScene scene;
        LoadWithGlow(scene, glow);
        StencilHandler* handler = scene.stencilHandler();
        ParticleSystem* burst = scene.hub().successfulStencilPassParticles.Get();
        ASSERT_NE(burst, nullptr);
        ASSERT_FALSE(handler->BonusStencils().empty());
        // The gate goes straight to the strategy, so it is the glow strategy itself that has to
        // tell a gate from a wall and do nothing. The confetti strategy bursts for both.
        handler->StencilPassedStrategy()->stencilPassed(
            handler->BonusStencils().front()->gameObject());
        EXPECT_EQ(GlowRoot(*handler), nullptr);
        EXPECT_EQ(GlowAlpha(scene), 1.0f);
        EXPECT_EQ(burst->isEmitting(), !glow);
    }
}

TEST(PassFeedback, APerfectPassageInPlayBurstsOrGlowsAndChimes) {
    for (bool glow : {false, true}) {
        SCOPED_TRACE(glow ? "Glow on" : "Glow off");
        // Each round gets a fresh device, so the single chime counted below belongs to this round
        // alone.
        auto* audio = Audio::Install<NullAudioDevice>();
        GameScene scene{testing::HoleWallLevel{}};
        ABTestManager::remoteAb.Glow = glow;
        Prefs::SetInt("KEY_CURRENT_LEVEL", 1);  // past the demo level
        scene.LoadAndStart();
        StencilHandler* handler = scene.stencilHandler();
        ParticleSystem* burst = scene.hub().successfulStencilPassParticles.Get();
        bool glowed = false;
        // The bound of 600 frames, ten seconds, makes a run in which no wall is passed end in the
        // assertion below instead of looping forever.
        for (int i = 0; i < 600 && handler->totalStencilsPassed == 0; ++i) {
            scene.RunFrames(1);
            // Looked up after each frame, including the one in which the wall is passed, and
            // remembered once seen, because the pivot only exists for a short while.
            glowed = glowed || GlowRoot(*handler);
        }
        ASSERT_EQ(handler->totalStencilsPassed, 1);
        // This count rises only for perfect passages, so together with the total of 1 it shows
        // that the feedback below comes from a perfect one.
        ASSERT_EQ(handler->obstaclePassedCount, 1) << "a perfect passage";
        EXPECT_EQ(burst->isEmitting(), !glow);
        EXPECT_EQ(glowed, glow);
        EXPECT_EQ(audio->PlayCount("perfectObstacle"), 1);
        Audio::Install<NullAudioDevice>();
    }
}

TEST(PassFeedback, TheWinThrowsConfettiFromBothSidesAndTheHubCanThrowItAgain) {
    GameScene scene;
    scene.Load();
    scene.RunFrames(1);
    Confetties* confetti = scene.hub().confetties.Get();
    ASSERT_NE(confetti, nullptr);
    ASSERT_NE(confetti->confettiLeft, nullptr);
    ASSERT_NE(confetti->confettiRight, nullptr);
    EXPECT_FALSE(confetti->confettiLeft->isEmitting());
    // The event is raised directly, with no level played: the confetti has to be listening to it
    // by now.
    scene.levelManager().OnWin.Raise();
    EXPECT_TRUE(confetti->confettiLeft->isEmitting());
    EXPECT_TRUE(confetti->confettiRight->isEmitting());
    // Both sides are stopped first, so that emission seen after PlayConfetti can only come from
    // that call.
    confetti->confettiLeft->Stop();
    confetti->confettiRight->Stop();
    scene.hub().PlayConfetti();
    EXPECT_TRUE(confetti->confettiLeft->isEmitting());
    EXPECT_TRUE(confetti->confettiRight->isEmitting());
}

TEST(PassFeedback, TheCameraHolderKeepsTheStaticProjectionCameraSwitchedOff) {
    GameScene scene;
    scene.Load();
    scene.RunFrames(1);
    CameraManager* cameras = SingleInstance<CameraManager>::Get();
    ASSERT_NE(cameras, nullptr);
    GameObject* still = cameras->StaticProjectionCamera();
    ASSERT_NE(still, nullptr);
    EXPECT_NE(still->GetComponent<Camera>(), nullptr);
    EXPECT_FALSE(still->activeSelf());
    // As a child of the main camera it moves along with it, even while switched off.
    EXPECT_EQ(still->transform().parent(), &scene.hub().camera.Get()->transform());
}

// A zone off the track and a tagged box that drives through it.
struct Zone {
    // Bare pointers into the scene: the objects are created by the engine and can be destroyed
    // there, after which these must not be used.
    SlowMotion* zone = nullptr;
    GameObject* mover = nullptr;

    explicit Zone(Engine& engine, bool scaleTime) {
        GameObject* z = engine.CreateGameObject("SlowZone");
        z->transform().SetPosition({20, 1, 0});
        auto* box = z->AddComponent<BoxCollider>();
        box->size = {2, 2, 2};
        box->isTrigger = true;
        zone = z->AddComponent<SlowMotion>();
        // The zone reacts to a tag, so this has to match the tag of the mover and of any further
        // body part.
        zone->tag = "Slowed";
        // Chooses what is slowed: the game clock when true, the hub's speed multiplier and the
        // player's slide smoothness when false.
        zone->scaleTime = scaleTime;
        mover = engine.CreateGameObject("Mover");
        mover->SetTag("Slowed");
        mover->transform().SetPosition({20, 1, -10});
        mover->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
        // Kinematic, so the box stays exactly where Enter and Leave put it.
        mover->AddComponent<Rigidbody>()->SetIsKinematic(true);
    }
    // Enter and Leave jump there at once, but the zone notices only at a later physics step, so
    // tests must run frames before they look.
    void Enter() { mover->transform().SetPosition({20, 1, 0}); }
    void Leave() { mover->transform().SetPosition({20, 1, -10}); }
};

TEST(PassFeedback, LeavingASlowMotionZoneRestoresWhatItRememberedWhenItFirstRan) {
    GameScene scene;
    scene.Load();
    scene.RunFrames(1);
    GameManager& hub = scene.hub();
    Player* player = scene.player();
    // Both values must be set before the zone's first frame, since that is when it remembers them.
    hub.speedMultiplier = 1;
    player->slideSmoothness = 1;
    Zone z(scene.engine(), false);
    scene.RunFrames(1);  // the zone first runs and remembers
    EXPECT_EQ(z.zone->initSpeedMultiplierValue, 1.0f);
    EXPECT_EQ(z.zone->initSlideSmoothness, 1.0f);

    z.Enter();
    // Two frames are enough to start the change but not to finish it, which shows that the speed
    // slides down to 0.3 and does not jump.
    scene.RunFrames(2);
    EXPECT_LT(hub.speedMultiplier, 1.0f) << "on its way down";
    EXPECT_GT(hub.speedMultiplier, 0.3f);
    scene.RunFrames(20);
    EXPECT_FLOAT_EQ(hub.speedMultiplier, 0.3f);
    EXPECT_FLOAT_EQ(player->slideSmoothness, SlowMotion::kSlowSlideSmoothness);

    // Something else changes them meanwhile: the way out still goes back to the first values.
    hub.speedMultiplier = 0.8f;
    player->slideSmoothness = 0.6f;
    z.Leave();
    scene.RunFrames(22);
    EXPECT_FLOAT_EQ(hub.speedMultiplier, 1.0f);
    EXPECT_FLOAT_EQ(player->slideSmoothness, 1.0f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "the game clock was left alone";
}

// Every part of the body is a collider of its own: the second part in and the first part out
// change nothing, and a zone that goes with the body inside gives the speed back at once.
TEST(PassFeedback, ASlowMotionZoneFollowsTheWholeBodyAndGivesTheSpeedBackWhenItGoes) {
    GameScene scene;
    scene.Load();
    scene.RunFrames(1);
    GameManager& hub = scene.hub();
    Player* player = scene.player();
    hub.speedMultiplier = 1;
    player->slideSmoothness = 1;
    Zone z(scene.engine(), false);
    GameObject* arm = scene.engine().CreateGameObject("Arm");
    arm->SetTag("Slowed");
    arm->transform().SetPosition({20, 1, -10});
    arm->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    arm->AddComponent<Rigidbody>()->SetIsKinematic(true);
    std::vector<bool> cues;
    // The event is static and the listener refers to the local list, so it has to be removed
    // before the test returns.
    const EventToken cue =
        SlowMotion::OnSlowedChange.Add([&](bool slowed) { cues.push_back(slowed); });
    scene.RunFrames(1);

    z.Enter();
    scene.RunFrames(10);
    arm->transform().SetPosition({20, 1.5f, 0});
    // The arm comes in ten frames after the first part. Had it restarted the way down, that would
    // be only 12 frames old here, less than the 18 that 0.3 s takes, and the speed would still be
    // above 0.3.
    scene.RunFrames(12);
    EXPECT_TRUE(z.zone->Slowing());
    EXPECT_FLOAT_EQ(hub.speedMultiplier, 0.3f) << "the second part in did not start it again";
    z.Leave();
    scene.RunFrames(22);
    EXPECT_TRUE(z.zone->Slowing()) << "a part is still inside";
    EXPECT_FLOAT_EQ(hub.speedMultiplier, 0.3f);
    EXPECT_FLOAT_EQ(player->slideSmoothness, SlowMotion::kSlowSlideSmoothness);
    // One cue for two parts: the zone announces the change for the body as a whole.
    EXPECT_EQ(cues, std::vector<bool>{true});

    // The arm is still inside, so no exit will end the slowing; the zone's own end has to do it.
    // One frame later the values are back in full, without a slide, and the closing cue has been
    // sent.
    scene.engine().Destroy(z.zone->gameObject());
    scene.RunFrames(1);
    EXPECT_EQ(hub.speedMultiplier, 1.0f);
    EXPECT_EQ(player->slideSmoothness, 1.0f);
    EXPECT_EQ(cues, (std::vector<bool>{true, false}));
    scene.RunFrames(22);
    EXPECT_EQ(hub.speedMultiplier, 1.0f) << "no tween left running";
    SlowMotion::OnSlowedChange.Remove(cue);
}

TEST(PassFeedback, ATimeSlowMotionZoneSlowsTheClockAndGivesItBack) {
    GameScene scene;
    scene.Load();
    scene.RunFrames(1);
    // Remembered, not set, because a zone of this kind has to leave the hub's speed alone.
    const float speed = scene.hub().speedMultiplier;
    Zone z(scene.engine(), true);
    scene.RunFrames(1);
    z.Enter();
    scene.RunFrames(25);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.3f);
    EXPECT_EQ(scene.hub().speedMultiplier, speed);
    z.Leave();
    // The 0.3 s take 18 of the 30 frames, which leaves 12 for the exit to be noticed. That takes
    // longer than usual because at a time scale of 0.3 physics steps come about 3.3 times further
    // apart in frames.
    scene.RunFrames(30);  // the way out is seen at the slowed physics steps, then 0.3 s
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace pp
