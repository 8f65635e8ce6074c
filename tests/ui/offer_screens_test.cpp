/*
 * Plays levels of the game's scene to their end and checks the offers made there: a multiplied gem
 * claim after a win, a revive after a loss, and the chest's video on the win screen. The tests act
 * through taps at canvas positions and read back the screen state, the wallet, the saved prefs and
 * the requests recorded by the scripted SDK. That SDK answers a video within the tap, unless it is
 * set to deferred; then the answer waits for Pump(). A video's readiness and outcome have to be
 * scripted before the step that reads them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameManager.h"
#include "game/Level.h"
#include "game/LevelManager.h"
#include "gameplay/HoleWalls.h"
#include "gameplay/Player.h"
#include "gameplay/StencilHandler.h"
#include "obstacles/GemsManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Engine.h"
#include "platform/sdk/ScriptedSdkBackend.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFonts.h"
#include "rewards/Chest.h"
#include "scoring/StatisticsManager.h"
#include "services/SoundManager.h"
#include "support/GameSceneFixture.h"
#include "ui/LevelCompletedStarsScreen.h"
#include "ui/MultiplierBar.h"
#include "ui/MultiplierScreen.h"
#include "ui/ReviveBar.h"
#include "ui/ReviveScreen.h"
#include "ui/ScreenDoubles.h"
#include "ui/ScreenManager.h"

namespace pp::testing {
namespace {

// The reference canvas fills the default 1080 × 1920 input screen, so canvas units are pixels.
constexpr Vec2 kPrimaryButton{540, 1260};
constexpr Vec2 kNoThanksButton{540, 1520};

using Progression = ScriptedSdkBackend::Progression;

// Looks at the clip a source holds, not at whether it is still sounding, and includes sources on
// inactive objects. A null clip gives false; otherwise it would match a source that has no clip.
bool Played(GameScene& scene, const AudioClipRef& clip) {
    for (AudioSource* s : scene.engine().FindObjectsOfType<AudioSource>(true))
        if (clip && s->clip == clip) return true;
    return false;
}

// The bar's travel is cut into 7 equal zones, and the multiplier depends on how far a zone is from
// the nearer end. For t = 0.4, 0.4 × 7 = 2.8 lies in the third zone, which gives 4; t = 0.7 gives
// 4.9, the fifth zone, its mirror image, and 4 again. The middle zone takes the best value passed
// in.
TEST(MultiplierZones, FromTheEndsInwardTwoThreeFourAndTheBestInTheMiddle) {
    struct Case {
        float t;
        int multiplier;
    };
    for (const Case c : {Case{0.1f, 2}, Case{0.2f, 3}, Case{0.5f, 5}, Case{0.9f, 2},
                         // On the border the strict test fails: the zone further in.
                         Case{1.0f / 7.0f, 3}, Case{0.0f, 2}, Case{1.0f, 2}, Case{0.4f, 4},
                         Case{0.7f, 4}, Case{0.8f, 3}}) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(MultiplierBar::MultiplierAt(c.t, 7, 5), c.multiplier);
    }
    EXPECT_EQ(MultiplierBar::MultiplierAt(0.5f, 7, 10), 10);  // a bonus level's bar
}

// A won level of the game's scene with gems and a rewarded video ready: the multiplier screen.
class MultiplierOffer : public GameSceneFixture {
  protected:
    // The prefs are written before the scene loads, so it starts with 100 gems at level 3. The
    // video has to be ready and the gems collected before EndLevel, which picks the screen to
    // show. The wallet then stands at 107, the base of the sums in the tests below.
    void SetUp() override {
        Prefs::SetInt("KEY_TOTAL_GEMS", 100);
        Prefs::SetInt("KEY_CURRENT_LEVEL", 3);
        scene.LoadAndStart();
        scene.sdk().SetRewardedVideoReady(true);
        gems().IncreaseGems(7, false);              // collected during the run
        scene.level()->currentBonusMultiplier = 4;  // three gates passed: x3
        scene.hub().EndLevel(true);
        scene.RunFrames(1);  // the bar's first run starts the sweep
        // A fatal failure here keeps the test's body from running, so no test taps on a wrong
        // screen.
        ASSERT_EQ(State(), ScreenFlowState::Multiplier);
    }
    GemsManager& gems() { return *scene.hub().GemsManager(); }
    MultiplierBar& bar() { return *scene.hub().multiplierBar.Get(); }
    ScreenFlowState State() { return scene.hub().ScreenManager()->CurrentState(); }
    // The cursor held at `t` of its travel.
    void HoldCursorAt(float t) {
        // The sweep has to stop first, or the frame below would carry the cursor on. The position
        // is linear in t: with ends at -450 and 450, t = 0.1 puts it at -450 + 0.1 × 900 = -360.
        bar().StopCursor();
        Vec3 p = bar().cursor->localPosition();
        p.x = bar().minX() + t * (bar().maxX() - bar().minX());
        bar().cursor->SetLocalPosition(p);
        // One frame lets the bar read the new position and update its label.
        scene.RunFrames(1);
    }
    std::string Label() { return bar().buttonText->text(); }
};

TEST_F(MultiplierOffer, TheCursorSweepsSmoothlyFromEndToEndAndTheLabelFollowsItsZone) {
    EXPECT_TRUE(bar().IsSweeping());
    EXPECT_FLOAT_EQ(bar().minX(), -450.0f);  // 910 wide, 5 kept free at each end
    EXPECT_FLOAT_EQ(bar().maxX(), 450.0f);
    std::vector<float> ts;
    for (int i = 0; i < 90; ++i) {  // one sweep of 1.5 s
        scene.RunFrames(1);
        ts.push_back(bar().CursorT());
    }
    // The last two samples are left out, because SetUp has already spent a frame of the sweep and
    // the turn at the end may fall among them. An even sweep would move 1/90, about 0.011, a
    // frame; the bound of 0.04 leaves room for easing but not for a jump.
    for (size_t i = 1; i < 88; ++i) {
        EXPECT_GT(ts[i], ts[i - 1]) << i;  // never a jump back
        EXPECT_LT(ts[i] - ts[i - 1], 0.04f) << i;
    }
    scene.RunFrames(45);  // back to the middle, give or take the frame the sweep started in
    EXPECT_NEAR(bar().CursorT(), 0.5f, 0.03f);

    struct Case {
        float t;
        const char* label;  // 7 gems × gates 3 × the zone
    };
    // The zones hit are worth 2, 3, 5 and 2, so the 21 gems read 42, 63, 105 and 42 again.
    for (const Case c : {Case{0.1f, "42"}, Case{0.2f, "63"}, Case{0.5f, "105"}, Case{0.9f, "42"}}) {
        HoldCursorAt(c.t);
        EXPECT_EQ(Label(), c.label) << c.t;
    }
}

TEST_F(MultiplierOffer, AWatchedClaimPaysTheZoneOnTopOfTheGemsAndStoresTheTotal) {
    HoldCursorAt(0.1f);  // x2
    int gained = 0;
    // Added after SetUp's own gain, so the count holds just what the claim raises.
    gems().OnGemsGained.Add([&] { ++gained; });
    scene.Tap(kPrimaryButton);
    EXPECT_TRUE(Played(scene, SoundManager::GameSoundData().buttonClicked));
    ASSERT_EQ(scene.sdk().rewardedVideos.size(), 1u);
    EXPECT_EQ(scene.sdk().rewardedVideos[0].tag, "RVMultiplier");
    EXPECT_TRUE(scene.sdk().rewardedVideos[0].watched);
    // 7 during the run, 7 × 3 × 2 at the claim.
    EXPECT_EQ(gems().TotalGems(), 149);
    EXPECT_EQ(Prefs::GetInt("KEY_TOTAL_GEMS"), 149);
    EXPECT_EQ(gained, 1);
    // The level's count takes in the claim as well: 7 + 42 = 49, which is also what the wallet
    // gained over its first 100.
    EXPECT_EQ(gems().CurrentLevelGemsObtained(), 49);
    EXPECT_TRUE(Played(scene, SoundManager::GameSoundData().onWinGems));
    EXPECT_EQ(scene.levelManager().multiplier, 2);
    EXPECT_TRUE(scene.levelManager().shownMultiplier);
    EXPECT_FALSE(scene.levelManager().showMultiplier);
    EXPECT_FALSE(bar().IsSweeping());
    EXPECT_EQ(State(), ScreenFlowState::Win);
}

TEST_F(MultiplierOffer, TheClaimPaysTheZoneOfThePressWhileTheVideoPlaysAndOnlyOnce) {
    // The video's answer is now held back until Pump(), which opens a gap between the press and
    // the payment.
    scene.sdk().SetDeferred(true);
    scene.RunFrames(20);
    scene.Tap(kPrimaryButton);
    EXPECT_FALSE(bar().IsSweeping());
    // Position and zone are read after the tap, once the cursor has stopped; they are what the
    // payment is compared with.
    const float pressedAt = bar().CursorT();
    const int zone = bar().multiplier();
    scene.Tap(kPrimaryButton);  // impatient: the video is still out
    scene.Tap(kNoThanksButton);
    // Two seconds, longer than one sweep of 1.5 s, so a cursor that was still running would show
    // up in the position check.
    scene.RunFrames(120);
    EXPECT_EQ(State(), ScreenFlowState::Multiplier);
    EXPECT_FLOAT_EQ(bar().CursorT(), pressedAt);
    EXPECT_EQ(scene.sdk().rewardedVideos.size(), 1u);
    EXPECT_EQ(gems().TotalGems(), 107);
    // One answer delivered: the second tap and the no-thanks tap left no request of their own. The
    // wallet goes from 107 to 107 + 21 × zone at this point and not earlier.
    EXPECT_EQ(scene.sdk().Pump(), 1);
    EXPECT_EQ(scene.levelManager().multiplier, zone);
    EXPECT_EQ(gems().TotalGems(), 107 + 7 * 3 * zone);
    EXPECT_EQ(State(), ScreenFlowState::Win);
}

TEST_F(MultiplierOffer, AVideoThatEndsAfterTheSceneReloadedPaysNothingAndBreaksNothing) {
    scene.sdk().SetDeferred(true);
    scene.Tap(kPrimaryButton);
    // Reloads the scene while the answer is still out, so the screen that asked for the video is
    // gone when it arrives.
    scene.levelManager().RestartLevel();
    scene.RunFrames(2);
    ASSERT_EQ(State(), ScreenFlowState::Start);
    // The answer is still delivered, but it must not pay or move the new scene off its start
    // screen. The 107 are the first 100 and the 7 of the run, without any claim.
    EXPECT_EQ(scene.sdk().Pump(), 1);
    EXPECT_EQ(gems().TotalGems(), 107);
    EXPECT_EQ(State(), ScreenFlowState::Start);
}

TEST_F(MultiplierOffer, NoThanksStopsTheCursorAndShowsTheWinScreenWithNothingAdded) {
    scene.Tap(kNoThanksButton);
    EXPECT_TRUE(Played(scene, SoundManager::GameSoundData().buttonClicked));
    EXPECT_FALSE(bar().IsSweeping());
    EXPECT_TRUE(scene.sdk().rewardedVideos.empty());
    EXPECT_EQ(gems().TotalGems(), 107);
    // The win sound belongs to the payment, so it stays out when nothing is added.
    EXPECT_FALSE(Played(scene, SoundManager::GameSoundData().onWinGems));
    EXPECT_EQ(scene.levelManager().multiplier, 1);
    EXPECT_TRUE(scene.levelManager().shownMultiplier);
    EXPECT_FALSE(scene.levelManager().showMultiplier);
    EXPECT_EQ(State(), ScreenFlowState::Win);
}

TEST_F(MultiplierOffer, ABonusLevelsBestZoneReadsAndPaysTen) {
    // Raises the middle zone from 5 to 10; the label of that zone is child 3, the fourth of the
    // seven. The claim is then worth 7 × 3 × 10 = 210.
    scene.hub().SetMultiplierMaxValue(10);
    EXPECT_EQ(bar().textParent->GetChild(3)->gameObject()->GetComponent<Text>()->text(), "10x");
    HoldCursorAt(0.5f);
    EXPECT_EQ(Label(), "210");
    scene.Tap(kPrimaryButton);
    EXPECT_EQ(gems().TotalGems(), 107 + 210);
}

// A level of the game's scene whose walls nobody fits through, with a revive offered at the
// first failure (the count of walls behind is the level flow's own rule, tested there).
class ReviveOffer : public ::testing::Test {
  protected:
    GameScene scene{[](GameManager& gm) {
        HoleWallLevel{nullptr}(gm);  // solid walls
        gm.amountOfStencilsForRevive = 0;
    }};
    void SetUp() override {
        Prefs::SetInt("KEY_CURRENT_LEVEL", 1);
        scene.Load();
        scene.RunFrames(1);
        // Set before the run starts, because the loss that makes the offer comes while RunUntil is
        // stepping the frames.
        scene.sdk().SetRewardedVideoReady(true);
        scene.Tap();
        ASSERT_TRUE(RunUntil(scene, [&] { return scene.events().Count("OnLose") > 0; }));
        ASSERT_EQ(State(), ScreenFlowState::Revive);
    }
    ScreenFlowState State() { return scene.hub().ScreenManager()->CurrentState(); }
    float FrontWallZ() { return scene.stencilHandler()->FrontStencil()->transform().position().z; }
    ReviveScreen& screen() {
        return *static_cast<ReviveScreen*>(scene.hub().ScreenManager()->reviveScreen);
    }
    Image& countdown() { return *screen().reviveBar->fill; }
    int Revives() {
        return scene.hub().StatisticsManager()->get(GameStatType::NUMBER_OF_REVIVES)->value;
    }
};

TEST_F(ReviveOffer, AWatchedReviveStandsUpAndTheFailedWallComesAgain18Back) {
    StencilHandler* handler = scene.stencilHandler();
    Player* player = scene.player();
    // The object itself is kept, so the checks below can tell the same wall put back from another
    // wall at a similar distance.
    GameObject* failed = handler->FrontStencil();
    const float failedAt = FrontWallZ();
    const int passedBefore = handler->totalStencilsPassed;
    EXPECT_FALSE(player->C1Animator()->enabled()) << "the character fell";
    EXPECT_FALSE(scene.levelManager().IsLevelStarted());
    scene.RunFrames(1);

    scene.Tap(kPrimaryButton);
    ASSERT_EQ(scene.sdk().rewardedVideos.size(), 1u);
    EXPECT_EQ(scene.sdk().rewardedVideos[0].tag, "RVRevive");
    EXPECT_TRUE(Played(scene, SoundManager::GameSoundData().buttonClicked));
    EXPECT_TRUE(Played(scene, SoundManager::GameSoundData().onRevive));
    EXPECT_EQ(Revives(), 1);
    EXPECT_EQ(Prefs::GetInt("NUMBER_OF_REVIVES"), 1);
    EXPECT_TRUE(scene.levelManager().shownRevive);
    EXPECT_FALSE(scene.levelManager().showRevive);
    EXPECT_EQ(State(), ScreenFlowState::Running);
    EXPECT_TRUE(scene.levelManager().IsLevelStarted());
    EXPECT_EQ(scene.events().Count("OnLevelStarted"), 1) << "the same run goes on";
    EXPECT_TRUE(player->C1Animator()->enabled());
    ASSERT_EQ(player->reviveParticles.size(), 1u);
    EXPECT_TRUE(player->reviveParticles[0]->isPlaying());
    EXPECT_EQ(handler->FrontStencil(), failed);
    EXPECT_NEAR(FrontWallZ(), failedAt + 18, 0.15f);  // the row moved on for a frame
    // The revive takes one off the count, as the wall in front is about to be judged a second
    // time.
    EXPECT_EQ(handler->totalStencilsPassed, passedBefore - 1);

    // The same wall, judged again, fails again: no second revive, whatever the video.
    ASSERT_TRUE(RunUntil(scene, [&] { return scene.events().Count("OnLose") > 1; }));
    EXPECT_EQ(handler->FrontStencil(), failed);
    // The video is still ready, yet the second fall skips the offer: shownRevive was set by the
    // first one.
    EXPECT_EQ(State(), ScreenFlowState::Lose);
    EXPECT_EQ(scene.sdk().rewardedVideos.size(), 1u);
    EXPECT_EQ(Revives(), 1);
    // A revive reports nothing of its own: one start, and the run's two ends.
    EXPECT_EQ(scene.sdk().progressions, (std::vector<Progression>{{ProgressionStatus::Start, "1"},
                                                                  {ProgressionStatus::Fail, "1"},
                                                                  {ProgressionStatus::Fail, "1"}}));
    EXPECT_EQ(scene.sdk().gamesStarted.size(), 1u);
}

TEST_F(ReviveOffer, TheButtonPulsesAndTheCountdownEndsInTheLoseScreenAfterThreeSeconds) {
    Transform& button = *screen().reviveButton;
    float largest = 0;
    // The button grows for 36 frames and shrinks for the next 36, so a whole pulse takes 1.2 s.
    for (int i = 0; i < 36; ++i) {  // 0.6 s: all the way up
        scene.RunFrames(1);
        largest = std::max(largest, button.localScale().x);
    }
    EXPECT_NEAR(largest, 1.2f, 0.01f);
    scene.RunFrames(36);
    EXPECT_NEAR(button.localScale().x, 1.0f, 0.02f);  // and back
    // Starts from the 72 frames the pulse check has used, so the total covers the whole time since
    // the offer opened. The limit of 400 ends the loop if the screen never changes.
    int frames = 72;
    while (State() == ScreenFlowState::Revive && frames < 400) {
        scene.RunFrames(1);
        ++frames;
        // The fill is checked just while the offer is open, since the countdown may reach zero in
        // the frame that closes it.
        if (State() == ScreenFlowState::Revive) {
            EXPECT_GT(countdown().fillAmount, 0.0f);
        }
    }
    EXPECT_EQ(frames, 180);  // 3 s of 1/60 s frames
    EXPECT_EQ(State(), ScreenFlowState::Lose);
    EXPECT_FALSE(scene.levelManager().shownRevive);
    EXPECT_EQ(Revives(), 0);
}

TEST_F(ReviveOffer, TheCountdownHoldsWhileTheVideoPlays) {
    scene.sdk().SetDeferred(true);
    // Uses up one second of the three, so the countdown is held partway.
    scene.RunFrames(60);
    scene.Tap(kPrimaryButton);
    scene.Tap(kPrimaryButton);
    scene.Tap(kNoThanksButton);  // the video decides
    const float held = countdown().fillAmount;
    // Five seconds, well past the two that were left: a countdown still running would have ended
    // in the lose screen.
    scene.RunFrames(300);
    EXPECT_EQ(State(), ScreenFlowState::Revive);
    EXPECT_FLOAT_EQ(countdown().fillAmount, held);
    EXPECT_EQ(scene.sdk().rewardedVideos.size(), 1u);
    EXPECT_EQ(scene.sdk().Pump(), 1);
    EXPECT_EQ(State(), ScreenFlowState::Running);
    scene.RunFrames(200);  // the countdown's end would be long past: no lose screen
    EXPECT_NE(State(), ScreenFlowState::Revive);
    // The walls are solid, so the revived character may fall again within these 200 frames. The
    // comparison adds 0 or 1: the count is 2 if the run has ended on the lose screen, else still
    // 1. A loss caused by the old countdown would break the match.
    EXPECT_EQ(scene.events().Count("OnLose"), 1 + (State() == ScreenFlowState::Lose));
}

TEST_F(ReviveOffer, NoThanksGoesToTheLoseScreenAtOnce) {
    // Half of the 3 s countdown, so the offer is still open for the tap.
    scene.RunFrames(90);  // the tumble is over
    scene.Tap(kNoThanksButton);
    EXPECT_TRUE(Played(scene, SoundManager::GameSoundData().buttonClicked));
    EXPECT_EQ(State(), ScreenFlowState::Lose);
    EXPECT_TRUE(scene.sdk().rewardedVideos.empty());
    // Its panel pops in without waiting for a tumble the player has already seen.
    scene.RunFrames(22);
    EXPECT_FLOAT_EQ(
        scene.engine().Find("Canvas")->transform().Find("LoseScreen/Panel")->localScale().x, 1.0f);
}

// A video that is not watched to the end (skipped, failed, or gone since the level ended)
// reports false: each offer falls back, and nothing is paid or granted.
struct SkipCase {
    const char* name;
    bool readyAtPress;  // false: the video was gone by the press
};
// Runs both offers with both ways of missing the reward: a video shown but not finished, and one
// no longer available at the press.
class SkippedVideo : public ::testing::TestWithParam<SkipCase> {};

TEST_P(SkippedVideo, TheMultiplierFallsBackToOneAndTheWinScreen) {
    GameScene scene;
    Prefs::SetInt("KEY_TOTAL_GEMS", 100);
    Prefs::SetInt("KEY_CURRENT_LEVEL", 3);
    scene.LoadAndStart();
    // The video has to be ready here, or the offer would not open; the case's own value is set
    // later, just before the press.
    scene.sdk().SetRewardedVideoReady(true);
    scene.sdk().SetRewardedVideoOutcome(false);
    scene.hub().GemsManager()->IncreaseGems(7, false);
    scene.level()->currentBonusMultiplier = 4;
    scene.hub().EndLevel(true);
    scene.RunFrames(1);
    scene.levelManager().multiplier = 4;  // whatever it was, a skipped claim leaves 1
    scene.sdk().SetRewardedVideoReady(GetParam().readyAtPress);
    scene.Tap(kPrimaryButton);
    ASSERT_EQ(scene.sdk().rewardedVideos.size(), 1u);
    EXPECT_FALSE(scene.sdk().rewardedVideos[0].watched);
    // The request is recorded in both cases, and this flag tells them apart: true for the video
    // that was skipped, false for the one that was gone.
    EXPECT_EQ(scene.sdk().rewardedVideos[0].shown, GetParam().readyAtPress);
    EXPECT_EQ(scene.levelManager().multiplier, 1);
    EXPECT_EQ(scene.hub().GemsManager()->TotalGems(), 107);
    EXPECT_EQ(Prefs::GetInt("KEY_TOTAL_GEMS"), 107);
    EXPECT_TRUE(scene.levelManager().shownMultiplier);
    EXPECT_EQ(scene.hub().ScreenManager()->CurrentState(), ScreenFlowState::Win);
}

TEST_P(SkippedVideo, TheReviveFallsBackToTheLoseScreenWithTheCharacterDown) {
    GameScene scene{[](GameManager& gm) {
        HoleWallLevel{nullptr}(gm);
        gm.amountOfStencilsForRevive = 0;
    }};
    Prefs::SetInt("KEY_CURRENT_LEVEL", 1);
    scene.Load();
    scene.RunFrames(1);
    scene.sdk().SetRewardedVideoReady(true);
    scene.sdk().SetRewardedVideoOutcome(false);
    scene.Tap();
    ASSERT_TRUE(RunUntil(scene, [&] { return scene.events().Count("OnLose") > 0; }));
    // Read before the press, so the check at the end can show that the wall was not moved back as
    // it is after a watched video.
    const float failedAt = scene.stencilHandler()->FrontStencil()->transform().position().z;
    scene.sdk().SetRewardedVideoReady(GetParam().readyAtPress);
    scene.Tap(kPrimaryButton);
    ASSERT_EQ(scene.sdk().rewardedVideos.size(), 1u);
    EXPECT_FALSE(scene.sdk().rewardedVideos[0].watched);
    EXPECT_EQ(scene.hub().ScreenManager()->CurrentState(), ScreenFlowState::Lose);
    // Unlike shownMultiplier, which is set even by a skipped claim, this flag stays false when the
    // revive is not granted.
    EXPECT_FALSE(scene.levelManager().shownRevive);
    EXPECT_FALSE(scene.levelManager().IsLevelStarted());
    EXPECT_FALSE(scene.player()->C1Animator()->enabled());
    EXPECT_FLOAT_EQ(scene.stencilHandler()->FrontStencil()->transform().position().z, failedAt);
    EXPECT_EQ(scene.hub().StatisticsManager()->get(GameStatType::NUMBER_OF_REVIVES)->value, 0);
    EXPECT_FALSE(Played(scene, SoundManager::GameSoundData().onRevive));
    EXPECT_FALSE(scene.player()->reviveParticles[0]->isPlaying());
}

// The third argument names the instances by their case, giving endings such as /Skipped and /Gone.
// GoogleTest needs these names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Videos, SkippedVideo,
                         ::testing::Values(SkipCase{"Skipped", true}, SkipCase{"Gone", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OfferScreens, TheWinScreenGrowsItsNextButtonInAndTheChestVideoBringsItBack) {
    GameScene scene;
    Prefs::SetInt("KEY_CURRENT_LEVEL", 2);
    scene.LoadAndStart();
    scene.hub().EndLevel(true);  // no gems: the win screen at once
    // The cast gives null for a screen of another type, so the assert below also checks which win
    // screen the scene uses.
    auto* win = dynamic_cast<LevelCompletedStarsScreen*>(scene.hub().ScreenManager()->winScreen);
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->m_Animator->currentState(), "ShowLevelCompletedStars");
    Transform& next = win->m_NextButton->transform();
    EXPECT_EQ(next.localScale().x, 0.0f);
    EXPECT_FALSE(win->m_RvButton->gameObject()->activeSelf());
    EXPECT_FALSE(win->m_NoThanksButton->gameObject()->activeSelf());
    // Next waits, shrunk and not pressable, while the chest's panel shows (0.35 s) and takes
    // the level's point; then it grows in over 0.25 s.
    Chest& chest = *win->m_Chest;
    // 20 frames are 0.33 s, just short of the panel's 0.35 s; the 2 frames after these checks
    // bring it to 0.37 s, past the change.
    scene.RunFrames(20);
    EXPECT_TRUE(chest.chestAnimator->IsInState(Chest::kShowState));
    EXPECT_EQ(next.localScale().x, 0.0f);
    EXPECT_FALSE(win->m_NextButton->interactable);
    EXPECT_FALSE(Prefs::HasKey("EndChestXp"));
    scene.RunFrames(2);
    EXPECT_TRUE(chest.chestAnimator->IsInState(Chest::kShownState));
    EXPECT_EQ(Prefs::GetFloat("EndChestXp", -1), 1.0f);
    // About 0.12 s into the 0.25 s growth, so the scale should be near the middle; the wide bounds
    // allow for easing and for the frame it began in.
    scene.RunFrames(7);
    EXPECT_GT(next.localScale().x, 0.2f);
    EXPECT_LT(next.localScale().x, 0.8f);
    scene.RunFrames(9);  // 0.25 s
    EXPECT_FLOAT_EQ(next.localScale().x, 1.0f);
    EXPECT_TRUE(win->m_NextButton->interactable);

    // A chest that offers its video: the video button and no-thanks in Next's place.
    for (bool watched : {true, false}) {
        SCOPED_TRACE(watched);
        // Each pass opens the offer anew. Whether the video is watched or not, Next has to come
        // back and the video button has to go.
        win->RewardChest(true);
        EXPECT_FALSE(next.gameObject()->activeSelf());
        EXPECT_TRUE(win->m_RvButton->gameObject()->activeSelf());
        EXPECT_TRUE(win->m_RvButton->interactable);
        EXPECT_TRUE(win->m_NoThanksButton->gameObject()->activeSelf());
        scene.sdk().SetRewardedVideoReady(true);
        scene.sdk().SetRewardedVideoOutcome(watched);
        scene.Tap({540, 1380});
        EXPECT_EQ(scene.sdk().rewardedVideos.back().tag, "");
        EXPECT_TRUE(next.gameObject()->activeSelf());
        EXPECT_FALSE(win->m_RvButton->gameObject()->activeSelf());
        // 16 frames are 0.27 s, just over the 0.25 s Next needs to grow in again.
        scene.RunFrames(16);
        EXPECT_FLOAT_EQ(next.localScale().x, 1.0f);
        EXPECT_TRUE(win->m_NextButton->interactable);
    }
    win->RewardChest(true);
    scene.Tap({540, 1620});  // no thanks
    // Still the two requests of the loop above: declining asks for no video.
    EXPECT_EQ(scene.sdk().rewardedVideos.size(), 2u);
    EXPECT_TRUE(next.gameObject()->activeSelf());
    scene.RunFrames(16);
    EXPECT_FLOAT_EQ(next.localScale().x, 1.0f);
}

TEST(OfferScreens, TheDevelopmentKeyWOpensTheMultiplierWithTenMoreGems) {
    GameScene scene;
    Prefs::SetInt("KEY_CURRENT_LEVEL", 2);
    scene.Load();
    scene.RunFrames(1);
    scene.hub().GemsManager()->IncreaseGems(2, false);
    // The event is queued and takes effect in the frame that follows. No tap has started the run,
    // so the key has to work from the start screen and hide it; the level's gems go from 2 to 2 +
    // 10 = 12.
    InputEvent key{InputEvent::Kind::KeyDown};
    key.key = Key::W;
    Input::Queue(key);
    scene.RunFrames(1);
    EXPECT_EQ(scene.hub().GemsManager()->CurrentLevelGemsObtained(), 12);
    EXPECT_TRUE(scene.levelManager().showMultiplier);
    EXPECT_EQ(scene.hub().ScreenManager()->CurrentState(), ScreenFlowState::Multiplier);
    EXPECT_FALSE(scene.hub().ScreenManager()->startLevelScreen->gameObject()->activeSelf());
    EXPECT_EQ(scene.sdk().crossPromoRemovals, 1);
}

TEST(OfferScreens, EveryTextFitsItsBox) {
    // The check measures rendered text, so without the font there is nothing to compare.
    if (!UiFontAvailable(UiFont::Default, true)) GTEST_SKIP() << "Noto Sans is not installed";
    GameScene scene;
    scene.Load();
    scene.RunFrames(1);
    struct Label {
        const char* path;
        std::string text;  // empty: as built
    };
    // Two labels get a long value in place of the built one: five digits for the claim, and the
    // 10x that the middle zone shows on a bonus level.
    for (const Label& label :
         {Label{"MultiplierScreen/Panel/Headline", ""},
          Label{"MultiplierScreen/Panel/Claim/Caption", ""},
          Label{"MultiplierScreen/Panel/Claim/Gems", "99999"},
          Label{"MultiplierScreen/Panel/NoThanks/Label", ""},
          Label{"MultiplierScreen/Panel/MultiplierBar/Zones/Zone3", "10x"},
          Label{"ReviveScreen/Panel/Headline", ""}, Label{"ReviveScreen/Panel/Revive/Caption", ""},
          Label{"ReviveScreen/Panel/Revive/Label", ""},
          Label{"ReviveScreen/Panel/NoThanks/Label", ""},
          Label{"WinScreen/Panel/ChestVideo/Label", ""},
          Label{"WinScreen/Panel/NoThanks/Label", ""}}) {
        SCOPED_TRACE(label.path);
        Transform* t = scene.engine().Find("Canvas")->transform().Find(label.path);
        ASSERT_NE(t, nullptr);
        Text* text = t->gameObject()->GetComponent<Text>();
        ASSERT_NE(text, nullptr);
        if (!label.text.empty()) text->SetText(label.text);
        // A stretched label fills its parent.
        const RectTransform* rect = t->gameObject()->GetComponent<RectTransform>();
        // With equal anchors sizeDelta is the width itself. With stretched ones it is just the
        // difference from the parent's size, so the parent's box is measured instead.
        const Vec2 box = rect->anchorMin.x == rect->anchorMax.x
                             ? rect->sizeDelta
                             : t->parent()->gameObject()->GetComponent<RectTransform>()->sizeDelta;
        // At scale 1 the image's pixels compare directly with canvas units. Wrapping text is laid
        // out at the box's width, so it can grow too tall; for other text 0 sets no width, and a
        // long line shows up as too wide.
        const UiImageRef& image = text->Rendered(1.0f, text->wrap ? static_cast<int>(box.x) : 0);
        ASSERT_NE(image, nullptr);
        EXPECT_LE(image->width, box.x) << text->text();
        EXPECT_LE(image->height, box.y) << text->text();
    }
}

}  // namespace
}  // namespace pp::testing
