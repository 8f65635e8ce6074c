// The run's HUD on the real scene: the level label, the progression bar and the fever gauge.
#include <gtest/gtest.h>

#include <string>

#include "core/SaveKeys.h"
#include "game/GameManager.h"
#include "game/Level.h"
#include "game/LevelManager.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFonts.h"
#include "scoring/FeverManager.h"
#include "scoring/ProgressionScore.h"
#include "scoring/ScoreManager.h"
#include "support/GameSceneFixture.h"
#include "ui/CurrentLevelDisplayer.h"
#include "ui/FeverBar.h"
#include "ui/ProgressionBar.h"
#include "ui/RunHudBuilder.h"

namespace pp::testing {
namespace {

// Shared access to the HUD pieces. They are looked up afresh in each call, so no pointer is kept
// across a StartAt that loads the scene again.
class RunHudTest : public GameSceneFixture {
  protected:
    // The level must be stored before the load for the scene to start on it.
    void StartAt(int level) {
        Prefs::SetInt(SaveKeys::CurrentLevel.name, level);
        scene.LoadAndStart();
    }
    // Gives null for a path that does not exist under HudCanvas, but HudCanvas itself must be
    // there. Inactive objects are found too: the tests read activeSelf on hidden ones.
    GameObject* Find(const char* path) {
        Transform* t = scene.engine().Find("HudCanvas")->transform().Find(path);
        return t ? t->gameObject() : nullptr;
    }
    FeverBar& Bar() { return *scene.engine().FindObjectOfType<FeverBar>(true); }
    float BarFill() { return Bar().fillImage->fillAmount; }
    // Counts a hidden parent as well, so the answer is what the player sees and not just the bar's
    // own switch.
    bool BarShown() { return Bar().gameObject()->activeInHierarchy(); }
    FeverManager& Fever() { return *scene.hub().FeverManager(); }
    float ProgressFill() {
        return scene.engine().FindObjectOfType<ProgressionBar>(true)->fillImage->fillAmount;
    }
};

TEST_F(RunHudTest, HiddenUnderTheStartScreenAndPoppedInByTheFirstTap) {
    Prefs::SetInt(SaveKeys::CurrentLevel.name, 3);
    // A plain load leaves the start screen up, unlike StartAt, so the tap below is what begins the
    // run.
    scene.Load();
    scene.RunFrames(2);
    EXPECT_FALSE(Find("Hud")->activeSelf());
    scene.Tap();
    EXPECT_TRUE(Find("Hud")->activeSelf());
    // Read straight after the tap, while the pop is still growing; half a second later it must
    // have settled at full size.
    EXPECT_LT(Find("Hud/Top")->transform().localScale().x, 1.0f);
    scene.RunFrames(30);
    EXPECT_FLOAT_EQ(Find("Hud/Top")->transform().localScale().x, 1.0f);
    EXPECT_FALSE(BarShown());  // no streak yet
    // The end screens open over it.
    scene.levelManager().LevelFinished(true);
    EXPECT_TRUE(Find("Hud")->activeSelf());
}

struct LabelCase {
    int level;
    bool bonus;
    const char* text;
    bool shown;
};
class LevelLabelTest : public RunHudTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(LevelLabelTest, TheLabelNamesTheLevelAndTheControllerPicksWhatShows) {
    // The bonus flag is stored ahead of the load, as the level is; the assertion after it confirms
    // that the level really is a bonus one.
    if (GetParam().bonus) Prefs::SetInt(SaveKeys::ShowBonusLevel.name, 1);
    StartAt(GetParam().level);
    ASSERT_EQ(scene.level()->isBonusLevel, GetParam().bonus);
    // The text is filled in even when the label is hidden: level 0 reads LEVEL 0 with its object
    // switched off.
    EXPECT_EQ(Find("Hud/Top/Level")->GetComponent<Text>()->text(), GetParam().text);
    EXPECT_EQ(Find("Hud/Top/Level")->activeSelf(), GetParam().shown);
    EXPECT_EQ(Find("Hud/Top/Progression")->activeSelf(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LevelLabelTest,
    ::testing::Values(LabelCase{7, false, "LEVEL 7", true}, LabelCase{1, false, "LEVEL 1", true},
                      // The onboarding run names no level.
                      LabelCase{0, false, "LEVEL 0", false}, LabelCase{5, true, "LEVEL 5", false}),
    [](const auto& info) {
        return "Level" + std::to_string(info.param.level) + (info.param.bonus ? "Bonus" : "");
    });

TEST_F(RunHudTest, TheProgressionBarGlidesToTheScoresProgressionAtHalfABarASecond) {
    StartAt(2);
    auto* score = dynamic_cast<ProgressionScore*>(scene.hub().ScoreManager()->Score());
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(ProgressFill(), 0.0f);
    // The amount is taken from the maximum score, so the target is 0.4 whatever that maximum is.
    scene.hub().ScoreManager()->IncrementScore(static_cast<float>(score->MaxScore()) * 0.4f);
    ASSERT_FLOAT_EQ(score->GetProgression(), 0.4f);
    scene.RunFrames(30);  // half a second
    EXPECT_NEAR(ProgressFill(), 0.25f, 1e-5f);
    scene.RunFrames(30);
    EXPECT_FLOAT_EQ(ProgressFill(), 0.4f);  // it stops at the progression
    score->Reset();
    // Twelve frames are 0.2 s, which at half a bar a second takes 0.1 off the 0.4.
    scene.RunFrames(12);
    EXPECT_NEAR(ProgressFill(), 0.3f, 1e-5f);  // and glides back down as well
    scene.RunFrames(60);
    EXPECT_EQ(ProgressFill(), 0.0f);
}

TEST_F(RunHudTest, TheFeverBarShowsTheStreakAndHidesWithoutOne) {
    StartAt(2);
    EXPECT_FALSE(BarShown());
    EXPECT_EQ(BarFill(), 0.0f);
    Fever().IncrementFeverCounter();
    EXPECT_TRUE(BarShown());
    scene.RunFrames(30);  // the 0.5 s glide
    EXPECT_FLOAT_EQ(BarFill(), 1.0f / 3.0f);
    Fever().IncrementFeverCounter();
    // Half of the glide, so the fill must lie strictly between one and two thirds; the bounds do
    // not fix the shape of the glide.
    scene.RunFrames(15);
    EXPECT_GT(BarFill(), 1.0f / 3.0f);
    EXPECT_LT(BarFill(), 2.0f / 3.0f);
    scene.RunFrames(15);
    EXPECT_FLOAT_EQ(BarFill(), 2.0f / 3.0f);
    Fever().ResetFeverCounter();  // a hit
    EXPECT_FALSE(BarShown());
}

TEST_F(RunHudTest, InFeverTheBarDrainsOverTheFeverAndHidesWhenItStops) {
    StartAt(2);
    // Three steps complete the streak, matching the thirds seen in the fill, but the fever itself
    // begins in the next frame.
    for (int i = 0; i < 3; ++i)
        Fever().IncrementFeverCounter();
    scene.RunFrames(1);  // the fever starts
    ASSERT_TRUE(Fever().feverActivated);
    EXPECT_TRUE(BarShown());
    const float atStart = BarFill();
    EXPECT_GT(atStart, 0.99f);
    // Thirty frames for each second of fever is half of its 60, so a fever of 5 s would run 150 of
    // 300 frames and lose half the bar. Measuring from atStart leaves out what the first frame may
    // already have drained.
    const int half = static_cast<int>(Fever().feverDuration * 30);
    scene.RunFrames(half);
    EXPECT_NEAR(BarFill(), atStart - 0.5f, 1e-5f);  // an even drain
    EXPECT_TRUE(BarShown());
    while (Fever().feverActivated)
        scene.RunFrames(1);
    EXPECT_FALSE(BarShown());
}

struct HiddenCase {
    const char* name;
    bool endPhase, bonus;
};
class FeverBarHiddenTest : public RunHudTest, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(FeverBarHiddenTest, NoStreakShowsThere) {
    const HiddenCase& c = GetParam();
    StartAt(2);
    Fever().IncrementFeverCounter();
    ASSERT_TRUE(BarShown());
    scene.level()->playingEndLevel = c.endPhase;
    scene.level()->isBonusLevel = c.bonus;
    // The counter is written directly and the bar refreshed by hand, so the choice is made with a
    // streak of two present and just the level's flag to hide it.
    Fever().feverCounter = 2;
    Bar().SetFeverAmount();
    EXPECT_FALSE(BarShown());
}

INSTANTIATE_TEST_SUITE_P(Where, FeverBarHiddenTest,
                         ::testing::Values(HiddenCase{"AtTheGates", true, false},
                                           HiddenCase{"InABonusLevel", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunHudTest, TheEndOfTheLevelHidesTheFeverBar) {
    // Both endings run on one fixture. The second StartAt loads again, and a new streak must be
    // able to show the bar after the first ending hid it.
    for (bool won : {true, false}) {
        SCOPED_TRACE(won);
        StartAt(2);
        Fever().IncrementFeverCounter();
        ASSERT_TRUE(BarShown());
        scene.levelManager().LevelFinished(won);
        EXPECT_FALSE(BarShown());
    }
}

// The HUD's texts at their largest fit their boxes (canvas units: the text is rendered at one
// pixel per unit).
TEST_F(RunHudTest, EveryTextFitsItsBox) {
    if (!UiFontAvailable(UiFont::Default, true)) GTEST_SKIP() << "Noto Sans is not installed";
    StartAt(2);
    struct Label {
        const char* path;
        std::string text;  // empty: as built
    };
    // A four-digit level stands for a wide label; the other two are measured with the text they
    // were built with.
    for (const Label& label :
         {Label{"Hud/Top/Level", CurrentLevelDisplayer::LevelLabel(9999)},
          Label{"Hud/FeverBar/Caption", ""}, Label{"Hud/Top/BonusLevelBar/Label", ""}}) {
        SCOPED_TRACE(label.path);
        GameObject* go = Find(label.path);
        ASSERT_NE(go, nullptr);
        Text* text = go->GetComponent<Text>();
        if (!label.text.empty()) text->SetText(label.text);
        const UiImageRef& image = text->Rendered(1.0f, 0);
        ASSERT_NE(image, nullptr);
        const Vec2 box = go->GetComponent<RectTransform>()->sizeDelta;
        EXPECT_LE(image->width, box.x) << text->text();
        EXPECT_LE(image->height, box.y) << text->text();
    }
}

}  // namespace
}  // namespace pp::testing
