/*
 * Drives a built player through queued pointer input and checks the slide value that sets its
 * pose. Horizontal travel while the pointer is held is divided by the screen width read in
 * InitPlayer, scaled by slideSmoothness, added to a slide that starts at 0.5 and capped at 1; the
 * result goes to the animators as flipTime. The screen size and the level's mode therefore have to
 * be in place before InitPlayer runs. Other tests cover the level-started flag, the pose kept
 * across a ragdoll, the search for ray origins and cloning.
 */
#include "gameplay/Player.h"

#include <gtest/gtest.h>

#include <cmath>

#include "GameplayFixture.h"
#include "content/PlayerBuilder.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "gameplay/StencilHandler.h"
#include "platform/anim/Animator.h"

namespace pp {
namespace {

// With this width 100 px of travel is worth 0.1 of slide, so expected values can be read straight
// off the pixel positions.
constexpr float kWidth = 1000;

class PlayerTest : public testing::GameplayTest {
  protected:
    // A player ready for `mode` on a 1000 px wide screen.
    Player* MakePlayer(PlayerMode mode = PlayerMode::Simple_flip) {
        // The resize is only queued here; the Frame after it applies it, so that InitPlayer reads
        // 1000 as the width.
        Input::Queue({InputEvent::Kind::Resize, {}, Key::Space, static_cast<int>(kWidth), 1800});
        Frame();
        level = MakeLevel({});
        level->playerMode = mode;
        player = BuildPlayer(engine)->GetComponent<Player>();
        player->InitPlayer();
        Frame();  // the player's first frame
        return player;
    }
    // Each pointer helper ends in one frame, so a Down followed by a Move reaches the player as
    // two separate updates: the first sets the reference point, the second measures from it.
    void Frame() { engine.Frame(1.0f / 60); }
    void Down(float x) {
        Input::PointerDown({x, 900});
        Frame();
    }
    void Move(float x, float y = 900) {
        Input::PointerMove({x, y});
        Frame();
    }
    void Up(float x) {
        Input::PointerUp({x, 900});
        Frame();
    }
    // The player's own slide value. C1FlipTime reads what character 1's animator last received,
    // and the two can differ when the slide is reset without a frame.
    float Slide() const { return player->C1AnimationSlideValue(); }
    float C1FlipTime() const { return player->C1Animator()->GetFloat("flipTime"); }

    Level* level = nullptr;
    Player* player = nullptr;
};

TEST_F(PlayerTest, InitPlayerFindsItsPartsAndPlaysTheLevelsMode) {
    // Created before MakePlayer because InitPlayer looks the handler up.
    GameObject* handlerObject = engine.CreateGameObject("Stencils");
    auto* handler = handlerObject->AddComponent<StencilHandler>();
    MakePlayer(PlayerMode::Cartwheel);

    EXPECT_EQ(player->HitRaysLayerMask(), 1u << kStencilLayer);
    EXPECT_EQ(player->DeviceWidth(), kWidth);
    EXPECT_EQ(Slide(), 0.5f);
    EXPECT_EQ(C1FlipTime(), 0.5f);
    EXPECT_EQ(player->GetStencilHandler(), handler);
    EXPECT_EQ(player->playerMode, PlayerMode::Cartwheel);
    EXPECT_FALSE(player->doubleActors);
    EXPECT_EQ(player->C1Animator()->currentState(), "Cartwheel");
    EXPECT_FALSE(player->transform().GetChild(1)->gameObject()->activeSelf());

    // Ray origins come from character 1 only.
    ASSERT_FALSE(player->c1Andc2RayGenPoints.empty());
    for (Transform* t : player->c1Andc2RayGenPoints) {
        EXPECT_TRUE(t->IsChildOf(player->transform().GetChild(0)));
        EXPECT_NE(t->gameObject()->name().find("RayGenPoint"), std::string::npos);
    }
    EXPECT_FALSE(player->BoneTransforms().empty());
}

TEST_F(PlayerTest, TwoCharacterModeShowsCharacterTwoAndDrivesBoth) {
    MakePlayer(PlayerMode::Double_hand_stand);
    ASSERT_NE(player->C2Animator(), nullptr);
    EXPECT_TRUE(player->doubleActors);
    EXPECT_TRUE(player->transform().GetChild(1)->gameObject()->activeSelf());
    EXPECT_EQ(player->C1Animator()->currentState(), "DemiFlipHandStand");
    EXPECT_EQ(player->C2Animator()->currentState(), "DemiFlipHandStand");

    player->isLevelStarted = true;
    Down(100);
    // 200 px of 1000 gives 0.5 + 0.2 = 0.7.
    Move(300);
    EXPECT_NEAR(Slide(), 0.7f, 1e-5f);
    EXPECT_EQ(player->C2Animator()->GetFloat("flipTime"), Slide());
    EXPECT_EQ(C1FlipTime(), Slide());

    // Back to a one-character mode: character 2 hides again.
    player->SetPlayerMode(PlayerMode::Kick);
    EXPECT_FALSE(player->transform().GetChild(1)->gameObject()->activeSelf());
    EXPECT_EQ(player->C1Animator()->currentState(), "Kick");
}

TEST_F(PlayerTest, AFullScreenWidthToTheRightStopsAtOne) {
    MakePlayer();
    player->isLevelStarted = true;
    Down(100);
    Move(550);
    EXPECT_NEAR(Slide(), 0.95f, 1e-5f);
    // Another full width would take 0.95 to 1.95, so the value is capped at 1.
    Move(550 + kWidth);
    EXPECT_EQ(Slide(), 1.0f);
    EXPECT_EQ(C1FlipTime(), 1.0f);
    Move(900 + kWidth);  // further right: nothing left to gain
    EXPECT_EQ(Slide(), 1.0f);
    // The overshoot is not stored. Counted from the press at 100, the 1700 px of travel would give
    // 2.2 and stay capped; instead 100 px to the left takes 1.0 down to 0.9.
    Move(800 + kWidth);  // the first move back left counts at once
    EXPECT_NEAR(Slide(), 0.9f, 1e-5f);
    Move(800 + kWidth, 100);  // vertical travel is ignored
    EXPECT_NEAR(Slide(), 0.9f, 1e-5f);
}

TEST_F(PlayerTest, TouchingDownAndLiftingWithoutMovingChangesNothing) {
    MakePlayer();
    player->isLevelStarted = true;
    Move(50);   // hover far away: not held, nothing happens
    Down(800);  // the press itself never moves the pose, wherever it lands
    EXPECT_EQ(Slide(), 0.5f);
    Frame();  // held still
    Up(800);
    EXPECT_EQ(Slide(), 0.5f);
    EXPECT_EQ(C1FlipTime(), 0.5f);

    // Releasing keeps the pose.
    Down(800);
    Move(900);
    // The release frame adds no travel: the move from 800 to 900 gave 0.6, and the 50 px up to the
    // lift at 950 would have made it 0.65.
    Up(950);
    EXPECT_NEAR(Slide(), 0.6f, 1e-5f);
    Move(20);
    EXPECT_NEAR(Slide(), 0.6f, 1e-5f);
}

TEST_F(PlayerTest, BeforeTheStartMovesDoNothingAndTheFirstHeldFrameMeasuresFromTheLatestPointer) {
    MakePlayer();
    Down(100);
    Move(900);
    EXPECT_EQ(Slide(), 0.5f);
    EXPECT_EQ(C1FlipTime(), 0.5f);

    player->OnIsLevelStartedChange(true);  // finger still down at 900
    // The reference point kept following the finger before the start. From 900 this is 50 px, so
    // 0.55; from the press at 100 it would be 850 px and end at the cap.
    Move(950);
    EXPECT_NEAR(Slide(), 0.55f, 1e-5f);
}

TEST_F(PlayerTest, SlideSmoothnessScalesTheTravel) {
    MakePlayer();
    player->slideSmoothness = 0.25f;
    player->isLevelStarted = true;
    Down(0);
    // A full width scaled by 0.25 adds 0.25 to the starting 0.5.
    Move(kWidth);
    EXPECT_NEAR(Slide(), 0.75f, 1e-5f);
    // Puts the slide back to the middle, 0.5. No frame runs before the checks, so flipTime still
    // holds the value from the last move.
    player->SetRandomPosition();
    EXPECT_EQ(Slide(), 0.5f);
    EXPECT_NEAR(C1FlipTime(), 0.75f, 1e-5f);  // the animators are left alone
}

TEST_F(PlayerTest, TravelIsMeasuredAgainstTheWidthReadAtInit) {
    MakePlayer();
    Input::Queue({InputEvent::Kind::Resize, {}, Key::Space, 500, 900});
    Frame();
    ASSERT_EQ(Input::screenWidth(), 500);
    player->isLevelStarted = true;
    Down(100);
    // 100 px against 1000 gives 0.6; against the current 500 it would be 0.7.
    Move(200);  // a tenth of the width known at init, a fifth of the current one
    EXPECT_NEAR(Slide(), 0.6f, 1e-5f);
}

TEST_F(PlayerTest, AScreenWithoutWidthLeavesTheSlideAlone) {
    // MakePlayer is bypassed because it would set a 1000 px width. With zero stored, dividing the
    // travel would give infinity, or NaN for a finger that has not moved, and either could reach
    // the animator.
    Input::Queue({InputEvent::Kind::Resize, {}, Key::Space, 0, 0});
    Frame();
    level = MakeLevel({});
    player = BuildPlayer(engine)->GetComponent<Player>();
    player->InitPlayer();
    player->isLevelStarted = true;
    Down(0);
    Move(300);
    EXPECT_EQ(Slide(), 0.5f);
    EXPECT_FALSE(std::isnan(C1FlipTime()));
}

TEST_F(PlayerTest, FollowsTheLevelStartedFlagOfTheLevelManager) {
    GameObject* hub = engine.CreateGameObject("Hub");
    // Kept inactive while the components are added, so that managers.levels is already set when
    // the hub becomes active.
    hub->SetActive(false);
    auto* lm = hub->AddComponent<LevelManager>();
    auto* gm = hub->AddComponent<GameManager>();
    gm->managers.levels = lm;
    hub->SetActive(true);
    MakePlayer();
    // The flag is checked without a frame in between, so the change has to reach the player during
    // this call.
    lm->SetIsLevelStarted(true);
    EXPECT_TRUE(player->isLevelStarted);
    lm->SetIsLevelStarted(false);
    EXPECT_FALSE(player->isLevelStarted);
}

TEST_F(PlayerTest, StandingUpRestoresThePoseOfTheFall) {
    MakePlayer();
    const auto& bones = player->BoneTransforms();
    ASSERT_GE(bones.size(), 3u);
    Transform* arm = bones[2];
    const Vec3 hitPose{0.3f, 0.1f, 0};
    arm->SetLocalPosition(hitPose);
    const Quat hitRotation = arm->localRotation();  // as the pose clip left it

    player->SetRagdoll(true);
    EXPECT_FALSE(player->C1Animator()->enabled());
    // Stands in for physics by moving the bone far from its pose. No frame runs before
    // SetRagdoll(false), so neither the animator nor the simulation can be what restores it.
    arm->SetLocalPositionAndRotation({5, 5, 5}, Quat::Euler(40, 0, 0));  // tumbling
    player->SetRagdoll(false);
    EXPECT_TRUE(player->C1Animator()->enabled());
    EXPECT_EQ(arm->localPosition(), hitPose);
    EXPECT_EQ(arm->localRotation(), hitRotation);
}

TEST_F(PlayerTest, RayOriginsIncludeTheParentInHierarchyOrder) {
    // The tree covers the cases of the search: a match at the start or the end of a name, a match
    // below the non-matching Arm, an inactive object and a leaf that does not match.
    GameObject* root = engine.CreateGameObject("RayGenPoint_Root");
    GameObject* a = engine.CreateGameObject("Arm", &root->transform());
    GameObject* a1 = engine.CreateGameObject("RayGenPoint_Hand", &a->transform());
    GameObject* b = engine.CreateGameObject("LegRayGenPoint", &root->transform());
    GameObject* hidden = engine.CreateGameObject("RayGenPoint_Hidden", &b->transform());
    hidden->SetActive(false);
    engine.CreateGameObject("Head", &root->transform());
    // The order is depth first, parent before children: the hand under the first branch comes
    // before the leg. Going level by level would put the leg first.
    EXPECT_EQ(Player::FindRayCastInChildren(&root->transform()),
              (std::vector<Transform*>{&root->transform(), &a1->transform(), &b->transform(),
                                       &hidden->transform()}));
    EXPECT_TRUE(Player::FindRayCastInChildren(nullptr).empty());
}

TEST_F(PlayerTest, AClonedPlayerPointsAtItsOwnBones) {
    GameObject* original = BuildPlayer(engine);
    // boneRoots holds pointers into the hierarchy, so the copy's entries must be redirected to its
    // own transforms; left as they were, a fall of the clone would act on the original's bones.
    GameObject* copy = engine.Instantiate(*original);
    auto* p = copy->GetComponent<Player>();
    ASSERT_EQ(p->boneRoots.size(), 2u);
    for (Transform* bone : p->boneRoots) {
        ASSERT_NE(bone, nullptr);
        EXPECT_TRUE(bone->IsChildOf(&copy->transform()));
    }
}

}  // namespace
}  // namespace pp
