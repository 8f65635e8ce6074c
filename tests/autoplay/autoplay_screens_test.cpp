// The autoplay between runs: it goes through the screens as a player does, pressing their
// buttons through the input queue, and takes the offers the end of a level makes.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "autoplay/AutoplayRun.h"
#include "game/GameManager.h"
#include "platform/scene/GameObject.h"
#include "platform/sdk/ScriptedSdkBackend.h"
#include "platform/ui/Button.h"
#include "support/GameSceneFixture.h"
#include "support/JsonLines.h"
#include "ui/LevelButton.h"
#include "ui/ScreenManager.h"

namespace pp::testing {
namespace {

using test::JsonLines;

// A won level is left only by a press on its win screen's button: with that button deaf (its
// click leads nowhere) the bot presses in vain, and the level ends as a timeout (the win already
// moved the saved level on, so the reload plays the next one).
TEST(AutoplayScreens, AWonLevelIsLeftOnlyByPressingItsNextButton) {
    GameScene scene([](GameManager& gm) {
        for (LevelButton* b :
             gm.ScreenManager()->winScreen->gameObject()->GetComponentsInChildren<LevelButton>(
                 true))
            b->SetEnabled(false);  // never subscribes to its button's click
    });
    AutoplayOptions options;
    options.levels = 2;
    options.maxLevelSeconds = 40;  // the first level is won in about 21 s
    std::ostringstream out, progress;
    const AutoplayTotals totals = RunAutoplay(scene.engine(), options, out, progress);
    const auto lines = JsonLines(out.str());
    ASSERT_EQ(lines.size(), 3u) << out.str();
    EXPECT_EQ(lines[0]["result"], "timeout");
    EXPECT_EQ(lines[0]["index"], 0);
    EXPECT_EQ(lines[0]["passed"], 3);  // the run itself was won
    EXPECT_EQ(lines[1]["index"], 1);
    EXPECT_EQ(lines[1]["result"], "won");  // the last level is not left: its line is written
    EXPECT_EQ(totals.timeouts, 1) << out.str();
    ASSERT_EQ(scene.sdk().gamesFinished.size(), 1u) << "only the restart after the timeout";
    EXPECT_FALSE(scene.sdk().gamesFinished[0].levelComplete);
}

}  // namespace
}  // namespace pp::testing
