// The settings panel in the game's own scene: opened from the start screen's gear and closed
// again, its sound switch (stored, heard only when switched on), the hidden haptics switch and
// the privacy button, all pressed as a finger would.

#include <gtest/gtest.h>

#include "autoplay/ButtonFinger.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/sdk/ScriptedSdkBackend.h"
#include "platform/ui/Image.h"
#include "services/HapticsManager.h"
#include "services/SoundManager.h"
#include "support/GameSceneFixture.h"
#include "ui/ConfirmModal.h"
#include "ui/ModalManager.h"
#include "ui/ScreenManager.h"
#include "ui/SettingsScreen.h"

namespace pp::testing {
namespace {

// The scene is built in SetUp but loaded by each test through Load(), which leaves a gap for
// storing preferences that the game should find at its start.
class SettingsScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Installed ahead of the scene, so that the game's sounds are recorded by this device from
        // the beginning and can be counted.
        audio = Audio::Install<NullAudioDevice>();
        scene = std::make_unique<GameScene>();
    }
    void Load() {
        scene->Load();
        scene->RunFrames(1);
        // The manager holds the screen by a more general type; the cast gives null if the scene
        // has wired up another kind of screen, which the next line reports.
        settings = dynamic_cast<SettingsScreen*>(Screens().settingsScreen);
        ASSERT_NE(settings, nullptr);
    }
    ScreenManager& Screens() { return *scene->hub().managers.screens; }
    ScreenFlowState State() { return Screens().CurrentState(); }
    // Paths start below the "UI" object, with the canvas name first. ASSERT macros need a function
    // returning void, so a missing path is reported with EXPECT.
    GameObject& Find(const char* path) {
        Transform* t = scene->engine().Find("UI")->transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return *t->gameObject();
    }
    // Down on one frame, up on the next, at the middle of the element.
    void Press(const char* path) {
        finger.BeforeFrame();
        ASSERT_TRUE(finger.Press(Find(path))) << path << " is not on the screen";
        scene->RunFrames(1);
        finger.BeforeFrame();
        scene->RunFrames(1);
    }
    // Key down and key up fall on separate frames, so a second call counts as a new press and not
    // as a key still held.
    void PressEscape() {
        Input::Queue({InputEvent::Kind::KeyDown, {}, Key::Escape});
        scene->RunFrames(1);
        Input::Queue({InputEvent::Kind::KeyUp, {}, Key::Escape});
        scene->RunFrames(1);
    }
    // Counts plays of the click sound since the device was installed. Tests that press several
    // buttons take a baseline first and compare against that.
    int Clicks() const {
        return audio->PlayCount(SoundManager::GameSoundData().buttonClicked->name);
    }
    // The switch images agree with `soundOn` / `hapticOn`.
    void ExpectSwitches(bool soundOn, bool hapticOn) {
        EXPECT_EQ(settings->soundButtonImage->sprite,
                  soundOn ? settings->activeSoundSprite : settings->disabledSoundSprite);
        EXPECT_EQ(settings->soundBackground->color,
                  soundOn ? settings->activeColor : settings->disabledColor);
        EXPECT_EQ(settings->hapticButtonImage->sprite,
                  hapticOn ? settings->activeHapticSprite : settings->disabledHapticSprite);
    }

    NullAudioDevice* audio = nullptr;
    std::unique_ptr<GameScene> scene;
    SettingsScreen* settings = nullptr;
    ButtonFinger finger;
};

// Paths for Find and Press, relative to the "UI" object.
constexpr const char* kGear = "Canvas/StartScreen/SettingsButton";
constexpr const char* kClose = "Canvas/SettingsScreen/Card/Close";
constexpr const char* kSound = "Canvas/SettingsScreen/Card/Sound";
constexpr const char* kPrivacy = "Canvas/SettingsScreen/Card/Privacy";

TEST_F(SettingsScreenTest, TheGearOpensTheSettingsAndTheCloseButtonBringsTheStartScreenBack) {
    Load();
    EXPECT_EQ(State(), ScreenFlowState::Start);
    EXPECT_FALSE(settings->gameObject()->activeSelf());

    Press(kGear);
    EXPECT_EQ(State(), ScreenFlowState::Settings);
    EXPECT_TRUE(settings->gameObject()->activeSelf());
    EXPECT_FALSE(Screens().startLevelScreen->gameObject()->activeSelf());
    EXPECT_FALSE(settings->hapticButton->activeSelf());  // not offered
    EXPECT_TRUE(settings->soundButton->activeSelf());
    // Without stored values sound starts on and haptics off.
    ExpectSwitches(true, false);
    // An absolute count works here because the gear is the first button pressed in this scene.
    EXPECT_EQ(Clicks(), 1);
    // The press went to the gear, not to the start screen behind it.
    EXPECT_FALSE(scene->levelManager().IsLevelStarted());

    Press(kClose);
    EXPECT_EQ(State(), ScreenFlowState::Start);
    EXPECT_FALSE(settings->gameObject()->activeSelf());
    EXPECT_EQ(Clicks(), 2);
    EXPECT_FALSE(scene->levelManager().IsLevelStarted());
    // The presses on the gear and the close button must not have reached the privacy button.
    EXPECT_EQ(scene->sdk().privacySettingsOpened, 0);
}

TEST_F(SettingsScreenTest, TheSoundSwitchIsStoredAndOnlyItsSwitchingOnIsHeard) {
    Load();
    Press(kGear);
    const int clicks = Clicks();

    Press(kSound);
    EXPECT_FALSE(SoundManager::SoundActive());
    // The fallback 99 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Prefs::GetInt("SoundActive", 99), 0);
    ExpectSwitches(false, false);
    EXPECT_EQ(Clicks(), clicks);  // switched off: silent
    // Off is silent everywhere: nothing the game plays reaches the output.
    const size_t played = audio->played().size();
    // Another sound than the click, played directly through the manager: the silence must come
    // from SoundManager itself and not from the button's handler.
    SoundManager::PlaySfx(SoundManager::GameSoundData().gemCollect);
    EXPECT_EQ(audio->played().size(), played);

    Press(kSound);
    EXPECT_TRUE(SoundManager::SoundActive());
    EXPECT_EQ(Prefs::GetInt("SoundActive", 99), 1);
    ExpectSwitches(true, false);
    // The click follows the new state: switching off added none, switching on adds one, so the two
    // presses together give clicks + 1.
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_EQ(State(), ScreenFlowState::Settings);
}

TEST_F(SettingsScreenTest, OpeningShowsTheStoredSwitchesAlsoAfterTheyChangedElsewhere) {
    // Written before Load, so the game starts with both switches the other way round from their
    // defaults.
    Prefs::SetInt("SoundActive", 0);
    Prefs::SetInt("HapticActive", 1);
    Load();
    Press(kGear);
    ExpectSwitches(false, true);
    EXPECT_FALSE(settings->hapticButton->activeSelf());  // hidden even when stored on
    Press(kClose);

    // Both values change through their managers while the panel is closed. The panel gets no press
    // of its own, so it has to read the switches again when it opens.
    SoundManager::SetSoundActive(true);
    scene->hub().managers.haptics->SetHapticActive(false);
    Press(kGear);
    ExpectSwitches(true, false);
}

TEST_F(SettingsScreenTest, TheHapticsSwitchTogglesStoresAndClicks) {
    Load();
    Press(kGear);
    const int clicks = Clicks();
    // Called directly because the button is hidden, and Press requires an element that is on the
    // screen.
    settings->OnHapticButtonClicked();
    EXPECT_TRUE(scene->hub().managers.haptics->HapticActive());
    EXPECT_EQ(Prefs::GetInt("HapticActive", 99), 1);
    ExpectSwitches(true, true);
    EXPECT_EQ(Clicks(), clicks + 1);
    // The second call must undo the first, in the stored value as well as in the image.
    settings->OnHapticButtonClicked();
    EXPECT_EQ(Prefs::GetInt("HapticActive", 99), 0);
    ExpectSwitches(true, false);
}

TEST_F(SettingsScreenTest, ThePrivacyButtonOpensTheSdksPrivacySettingsWithAClick) {
    Load();
    Press(kGear);
    const int clicks = Clicks();
    Press(kPrivacy);
    // The scripted backend counts the requests, so this also shows that one press asks once.
    EXPECT_EQ(scene->sdk().privacySettingsOpened, 1);
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_EQ(State(), ScreenFlowState::Settings);
}

TEST_F(SettingsScreenTest, EscapeClosesTheSettingsButAQuestionOverThemFirst) {
    Load();
    Press(kGear);
    ConfirmModal* confirm = scene->hub().managers.modals->Confirm();
    ASSERT_NE(confirm, nullptr);
    int answers = 0;
    // Starts as true, so the false expected below can only have been written by the callback.
    bool answer = true;
    confirm->Show("Sure?", [&](bool yes) {
        ++answers;
        answer = yes;
    });
    const int clicks = Clicks();
    // Escape answers the question with no. Both frames of the press must pass without the settings
    // behind it reacting to the same key.
    PressEscape();
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(answer);
    EXPECT_EQ(State(), ScreenFlowState::Settings);  // the question took the key
    EXPECT_EQ(Clicks(), clicks + 1);
    // 15 frames are 0.25 s, the time allowed for the question to leave before Escape is pressed
    // again.
    scene->RunFrames(15);  // it has shrunk away

    PressEscape();
    EXPECT_EQ(State(), ScreenFlowState::Start);
    EXPECT_EQ(Clicks(), clicks + 2);
    // The second Escape went to the settings: the question, already closed, did not answer again.
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(scene->levelManager().IsLevelStarted());
}

}  // namespace
}  // namespace pp::testing
