#include "ui/BonusLevelScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/BonusLevelManager.h"
#include "game/GameManager.h"
#include "game/Level.h"
#include "game/LevelManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "platform/sdk/ScriptedSdkBackend.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFonts.h"
#include "services/ABTestManager.h"
#include "services/SoundManager.h"
#include "support/GameSceneFixture.h"
#include "ui/LevelCompletedStarsScreen.h"
#include "ui/ScreenManager.h"

namespace pp {
// Found by the vector comparisons below, next to the type.
bool operator==(const ScriptedSdkBackend::RewardedVideo& a,
                const ScriptedSdkBackend::RewardedVideo& b) {
    return a.tag == b.tag && a.shown == b.shown && a.watched == b.watched;
}
}  // namespace pp

namespace pp::testing {
namespace {

// The reference canvas fills the default 1080 × 1920 input screen, so canvas units are pixels.
constexpr Vec2 kNextButton{540, 1380};
constexpr Vec2 kClaimButton{540, 1260};
constexpr Vec2 kNoThanksButton{540, 1520};  // on every offer screen
constexpr Vec2 kChestNoThanks{540, 1620};   // under the win screen's chest video
constexpr int kNoKey = -1;

using RewardedVideo = ScriptedSdkBackend::RewardedVideo;

class BonusOfferTest : public ::testing::Test {
  protected:
    // Bonus levels fall due every fifth level unless a test says otherwise before loading.
    int frequency = 5;
    bool withoutPanel = false;
    GameScene scene{[this](GameManager& gm) {
        gm.BonusLevelManager()->bonusLevelFrequency = frequency;
        if (withoutPanel) gm.managers.screens->bonusLevelScreen = nullptr;
    }};

    ScreenManager& screens() { return *scene.hub().ScreenManager(); }
    ScreenFlowState State() { return screens().CurrentState(); }
    int StoredFlag() {
        return Prefs::HasKey("showBonusLevel") ? Prefs::GetInt("showBonusLevel") : kNoKey;
    }
    bool Played(const AudioClipRef& clip) {
        for (AudioSource* s : scene.engine().FindObjectsOfType<AudioSource>(true))
            if (clip && s->clip == clip) return true;
        return false;
    }
    void LoadAt(int index) {
        Prefs::SetInt("KEY_CURRENT_LEVEL", index);
        scene.Load();
        scene.RunFrames(1);
    }
    // The run starts, the level is won and the win screen has settled (after the multiplier
    // offer, declined, when gems were won and a video is ready).
    void Win() {
        scene.Tap();
        scene.hub().EndLevel(true);
        if (State() == ScreenFlowState::Multiplier) {
            scene.RunFrames(30);
            scene.Tap(kNoThanksButton);
        }
        ASSERT_EQ(State(), ScreenFlowState::Win);
        scene.RunFrames(30);
        // A chest that offers its fill video is declined: these cases are about the bonus.
        if (Button* noThanks = winScreen().m_NoThanksButton;
            noThanks && noThanks->gameObject()->activeInHierarchy()) {
            scene.Tap(kChestNoThanks);
            scene.RunFrames(30);
        }
    }
    LevelCompletedStarsScreen& winScreen() {
        return *static_cast<LevelCompletedStarsScreen*>(screens().winScreen);
    }
    // The finger presses a button and the next scene, if one was asked for, is up.
    void Press(Vec2 at) {
        scene.Tap(at);
        scene.RunFrames(2);
    }
    bool BonusLevelPlaying() { return scene.level() && scene.level()->isBonusLevel; }
};

TEST_F(BonusOfferTest, EveryFifthWinOffersABonusLevelThatTakesTheNextLevelsPlace) {
    scene.sdk().SetRewardedVideoReady(true);
    LoadAt(5);
    Win();
    EXPECT_EQ(StoredFlag(), 1);
    EXPECT_EQ(Prefs::GetInt("KEY_CURRENT_LEVEL"), 6);

    scene.Tap(kNextButton);  // the win screen's Next
    EXPECT_EQ(State(), ScreenFlowState::BonusOffer);
    EXPECT_TRUE(Played(SoundManager::GameSoundData().onBonusScreenShow));
    EXPECT_EQ(scene.levelManager().CurrentLevel(), 5);  // still here: the offer comes first
    scene.RunFrames(30);

    Press(kClaimButton);
    EXPECT_EQ(scene.sdk().rewardedVideos,
              (std::vector<RewardedVideo>{{"RVMultiplier", true, true}}));
    EXPECT_EQ(scene.levelManager().CurrentLevel(), 6);
    EXPECT_TRUE(BonusLevelPlaying());
    EXPECT_EQ(StoredFlag(), 0);  // cleared when the bonus level was built
    EXPECT_EQ(State(), ScreenFlowState::Start);

    // Winning the bonus level moves on to level 7, with no offer on the way.
    Win();
    EXPECT_EQ(Prefs::GetInt("KEY_CURRENT_LEVEL"), 7);
    EXPECT_EQ(StoredFlag(), 0);
    Press(kNextButton);
    EXPECT_EQ(scene.levelManager().CurrentLevel(), 7);
    EXPECT_FALSE(BonusLevelPlaying());

    for (int level : {7, 8, 9}) {
        Win();
        EXPECT_EQ(StoredFlag(), 0) << level;
        Press(kNextButton);
        EXPECT_EQ(scene.levelManager().CurrentLevel(), level + 1);
        EXPECT_FALSE(BonusLevelPlaying()) << level + 1;
    }
    // Level 10 falls due again.
    Win();
    EXPECT_EQ(StoredFlag(), 1);
    scene.Tap(kNextButton);
    EXPECT_EQ(State(), ScreenFlowState::BonusOffer);
    EXPECT_EQ(scene.sdk().rewardedVideos.size(), 1u);  // only the first offer's video so far
}

// The ways a due bonus level does not happen: what is stored, what the player saw and paid.
struct NoBonusCase {
    const char* name;
    int frequency;
    bool videoReady;    // at the end of level 5 and when the claim is pressed
    bool videoWatched;  // what the video reports
    bool counterVersion;
    Vec2 press;          // what the player presses on the offer (if one is made)
    int storedAfterWin;  // "showBonusLevel" once level 5 is won
    bool offered;
    std::vector<RewardedVideo> videos;
    int storedAtLevelSix;
};

class NoBonusTest : public BonusOfferTest, public ::testing::WithParamInterface<NoBonusCase> {};

TEST_P(NoBonusTest, LevelSixIsTheRegularLevel) {
    const NoBonusCase& c = GetParam();
    frequency = c.frequency;
    ABTestManager::remoteAb.CounterVersion = c.counterVersion;
    scene.sdk().SetRewardedVideoReady(c.videoReady);
    scene.sdk().SetRewardedVideoOutcome(c.videoWatched);
    LoadAt(5);
    Win();
    EXPECT_EQ(StoredFlag(), c.storedAfterWin);

    scene.Tap(kNextButton);
    EXPECT_EQ(State() == ScreenFlowState::BonusOffer, c.offered);
    if (c.offered) {
        scene.RunFrames(30);
        Press(c.press);
    } else {
        scene.RunFrames(2);
    }
    EXPECT_EQ(scene.sdk().rewardedVideos, c.videos);
    EXPECT_EQ(scene.levelManager().CurrentLevel(), 6);
    EXPECT_FALSE(BonusLevelPlaying());
    EXPECT_EQ(StoredFlag(), c.storedAtLevelSix);
    EXPECT_EQ(State(), ScreenFlowState::Start);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoBonusTest,
    ::testing::Values(
        // A skipped video stores that no bonus level is to be played and moves on.
        NoBonusCase{"SkippedVideo",
                    5,
                    true,
                    false,
                    false,
                    kClaimButton,
                    1,
                    true,
                    {{"RVMultiplier", true, false}},
                    0},
        NoBonusCase{"NoThanks", 5, true, true, false, kNoThanksButton, 1, true, {}, 0},
        // No video when the level was won: the flag is stored false and nothing is offered.
        NoBonusCase{"NoVideo", 5, false, false, false, kClaimButton, 0, false, {}, 0},
        NoBonusCase{"FrequencyZero", 0, true, true, false, kClaimButton, kNoKey, false, {}, kNoKey},
        // The counter variant never builds a bonus level, so it never sells one; the flag
        // stays as the win stored it.
        NoBonusCase{"CounterVersion", 5, true, true, true, kClaimButton, 1, false, {}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BonusOfferTest, FrequencyZeroNeverOffersOne) {
    frequency = 0;
    scene.sdk().SetRewardedVideoReady(true);
    LoadAt(9);
    for (int level : {9, 10, 11}) {
        Win();
        Press(kNextButton);
        EXPECT_EQ(scene.levelManager().CurrentLevel(), level + 1);
    }
    EXPECT_FALSE(Prefs::HasKey("showBonusLevel"));
    EXPECT_TRUE(scene.sdk().rewardedVideos.empty());
}

// While the video plays the offer takes no second press: one video buys one bonus level.
TEST_F(BonusOfferTest, TheButtonsWaitForTheVideosAnswer) {
    scene.sdk().SetRewardedVideoReady(true);
    LoadAt(5);
    Win();
    scene.Tap(kNextButton);
    scene.RunFrames(30);
    scene.sdk().SetDeferred(true);
    auto* offer = static_cast<BonusLevelScreen*>(screens().bonusLevelScreen);
    scene.Tap(kClaimButton);
    ASSERT_TRUE(offer->waitingForVideo());
    EXPECT_FALSE(offer->claimButton->interactable);
    EXPECT_FALSE(offer->noThanksButton->interactable);
    scene.Tap(kClaimButton);
    scene.Tap(kNoThanksButton);
    EXPECT_EQ(scene.sdk().rewardedVideos.size(), 1u);
    EXPECT_EQ(scene.levelManager().CurrentLevel(), 5);
    EXPECT_EQ(State(), ScreenFlowState::BonusOffer);

    EXPECT_EQ(scene.sdk().Pump(), 1);
    scene.RunFrames(2);
    EXPECT_EQ(scene.levelManager().CurrentLevel(), 6);
    EXPECT_TRUE(BonusLevelPlaying());
}

// An answer that arrives once the scene has moved on finds no screen and changes nothing.
TEST_F(BonusOfferTest, ALateAnswerAfterTheSceneMovedOnSettlesNothing) {
    scene.sdk().SetRewardedVideoReady(true);
    LoadAt(5);
    Win();
    scene.Tap(kNextButton);
    scene.RunFrames(30);
    scene.sdk().SetDeferred(true);
    scene.Tap(kClaimButton);
    // Something else reloads the scene while the video plays: the stored level (6) is built,
    // with the bonus level the win left pending.
    scene.levelManager().RestartLevel();
    scene.RunFrames(2);
    ASSERT_EQ(scene.levelManager().CurrentLevel(), 6);
    ASSERT_EQ(StoredFlag(), 0);
    EXPECT_EQ(scene.sdk().Pump(), 1);  // the watched video's answer, for the old screen
    scene.RunFrames(2);
    EXPECT_EQ(scene.levelManager().CurrentLevel(), 6);
    EXPECT_TRUE(BonusLevelPlaying());
    EXPECT_EQ(StoredFlag(), 0);
    EXPECT_EQ(State(), ScreenFlowState::Start);
}

// A scene without the offer's panel cannot sell the bonus level: leaving the won level declines
// it, so it is never played without a video.
TEST_F(BonusOfferTest, WithoutItsPanelTheBonusLevelIsDeclined) {
    withoutPanel = true;
    ScopedLogCapture log;
    scene.sdk().SetRewardedVideoReady(true);
    LoadAt(5);
    Win();
    ASSERT_EQ(StoredFlag(), 1);
    Press(kNextButton);
    EXPECT_EQ(scene.levelManager().CurrentLevel(), 6);
    EXPECT_FALSE(BonusLevelPlaying());
    EXPECT_EQ(StoredFlag(), 0);
    EXPECT_TRUE(scene.sdk().rewardedVideos.empty());
    int reported = 0;
    for (const LogEntry& e : log.entries())
        reported += e.level == LogLevel::Error &&
                    e.message.find("no bonus level screen") != std::string::npos;
    EXPECT_EQ(reported, 1);
}

// Every text of the offer fits its box at its largest (rendered at one pixel per unit), and the
// buttons are thumb-sized in the lower half.
TEST_F(BonusOfferTest, EveryTextFitsAndTheButtonsSitUnderTheThumb) {
    if (!UiFontAvailable(UiFont::Default, true)) GTEST_SKIP() << "Noto Sans is not installed";
    LoadAt(5);
    Transform* screen = &screens().bonusLevelScreen->transform();
    for (const char* path : {"Panel/Headline", "Panel/Reward", "Panel/Claim/Caption",
                             "Panel/Claim/Label", "Panel/NoThanks/Label"}) {
        SCOPED_TRACE(path);
        Transform* t = screen->Find(path);
        ASSERT_NE(t, nullptr);
        Text* text = t->gameObject()->GetComponent<Text>();
        ASSERT_NE(text, nullptr);
        ASSERT_FALSE(text->text().empty());
        // A label without a size of its own is stretched over its button.
        Vec2 box = t->gameObject()->GetComponent<RectTransform>()->sizeDelta;
        if (box == Vec2{0, 0})
            box = t->parent()->gameObject()->GetComponent<RectTransform>()->sizeDelta;
        const UiImageRef& image = text->Rendered(1.0f, text->wrap ? static_cast<int>(box.x) : 0);
        ASSERT_NE(image, nullptr);
        EXPECT_LE(image->width, box.x) << text->text();
        EXPECT_LE(image->height, box.y) << text->text();
    }
    for (const char* path : {"Panel/Claim", "Panel/NoThanks"}) {
        SCOPED_TRACE(path);
        const RectTransform* rect = screen->Find(path)->gameObject()->GetComponent<RectTransform>();
        EXPECT_GE(rect->sizeDelta.y, 120.0f);
        EXPECT_GT(rect->anchoredPosition().y, 960.0f);
    }
}

}  // namespace
}  // namespace pp::testing
