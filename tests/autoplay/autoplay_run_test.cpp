#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "autoplay/AutoplayRun.h"
#include "core/PlayerMode.h"
#include "core/SaveKeys.h"
#include "game/LevelManager.h"
#include "platform/prefs/PrefsStore.h"
#include "support/GameSceneFixture.h"

namespace pp::testing {
namespace {

std::vector<nlohmann::json> Lines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// The whole headless job on the real scene: every level ends, won levels move on and each gets
// its line, then the totals.
TEST(AutoplayRun, PlaysLevelsToTheirEndAndMovesOnAfterAWin) {
    GameScene scene;  // fresh store, scripted SDK, the game's own scene registered
    AutoplayOptions options;
    options.levels = 3;
    std::ostringstream out, progress;
    const AutoplayTotals totals = RunAutoplay(scene.engine(), options, out, progress);
    const auto lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 4u) << out.str();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(lines[i].dump());
        EXPECT_NE(lines[i]["result"], "timeout");
        EXPECT_GT(lines[i]["walls"].get<int>(), 0);
    }
    EXPECT_EQ(lines[3]["totals"]["played"], 3);
    EXPECT_EQ(totals.played, 3);
    EXPECT_EQ(totals.timeouts, 0);
}

}  // namespace
}  // namespace pp::testing

namespace pp::testing {
namespace {

AutoplayTotals Play(GameScene& scene, int levels, float skill, uint32_t seed,
                    std::vector<nlohmann::json>* lines = nullptr) {
    AutoplayOptions options;
    options.levels = levels;
    options.skill = skill;
    options.seed = seed;
    std::ostringstream out, progress;
    const AutoplayTotals totals = RunAutoplay(scene.engine(), options, out, progress);
    if (lines) *lines = Lines(out.str());
    return totals;
}

// The game is fair: a flawless finger wins the first thirty levels in a row, through real holes
// and real ray casts; a clumsy one fails walls.
TEST(AutoplayRun, FullSkillWinsTheFirstThirtyLevelsAndLowSkillFailsWalls) {
    {
        GameScene scene;
        std::vector<nlohmann::json> lines;
        const AutoplayTotals totals = Play(scene, 30, 1.0f, 1, &lines);
        EXPECT_EQ(totals.won, 30);
        ASSERT_EQ(lines.size(), 31u);
        for (int i = 0; i < 30; ++i)
            EXPECT_EQ(lines[i]["index"], i) << lines[i].dump();
    }
    {
        GameScene scene;
        const AutoplayTotals totals = Play(scene, 10, 0.3f, 1);
        EXPECT_GT(totals.failed, 0);
        EXPECT_GT(totals.lost, 0);
    }
}

// Every move's walls can be passed by a finger that reads them: one level of each at full skill.
TEST(AutoplayRun, EveryMoveCanBeWonAtFullSkill) {
    for (int m = 0; m < kPlayerModeCount; ++m) {
        const auto mode = static_cast<PlayerMode>(m);
        SCOPED_TRACE(PlayerModeUtils::ModeName(mode));
        GameScene scene;
        Prefs::SetInt("KEY_CURRENT_LEVEL", 3);
        Prefs::SetInt(SaveKeys::HasUnlockedNewPose.name, 1);
        Prefs::SetInt(SaveKeys::LatestPoseUsed.name, m);
        std::vector<nlohmann::json> lines;
        const AutoplayTotals totals = Play(scene, 1, 1.0f, 2, &lines);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0]["move"], PlayerModeUtils::ModeName(mode));
        EXPECT_EQ(totals.won, 1) << lines[0].dump();
    }
}

}  // namespace
}  // namespace pp::testing
