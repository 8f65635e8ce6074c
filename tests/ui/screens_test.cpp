/*
 * Plays the game's screens in the full scene with simulated pointer input and checks flow states,
 * animations, sounds and drawn pixels. Where a test needs a certain level or switch, it is set
 * before the scene loads. Presses and taps then go through Input, and frames are run so that
 * buttons, tweens and reloads can act; timings are counted in frames of 1/60 s. The last test
 * draws three screens into pictures, writes them to disk and samples colours where text and
 * buttons belong.
 */
#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <filesystem>

#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "obstacles/GemsManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"
#include "platform/sdk/ScriptedSdkBackend.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFonts.h"
#include "services/ABTestManager.h"
#include "services/SoundManager.h"
#include "support/GameSceneFixture.h"
#include "ui/ScreenManager.h"
#include "ui/TapToPlay.h"
#include "ui/UiCompositor.h"

namespace pp::testing {
namespace {

// The reference canvas fills the default 1080 × 1920 input screen, so canvas units are pixels.
constexpr Vec2 kPrimaryButton{540, 1380};

class ScreensTest : public GameSceneFixture {
  protected:
    ScreenManager& screens() { return *scene.hub().ScreenManager(); }
    ScreenFlowState State() { return screens().CurrentState(); }
    // A frame runs after the event so that the UI has handled it before the caller looks. Press
    // and Release are separate so that a test can inspect the held state between them.
    void Press(Vec2 p) {
        Input::PointerDown(p);
        scene.RunFrames(1);
    }
    void Release(Vec2 p) {
        Input::PointerUp(p);
        scene.RunFrames(1);
    }
    // Looks at the clip each source holds, not at whether it is still sounding, and includes
    // inactive sources. The null test keeps an unset clip from matching a source that has none.
    bool Played(const AudioClipRef& clip) {
        for (AudioSource* s : scene.engine().FindObjectsOfType<AudioSource>(true))
            if (clip && s->clip == clip) return true;
        return false;
    }
    GameObject* Find(const char* path) {
        Transform* t = scene.engine().Find("Canvas")->transform().Find(path);
        return t ? t->gameObject() : nullptr;
    }
};

TEST_F(ScreensTest, TheStartScreenShowsTheLevelAndPopsItsHeadlineIn) {
    Prefs::SetInt("KEY_CURRENT_LEVEL", 2);
    scene.Load();
    scene.RunFrames(1);
    EXPECT_EQ(State(), ScreenFlowState::Start);
    GameObject* headline = Find("StartScreen/Headline");
    ASSERT_NE(headline, nullptr);
    // The number the run's level label shows too.
    EXPECT_EQ(headline->GetComponent<Text>()->text(), "LEVEL 2");
    EXPECT_EQ(Find("StartScreen")->GetComponent<Animator>()->currentState(), "TapToPlay");
    float largest = 0;
    // The overshoot is brief, so the largest scale is gathered frame by frame; reading the end
    // alone would show 1.
    for (int i = 0; i < 40; ++i) {
        scene.RunFrames(1);
        largest = std::max(largest, headline->transform().localScale().x);
    }
    EXPECT_GT(largest, 1.02f);  // a slight overshoot
    EXPECT_FLOAT_EQ(headline->transform().localScale().x, 1.0f);
    EXPECT_NE(Find("StartScreen/TapHint")->transform().localScale().x, 1.0f);  // it breathes
}

TEST_F(ScreensTest, TheFirstLevelsStartScreenNamesNoLevel) {
    scene.Load();
    scene.RunFrames(1);
    EXPECT_EQ(State(), ScreenFlowState::Start);
    EXPECT_FALSE(Find("StartScreen/Headline")->activeSelf());  // like the run's level label
    EXPECT_TRUE(Find("StartScreen/TapHint")->activeSelf());
}

TEST_F(ScreensTest, APressOnAButtonDoesNotAlsoStartTheRun) {
    scene.Load();
    scene.RunFrames(1);
    GameObject* extra = scene.engine().CreateGameObject("Extra", &Find("StartScreen")->transform());
    // Anchored at half the 1080 width, the button lies across x = 540, where the first tap lands;
    // the second tap, at y = 960, is clear of it.
    extra->AddComponent<RectTransform>()->Place({0.5f, 0}, {300, 160}, {0, 1750});
    extra->AddComponent<Image>();
    int clicks = 0;
    extra->AddComponent<Button>()->onClick.Add([&] { ++clicks; });
    scene.Tap({540, 1750});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(scene.levelManager().IsLevelStarted());
    scene.Tap({540, 960});
    EXPECT_TRUE(scene.levelManager().IsLevelStarted());
}

// A win moves on from level 4 to 5, a loss plays 4 again; the screen name also builds the button's
// path and the test's name.
struct EndCase {
    bool won;
    const char* screen;
    int levelAfter;
};
class EndScreenTest : public ScreensTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndScreenTest, ThePrimaryButtonClicksAndLeavesTheLevel) {
    Prefs::SetInt("KEY_CURRENT_LEVEL", 4);
    scene.LoadAndStart();
    scene.levelManager().LevelFinished(GetParam().won);
    EXPECT_EQ(State(), GetParam().won ? ScreenFlowState::Win : ScreenFlowState::Lose);
    // Ninety frames are 1.5 s, past the 1 s wait and the 0.35 s pop of the lose panel, so its
    // button is at full size when pressed.
    scene.RunFrames(90);  // the lose panel waits for the tumble

    Press({100, 300});  // the backdrop keeps stray presses from the game
    EXPECT_TRUE(Input::IsPointerClaimed());
    Release({100, 300});

    Press(kPrimaryButton);
    // Checked while the pointer is still down; the click itself comes with the release.
    EXPECT_TRUE(Find((std::string(GetParam().screen) + "/Panel/Button").c_str())
                    ->GetComponent<Button>()
                    ->isPressed());
    Input::PointerUp(kPrimaryButton);
    scene.RunFrames(1);  // the click; the scene reloads at the end of this frame
    EXPECT_TRUE(Played(SoundManager::GameSoundData().buttonClicked));
    scene.RunFrames(2);
    EXPECT_EQ(scene.levelManager().CurrentLevel(), GetParam().levelAfter);
    EXPECT_EQ(State(), ScreenFlowState::Start);
}

INSTANTIATE_TEST_SUITE_P(Ends, EndScreenTest,
                         ::testing::Values(EndCase{true, "WinScreen", 5},
                                           EndCase{false, "LoseScreen", 4}),
                         [](const auto& info) { return std::string(info.param.screen); });

// Both conditions must hold for the button to show. Levels count from 0, so 1 is the second level,
// and each of the two hidden rows fails just one condition.
struct ShopButtonCase {
    int level;
    bool remoteSwitch;
    bool shown;
};
class ShopButtonTest : public ScreensTest, public ::testing::WithParamInterface<ShopButtonCase> {
  protected:
    // The switch lives in static state that outlasts the scene, so it is put back here to keep one
    // case from affecting the next test.
    void TearDown() override { ABTestManager::Reset(); }
};

TEST_P(ShopButtonTest, TheSkinShopButtonWaitsForTheSecondLevelAndTheRemoteSwitch) {
    Prefs::SetInt("KEY_CURRENT_LEVEL", GetParam().level);
    ABTestManager::remoteAb.SkinShopClassic = GetParam().remoteSwitch;
    scene.Load();
    scene.RunFrames(1);
    auto* start = dynamic_cast<TapToPlay*>(screens().startLevelScreen);
    ASSERT_NE(start, nullptr);
    ASSERT_NE(start->buttonShopSkins, nullptr);  // the scene's own, in the top-left corner
    screens().ShowShopScreen();                  // hides the start screen
    screens().ShowStartLevelScreen();            // enabled again
    EXPECT_EQ(start->buttonShopSkins->activeSelf(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShopButtonTest,
                         ::testing::Values(ShopButtonCase{0, true, false},
                                           ShopButtonCase{1, true, true},
                                           ShopButtonCase{1, false, false}),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level) +
                                    (info.param.remoteSwitch ? "SwitchOn" : "SwitchOff");
                         });

TEST_F(ScreensTest, TheLosePanelWaitsForTheTumbleThenPopsInAndShrinksAwayWithItsStates) {
    scene.LoadAndStart();
    scene.levelManager().LevelFinished(false);
    // The level is over at once...
    EXPECT_FALSE(scene.levelManager().IsLevelStarted());
    EXPECT_EQ(scene.events().Count("OnLose"), 1);
    EXPECT_EQ(State(), ScreenFlowState::Lose);
    Transform& panel = Find("LoseScreen/Panel")->transform();
    Image* backdrop = Find("LoseScreen/Backdrop")->GetComponent<Image>();
    auto* animator = Find("LoseScreen")->GetComponent<Animator>();
    EXPECT_EQ(animator->currentState(), "ShowLevelFailed");
    // ...while for a second nothing covers the character falling.
    scene.RunFrames(59);
    // Fifty-nine frames stop one short of the second, so neither part may have begun.
    EXPECT_EQ(panel.localScale().x, 0.0f);
    EXPECT_EQ(backdrop->color.a, 0.0f);
    // Then the backdrop fades in (0.3 s) and the panel pops (0.35 s).
    scene.RunFrames(22);
    // 59 + 22 = 81 frames, or 1.35 s: exactly the wait plus the pop, with the fade done at 1.3 s.
    EXPECT_FLOAT_EQ(panel.localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(backdrop->color.a, 0.55f);
    screens().ResetUI();
    EXPECT_EQ(animator->currentState(), "LevelFailed");
}

TEST_F(ScreensTest, AbsentOptionalScreensAreSkipped) {
    scene.Load();
    scene.RunFrames(1);
    ScreenManager& s = screens();
    // A scene without the offers' panels and the settings (they start hidden).
    s.reviveScreen = nullptr;
    s.multiplierScreen = nullptr;
    s.settingsScreen = nullptr;
    // Walks through the show calls with three slots null; getting back to Start afterwards shows
    // that a skipped panel leaves the flow usable.
    s.ShowShopScreen();
    s.ShowStartLevelScreen();
    s.ShowMiniObjectivesScreen();
    s.ShowReviveScreen();
    s.ShowMultiplierScreen();
    s.ShowStartLevelScreen();
    EXPECT_EQ(State(), ScreenFlowState::Start);
    s.ShowBonusLevelScreen();
    s.ShowSettingsScreen();
    s.ShowStartLevelScreen();
    EXPECT_EQ(State(), ScreenFlowState::Start);

    // A revive or a multiplier that would be offered has no panel: the end screens follow.
    scene.sdk().SetRewardedVideoReady(true);
    // With a video ready, a win with gems would offer the multiplier, so the absent panel is what
    // decides the outcome below.
    scene.Tap();
    scene.levelManager().LevelFinished(false);
    scene.levelManager().showRevive = true;
    scene.levelManager().shownRevive = false;
    scene.levelManager().OnLose.Raise();
    EXPECT_EQ(State(), ScreenFlowState::Lose);

    scene.levelManager().OnLevelChanged.Raise();
    scene.hub().GemsManager()->IncreaseGems(3, false);
    scene.levelManager().LevelFinished(true);
    // Guards the last check: without the offer the win screen would follow anyway and prove
    // nothing about the null slot.
    ASSERT_TRUE(scene.levelManager().showMultiplier);
    scene.levelManager().OnWin.Raise();
    EXPECT_EQ(State(), ScreenFlowState::Win);
}

// Writes the start, win and lose screens at 540 × 960 as PNGs (ui-snapshots/ in the test build
// folder) and checks what a player must be able to read on them.
TEST_F(ScreensTest, SnapshotsOfTheFirstScreens) {
    if (!UiFontAvailable(UiFont::Default, true)) GTEST_SKIP() << "Noto Sans is not installed";
    const std::filesystem::path dir =
        std::filesystem::path(POSEPASS_TEST_BINARY_DIR) / "ui-snapshots";
    std::filesystem::create_directories(dir);
    // Collects the UI's draw list, composites it over the home backdrop, saves it and returns the
    // picture for sampling. The list and the picture are made for the same size, 540 × 960, so
    // their pixels line up.
    auto snap = [&](const char* name) {
        UiDrawList list;
        BuildUiDrawList(scene.engine(), 540, 960, list);
        Picture pic = HomeBackdrop(540, 960);
        Composite(list, pic);
        stbi_write_png((dir / name).string().c_str(), pic.width, pic.height, 4, pic.rgba.data(),
                       pic.width * 4);
        return pic;
    };
    auto isWhite = [](Color c) { return c.r > 0.95f && c.g > 0.95f && c.b > 0.95f; };
    // Counts over half-open ranges, so x1 and y1 are outside. The minimums below are far under the
    // area, 500 of 340 × 80 = 27200 pixels for the headline, because letters cover just part of
    // their box.
    auto whiteIn = [&](const Picture& p, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += isWhite(p.At(x, y));
        return n;
    };

    Prefs::SetInt("KEY_CURRENT_LEVEL", 1);
    scene.Load();
    // Enough frames for the headline's pop to end, so the text is measured at its final size.
    scene.RunFrames(40);
    const Picture start = snap("start.png");
    // Both above the character, who stands in the lower half of the picture.
    EXPECT_GT(whiteIn(start, 100, 70, 440, 150), 500);   // "LEVEL 1" at the top
    EXPECT_GT(whiteIn(start, 100, 180, 440, 235), 300);  // "Tap to play" under it

    scene.Tap();
    scene.levelManager().LevelFinished(true);
    scene.RunFrames(30);
    const Picture win = snap("win.png");
    // The picture is half the canvas size, so the primary button at (540, 1380) is at (270, 690)
    // here; 120 pixels to the left stays on the button but misses the text.
    const Color next = win.At(270 - 120, 690);  // on the button, left of its label
    EXPECT_GT(next.g, 0.6f);
    EXPECT_LT(next.r, 0.4f);
    EXPECT_GT(whiteIn(win, 60, 350, 480, 430), 500);  // the headline, under the chest's panel

    // Called directly after the win screen, with no second LevelFinished; the 90 frames outlast
    // the 81 that the panel needs to appear.
    screens().ShowLoseScreen();
    scene.RunFrames(90);  // after the tumble's second
    const Picture lose = snap("lose.png");
    const Color retry = lose.At(270 - 120, 690);
    EXPECT_GT(retry.r, 0.9f);
    EXPECT_LT(retry.b, 0.4f);
}

}  // namespace
}  // namespace pp::testing
