/*
 * Plays a level through the game's hub against a silent audio device and checks that the looping
 * "feverPulse" sound lasts as long as the fever does. StartLevel has to come first, since it
 * builds the hub and fills the audio and urgency pointers; StartFever then works on that running
 * level. The tests read both sides: what the device was asked to play, and whether the component
 * still reports playing.
 */
#include <gtest/gtest.h>

#include "content/SoundContent.h"
#include "scoring/FeverUrgency.h"
#include "scoring/ManagersFixture.h"

namespace pp::testing {
namespace {

// The hub as the game builds it, with the game's own sounds.
class FeverUrgencyTest : public ManagersTest {
  protected:
    void StartLevel(bool soundOn) {
        InstallSoundContent();
        audio = dynamic_cast<NullAudioDevice*>(&Audio::Device());
        ASSERT_NE(audio, nullptr);
        // Stored before the hub is built, so the choice holds from the first frame.
        Prefs::SetInt("SoundActive", soundOn ? 1 : 0);
        MakeHub();
        Frames(1);
        levelManager->StartLevel();
        urgency = hubObject->GetComponent<FeverUrgency>();
        ASSERT_NE(urgency, nullptr);
    }

    void StartFever() {
        for (int i = 0; i < fever->amountForFever; ++i)
            fever->IncrementFeverCounter();
        Frames(1);
        ASSERT_TRUE(fever->feverActivated);
    }

    NullAudioDevice* audio = nullptr;
    FeverUrgency* urgency = nullptr;
};

TEST_F(FeverUrgencyTest, TheBeatLoopsForTheFeverAndStopsWithIt) {
    StartLevel(true);
    StartFever();
    EXPECT_EQ(audio->PlayCount("feverPulse"), 1);
    EXPECT_TRUE(audio->played().back().params.loop);
    // Stops half a second short of the end; the further second below lands half a second past it.
    Seconds(fever->feverDuration - 0.5f);
    EXPECT_TRUE(urgency->IsPlaying());
    Seconds(1);
    EXPECT_FALSE(fever->feverActivated);
    EXPECT_FALSE(urgency->IsPlaying());
}

TEST_F(FeverUrgencyTest, SilentWhenSoundIsOff) {
    StartLevel(false);
    StartFever();
    EXPECT_EQ(audio->PlayCount("feverPulse"), 0);
    EXPECT_FALSE(urgency->IsPlaying());
}

TEST_F(FeverUrgencyTest, ALevelThatEndsInFeverTakesTheBeatWithIt) {
    StartLevel(true);
    StartFever();
    levelManager->LevelFinished(false);
    Frames(2);
    EXPECT_FALSE(urgency->IsPlaying());
}

}  // namespace
}  // namespace pp::testing
