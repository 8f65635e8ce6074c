// What fever and a perfect passage show and play in the game's own scene: the speed lines, the
// character's sparks, the fever text, the perfect text popping, the fever sound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameManager.h"
#include "gameplay/HoleWalls.h"
#include "gameplay/Player.h"
#include "platform/anim/Animator.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "scoring/FeverManager.h"
#include "support/GameSceneFixture.h"

namespace pp {
namespace {

class FeverFeedback : public ::testing::Test {
  protected:
    void SetUp() override {
        audio = Audio::Install<NullAudioDevice>();
        scene.LoadAndStart();
        fever = scene.hub().FeverManager();
        ASSERT_NE(fever->speedParticles, nullptr);
        ASSERT_NE(fever->text, nullptr);
        ASSERT_NE(fever->perfectTextLabel, nullptr);
        ASSERT_NE(fever->perfectTextAnimator, nullptr);
        ASSERT_EQ(scene.player()->feverParticles.size(), 1u);
        sparks = scene.player()->feverParticles[0];
    }
    void TearDown() override { Audio::Install<NullAudioDevice>(); }

    Text* FeverLabel() const { return fever->text->GetComponent<Text>(); }
    float PerfectScale() const { return fever->perfectTextLabel->transform().localScale().x; }

    // Walls far enough away that none arrives while the feedback is looked at.
    GameScene scene{testing::HoleWallLevel{&testing::kWideHole, 2, 80}};
    NullAudioDevice* audio = nullptr;
    FeverManager* fever = nullptr;
    ParticleSystem* sparks = nullptr;
};

TEST_F(FeverFeedback, FeverStartShowsTheSpeedLinesTheSparksAndTheTextAndPlaysItsSound) {
    EXPECT_FALSE(fever->text->activeSelf()) << "hidden outside fever";
    EXPECT_FALSE(fever->speedParticles->isEmitting());
    EXPECT_FALSE(sparks->isEmitting());
    EXPECT_EQ(audio->PlayCount("feverStart"), 0);

    fever->activateFever = true;  // as the third perfect passage does
    scene.RunFrames(1);
    ASSERT_TRUE(fever->feverActivated);
    EXPECT_TRUE(fever->speedParticles->isEmitting());
    EXPECT_TRUE(sparks->isEmitting());
    EXPECT_TRUE(fever->text->activeInHierarchy());
    EXPECT_EQ(FeverLabel()->text(), "FEVER!!");
    EXPECT_EQ(audio->PlayCount("feverStart"), 1);
    // The text pops in from nothing.
    EXPECT_LT(fever->text->transform().localScale().x, 1.0f);
    scene.RunFrames(30);
    EXPECT_GE(fever->text->transform().localScale().x, 1.0f);

    scene.RunFrames(static_cast<int>(fever->feverDuration * 60));
    EXPECT_FALSE(fever->feverActivated);
    EXPECT_FALSE(fever->speedParticles->isEmitting());
    EXPECT_FALSE(sparks->isEmitting());
    EXPECT_FALSE(fever->text->activeSelf());
    EXPECT_EQ(audio->PlayCount("feverStart"), 1);
}

TEST_F(FeverFeedback, ThePerfectTextPopsOnTheLabelWithAndWithoutTheStreakCount) {
    struct Case {
        bool showMultiplier;
        std::vector<std::string> shown;  // after the first and the second perfect passage
    };
    const Case cases[] = {{false, {"PERFECT", "PERFECT"}}, {true, {"PERFECT x1", "PERFECT x2"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.showMultiplier ? "with the streak count" : "bare");
        fever->ResetFeverCounter();
        fever->showMultiplier = c.showMultiplier;
        for (const std::string& expected : c.shown) {
            EXPECT_EQ(PerfectScale(), 0.0f) << "nothing shows between passages";
            fever->IncrementFeverCounter();
            fever->ShowPerfectText();
            EXPECT_EQ(fever->perfectTextLabel->text(), expected);
            EXPECT_EQ(fever->perfectTextAnimator->currentState(), "TextPopIn");
            scene.RunFrames(20);  // popped in, with its overshoot settling
            EXPECT_GT(PerfectScale(), 0.9f);
            scene.RunFrames(60);  // held, then shrunk away
            EXPECT_EQ(PerfectScale(), 0.0f);
            EXPECT_EQ(fever->perfectTextAnimator->currentState(), "Idle");
        }
    }
}

}  // namespace
}  // namespace pp
