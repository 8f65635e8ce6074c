/*
 * Runs two progress bars inside loaded game scenes and checks what they show against known scores.
 * The saved level goes into Prefs first, the scene is loaded and started, then points go in
 * through the hub's ScoreManager and frames are run so that the fill can follow. The steps bar is
 * one the scene already holds, while the star bar is built by a callback given to the scene. Star
 * marks react within the scoring call itself, but the fills are read after a frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/SaveKeys.h"
#include "game/GameManager.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiShapes.h"
#include "scoring/ScoreManager.h"
#include "scoring/StarScore.h"
#include "support/GameSceneFixture.h"
#include "ui/StarProgressionBar.h"
#include "ui/StepsProgressionBar.h"

namespace pp::testing {
namespace {

// One row of expectations per saved level. A group is three levels, so the fill follows ((level -
// 1) % 3) / 2: level 8 gives 7 % 3 = 1 and half a bar, with the group's first two numbers, 7 and
// 8, as the texts.
struct StepsCase {
    int level;
    float fill;  // at the level's start
    const char* text1;
    const char* text2;
    bool circle2, circle3;  // reached
};

class StepsBarTest : public ::testing::TestWithParam<StepsCase> {
  protected:
    GameScene scene;
    // The search includes inactive objects, because the bar's object is switched off when the
    // scene starts.
    StepsProgressionBar& bar() {
        return *scene.engine().FindObjectOfType<StepsProgressionBar>(true);
    }
    bool Reached(Image* circle) { return circle->sprite == bar().circleFilled; }
};

TEST_P(StepsBarTest, EachGroupOfThreeLevelsIsOneBar) {
    const StepsCase& c = GetParam();
    Prefs::SetInt(SaveKeys::CurrentLevel.name, c.level);
    scene.LoadAndStart();
    EXPECT_FALSE(bar().gameObject()->activeSelf()) << "the controller keeps it hidden";
    EXPECT_FLOAT_EQ(bar().fillImage->fillAmount, c.fill);
    EXPECT_FLOAT_EQ(bar().levelAddOn, c.fill);
    EXPECT_EQ(bar().text1->text(), c.text1);
    EXPECT_EQ(bar().text2->text(), c.text2);
    EXPECT_EQ(Reached(bar().circle2), c.circle2);
    EXPECT_EQ(Reached(bar().circle3), c.circle3);

    // This level's progress fills its half of the bar at half a bar a second; the third level
    // of a group stays full.
    bar().gameObject()->SetActive(true);
    ScoreManager& score = *scene.hub().ScoreManager();
    score.IncrementScore(4);
    const float progression = dynamic_cast<StarScore*>(score.Score())->GetProgression();
    // The floor matters for the mid-glide check: half of 0.3 is 0.15, more than the 0.125 that
    // fifteen frames can add, so below a full bar the fill is still moving when it is read.
    ASSERT_GT(progression, 0.3f);  // 4 of the level's maximum score (8 or 10)
    scene.RunFrames(15);           // a quarter of a second
    // Level 2 at progression 0.4 has the target 0.5 + 0.2 = 0.7 and reads 0.625 after the quarter
    // second; level 3 is already at 1, where the min keeps 1.
    const float target = c.fill == 1 ? 1.0f : c.fill + 0.5f * progression;
    EXPECT_NEAR(bar().fillImage->fillAmount, std::min(target, c.fill + 0.125f), 1e-5f);
    scene.RunFrames(60);
    EXPECT_FLOAT_EQ(bar().fillImage->fillAmount, target);
}

INSTANTIATE_TEST_SUITE_P(Levels, StepsBarTest,
                         ::testing::Values(StepsCase{1, 0, "1", "2", false, false},
                                           StepsCase{2, 0.5f, "1", "2", true, false},
                                           StepsCase{3, 1, "1", "2", true, true},
                                           StepsCase{4, 0, "4", "5", false, false},
                                           StepsCase{8, 0.5f, "7", "8", true, false},
                                           StepsCase{9, 1, "7", "8", true, true}),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

// A star bar on the run's interface, 540 wide, with its three marks.
struct StarBarScene {
    StarProgressionBar* bar = nullptr;
    // These are declared before the scene, so they exist when its callback reads them and outlive
    // it on destruction.
    UiImageRef empty = MakeRing(40, 6), filled = MakeStar(40);
    GameScene scene{[this](GameManager&) {
        Engine& engine = Engine::Current();
        GameObject* go = engine.CreateGameObject("StarBar", &engine.Find("HudCanvas")->transform());
        go->AddComponent<RectTransform>()->Place({0.5f, 0}, {540, 44}, {0, 300});
        GameObject* fill = engine.CreateGameObject("Fill", &go->transform());
        fill->AddComponent<RectTransform>()->Stretch();
        Image* fillImage = fill->AddComponent<Image>();
        fillImage->fillMethod = FillMethod::Horizontal;
        bar = go->AddComponent<StarProgressionBar>();
        bar->fillImage = fillImage;
        bar->emptyStar = empty;
        bar->filledStar = filled;
        Image* marks[3];
        // The marks start at the same spot; the bar is expected to move them along x and leave the
        // -30 in y alone.
        for (int i = 0; i < 3; ++i) {
            GameObject* mark =
                engine.CreateGameObject("Star" + std::to_string(i), &go->transform());
            mark->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {40, 40});
            mark->transform().SetLocalPosition({0, -30, 0});
            marks[i] = mark->AddComponent<Image>();
        }
        bar->starOne = marks[0];
        bar->starTwo = marks[1];
        bar->starThree = marks[2];
    }};
};

TEST(StarProgressionBar, MarksStandAtTheirScoresAndFillAsTheStarsAreWon) {
    StarBarScene s;
    Prefs::SetInt(SaveKeys::CurrentLevel.name, 2);
    s.scene.LoadAndStart();
    StarProgressionBar& bar = *s.bar;
    // Thresholds 4, 6 and 8 of 10 along the 500 inside the padding, from the bar's centre.
    EXPECT_FLOAT_EQ(bar.starOne->transform().localPosition().x, -50.0f);
    // Half of the 500 lies left of the centre, so a threshold of 0.6 lands at -250 + 300 = 50.
    EXPECT_FLOAT_EQ(bar.starTwo->transform().localPosition().x, 50.0f);
    EXPECT_FLOAT_EQ(bar.starThree->transform().localPosition().x, 150.0f);
    for (Image* mark : {bar.starOne.get(), bar.starTwo.get(), bar.starThree.get()}) {
        EXPECT_FLOAT_EQ(mark->transform().localPosition().y, -30.0f);
        EXPECT_EQ(mark->sprite, s.empty);
    }

    ScoreManager& score = *s.scene.hub().ScoreManager();
    score.IncrementScore(3);
    s.scene.RunFrames(1);
    EXPECT_FLOAT_EQ(bar.fillImage->fillAmount, 0.3f);  // at once
    // The fourth point reaches the first threshold, and the mark is checked with no frame run in
    // between.
    score.IncrementScore(1);
    EXPECT_EQ(bar.starOne->sprite, s.filled);
    EXPECT_EQ(bar.starTwo->sprite, s.empty);
    bar.OnWinStar(4);  // no such star: nothing
    bar.OnWinStar(0);
    EXPECT_EQ(bar.starThree->sprite, s.empty);
    score.IncrementScore(2);
    score.IncrementScore(2);
    EXPECT_EQ(bar.starTwo->sprite, s.filled);
    EXPECT_EQ(bar.starThree->sprite, s.filled);
    s.scene.RunFrames(1);
    EXPECT_FLOAT_EQ(bar.fillImage->fillAmount, 0.8f);

    // The marks must empty within this call, while the fill is given a frame to drop back.
    dynamic_cast<StarScore*>(score.Score())->Reset();
    for (Image* mark : {bar.starOne.get(), bar.starTwo.get(), bar.starThree.get()})
        EXPECT_EQ(mark->sprite, s.empty);
    s.scene.RunFrames(1);
    EXPECT_FLOAT_EQ(bar.fillImage->fillAmount, 0.0f);
}

}  // namespace
}  // namespace pp::testing
