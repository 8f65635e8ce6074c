// The win screen's row of stars, as the game's own scene builds it.
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <filesystem>
#include <vector>

#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "scoring/ScoreManager.h"
#include "scoring/StarScore.h"
#include "support/GameSceneFixture.h"
#include "ui/StarScoreDisplayer.h"
#include "ui/UiCompositor.h"

namespace pp::testing {
namespace {

// Points one at a time, as passages score them, until `stars` are won.
void WinStars(StarScore& score, int stars) {
    // The points a star costs stay out of the test: scoring stops on the first point that brings
    // NumberOfStars to the wanted count, and 0 scores nothing. The count must be one the score can
    // reach, or the loop does not end.
    while (score.NumberOfStars() < stars)
        score.IncrementScore(1);
}

// Tells the rows apart by the name of their grandparent, so a row elsewhere in the scene is passed
// over. Both parents are checked first because a row may sit at or near the root. Null when no row
// hangs under the win screen.
StarScoreDisplayer* WinScreenRow() {
    for (StarScoreDisplayer* row : FindObjectsOfType<StarScoreDisplayer>(true))
        if (row->transform().parent() && row->transform().parent()->parent() &&
            row->transform().parent()->parent()->gameObject()->name() == "WinScreen")
            return row;
    return nullptr;
}

TEST(StarRow, TheWinScreenFillsOneStarForEachStarWon) {
    struct Case {
        int stars;
        std::vector<bool> filled;
    };
    const Case cases[] = {{0, {false, false, false}},
                          {1, {true, false, false}},
                          {2, {true, true, false}},
                          {3, {true, true, true}}};
    // A new scene for each case, so points from the case before do not carry over.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.stars << " stars");
        GameScene scene;
        scene.LoadAndStart();
        auto* score = FindObjectOfType<StarScore>(true);
        ASSERT_NE(score, nullptr);
        WinStars(*score, c.stars);
        // No frame is run after this call, so the sprites and colours compared below must already
        // be in place when it returns.
        scene.levelManager().LevelFinished(true);
        StarScoreDisplayer* row = WinScreenRow();
        ASSERT_NE(row, nullptr);
        // A hidden row could hold the right sprites and still show the player nothing.
        ASSERT_TRUE(row->gameObject()->activeInHierarchy());
        const Image* images[3] = {row->starOne, row->starTwo, row->starThree};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(images[i]->sprite, c.filled[i] ? row->starFilled : row->starEmpty);
            EXPECT_EQ(images[i]->color, c.filled[i] ? row->filledColor : row->emptyColor)
                << "star " << i + 1;
        }
    }
}

TEST(StarRow, TwoStarsReadAsTwoGoldStarsAndADarkOneOnTheWinScreen) {
    GameScene scene;
    scene.LoadAndStart();
    WinStars(*FindObjectOfType<StarScore>(true), 2);
    scene.levelManager().LevelFinished(true);
    scene.RunFrames(60);  // the stars have popped in
    UiDrawList list;
    BuildUiDrawList(scene.engine(), 540, 960, list);
    Picture pic = HomeBackdrop(540, 960);
    Composite(list, pic);
    const std::filesystem::path dir =
        std::filesystem::path(POSEPASS_TEST_BINARY_DIR) / "ui-snapshots";
    std::filesystem::create_directories(dir);
    // The picture is kept for a person to look at; the checks below read the pixels in memory. The
    // last argument is the row stride, four bytes a pixel.
    stbi_write_png((dir / "win-stars.png").string().c_str(), pic.width, pic.height, 4,
                   pic.rgba.data(), pic.width * 4);
    // Star centres at half the reference canvas: the row at y 1040, the side stars 250 out
    // and 30 lower.
    auto gold = [](Color c) { return c.r > 0.9f && c.g > 0.7f && c.b < 0.4f; };
    // x is the middle, 540 / 2 = 270, less 250 / 2 = 125; y is (1040 + 30) / 2 = 535.
    EXPECT_TRUE(gold(pic.At(270 - 125, 535)));
    EXPECT_TRUE(gold(pic.At(270, 520)));
    EXPECT_FALSE(gold(pic.At(270 + 125, 535)));
    // Not being gold would also hold for a pale star or a bright backdrop, so the red channel must
    // be low as well.
    EXPECT_LT(pic.At(270 + 125, 535).r, 0.5f) << "the third star shows empty and dark";
}

TEST(StarRow, ASceneWithoutAStarScoreIsReported) {
    Engine engine;
    // Captures from before the row is built, so the error is caught whether it is logged on
    // building or in the first frame.
    ScopedLogCapture log;
    GameObject* canvas = engine.CreateGameObject("Canvas");
    canvas->AddComponent<Canvas>();
    BuildStarRow(&canvas->transform(), 500);
    engine.RunFrames(1, 60.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "No StarScore detected in the scene. You should use a StarScore on "
                             "ScoreManager for using this prefabs."));
}

}  // namespace
}  // namespace pp::testing
