#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "autoplay/AutoplayRun.h"
#include "core/PlayerMode.h"
#include "core/SaveKeys.h"
#include "game/LevelManager.h"
#include "gameplay/BonusPlayerMask.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/PrefsTestSupport.h"
#include "platform/scene/Log.h"
#include "platform/sdk/ScriptedSdkBackend.h"
#include "support/GameSceneFixture.h"
#include "support/JsonLines.h"
#include "support/LineWatcher.h"
#include "support/RefusingVfs.h"

namespace pp::testing {
namespace {

using test::JsonLines;

// The totals line and the returned totals add up the level lines.
void ExpectTotalsAddUpTheLines(const std::vector<nlohmann::json>& lines,
                               const AutoplayTotals& totals) {
    ASSERT_FALSE(lines.empty());
    int won = 0, lost = 0, passed = 0, perfect = 0, failed = 0;
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        won += lines[i]["result"] == "won";
        lost += lines[i]["result"] == "lost";
        passed += lines[i]["passed"].get<int>();
        perfect += lines[i]["perfect"].get<int>();
        failed += lines[i]["failed"].get<int>();
    }
    const nlohmann::json& t = lines.back()["totals"];
    const int played = static_cast<int>(lines.size()) - 1;
    EXPECT_EQ(t["played"], played);
    EXPECT_EQ(t["won"], won);
    EXPECT_EQ(t["lost"], lost);
    EXPECT_EQ(t["passed"], passed);
    EXPECT_EQ(t["perfect"], perfect);
    EXPECT_EQ(t["failed"], failed);
    EXPECT_EQ(totals.played, played);
    EXPECT_EQ(totals.won, won);
    EXPECT_EQ(totals.lost, lost);
    EXPECT_EQ(totals.passed, passed);
    EXPECT_EQ(totals.perfect, perfect);
    EXPECT_EQ(totals.failed, failed);
}

// As the end screens would: the next level after a win, the same one again after a loss (each
// choice reported as a finished game, complete or not, before the last level's end, which
// chooses nothing); and the stars follow the score's thresholds 4, 6 and 8.
void ExpectEachLineFollowsTheOneBefore(const std::vector<nlohmann::json>& lines, int firstIndex,
                                       const ScriptedSdkBackend& sdk) {
    int index = firstIndex;
    const size_t levels = lines.size() - 1;
    ASSERT_EQ(sdk.gamesFinished.size(), levels - 1) << "a choice after every level but the last";
    for (size_t i = 0; i < levels; ++i) {
        SCOPED_TRACE(lines[i].dump());
        EXPECT_EQ(lines[i]["index"], index);
        const bool won = lines[i]["result"] == "won";
        if (i + 1 < levels) {
            EXPECT_EQ(sdk.gamesFinished[i].levelComplete, won);
            EXPECT_EQ(sdk.gamesFinished[i].score, static_cast<float>(index));
        }
        if (won) ++index;
        const int score = lines[i]["score"].get<int>();
        EXPECT_EQ(lines[i]["stars"], (score >= 4) + (score >= 6) + (score >= 8));
    }
}

// The whole headless job on the real scene: every level ends, won levels move on and each gets
// its line, then the totals.
TEST(AutoplayRun, PlaysLevelsToTheirEndAndMovesOnAfterAWin) {
    GameScene scene;  // fresh store, scripted SDK, the game's own scene registered
    AutoplayOptions options;
    options.levels = 3;
    std::ostringstream out, progress;
    // The gates draw their poses from the clock's millisecond: held, so the run repeats.
    BonusPlayerMask::millisecondClock = [] { return 7; };
    BonusPlayerMask::latestRandomProgress = 0;
    const AutoplayTotals totals = RunAutoplay(scene.engine(), options, out, progress);
    BonusPlayerMask::millisecondClock = nullptr;
    const auto lines = JsonLines(out.str());
    ASSERT_EQ(lines.size(), 4u) << out.str();
    // Three walls, then four; the third perfect passage in a row starts a fever (on the fourth
    // wall it smashes that wall), which ends at the gates. The finger matches the gates as long
    // as it keeps up with them. A point per perfect passage, smashed wall and gate, capped at 10;
    // stars at 4, 6 and 8 points.
    struct Expected {
        int walls, passed, perfect, gate, score, stars, fevers;
    };
    const Expected expected[] = {
        {3, 3, 3, 10, 10, 3, 1}, {3, 3, 3, 6, 9, 3, 1}, {4, 4, 3, 6, 10, 3, 1}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(lines[i].dump());
        const Expected& e = expected[i];
        EXPECT_EQ(lines[i]["result"], "won");
        EXPECT_EQ(lines[i]["walls"], e.walls);
        EXPECT_EQ(lines[i]["passed"], e.passed);
        EXPECT_EQ(lines[i]["perfect"], e.perfect);
        EXPECT_EQ(lines[i]["failed"], 0);
        EXPECT_EQ(lines[i]["gate"], e.gate);
        EXPECT_EQ(lines[i]["score"], e.score);
        EXPECT_EQ(lines[i]["stars"], e.stars);
        EXPECT_EQ(lines[i]["fevers"], e.fevers);
    }
    ExpectEachLineFollowsTheOneBefore(lines, 0, scene.sdk());
    ExpectTotalsAddUpTheLines(lines, totals);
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
    // The gates draw their poses from the clock's millisecond: held, as a seeded program run
    // holds it, so a run repeats (a finale once ran past its limit on an unlucky millisecond).
    BonusPlayerMask::millisecondClock = [] { return 7; };
    BonusPlayerMask::latestRandomProgress = 0;
    const AutoplayTotals totals = RunAutoplay(scene.engine(), options, out, progress);
    BonusPlayerMask::millisecondClock = nullptr;
    if (lines) *lines = JsonLines(out.str());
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
        ExpectTotalsAddUpTheLines(lines, totals);
        ExpectEachLineFollowsTheOneBefore(lines, 0, scene.sdk());
    }
    {
        GameScene scene;
        std::vector<nlohmann::json> lines;
        const AutoplayTotals totals = Play(scene, 10, 0.3f, 1, &lines);
        EXPECT_GT(totals.failed, 0);
        EXPECT_GT(totals.lost, 0);
        EXPECT_GT(totals.won, 0);
        ExpectTotalsAddUpTheLines(lines, totals);
        ExpectEachLineFollowsTheOneBefore(lines, 0, scene.sdk());
    }
}

// The wallet the run ends with is the one it began with plus what each level added: the gems
// picked up, then on a win the gate's multiple of them (no multiplier screen without a video),
// or a bonus level's 50, and the gems of a chest that opened.
TEST(AutoplayRun, TheStoredWalletGrowsByWhatEachLevelAdded) {
    GameScene scene;
    Saved::Set(SaveKeys::TotalGems, 25);
    Saved::Set(SaveKeys::CurrentLevel, 5);
    Saved::Set(SaveKeys::ShowBonusLevel, 1);  // the first level played is a bonus level
    std::vector<nlohmann::json> lines;
    const AutoplayTotals totals = Play(scene, 3, 1.0f, 1, &lines);
    ASSERT_EQ(lines.size(), 4u);
    int added = 0;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(lines[static_cast<size_t>(i)].dump());
        const nlohmann::json& line = lines[static_cast<size_t>(i)];
        ASSERT_EQ(line["result"], "won");
        EXPECT_GT(line["gems"].get<int>(), 0);
        const int gems = line["gems"], gemsAdded = line["gemsAdded"];
        int chestGems = 0;  // an opened chest's gems join the level's
        for (const nlohmann::json& reward : line["rewards"])
            chestGems += reward["gems"].get<int>();
        if (i == 0)
            EXPECT_EQ(gemsAdded, gems + 50 + chestGems);
        else
            EXPECT_EQ(gemsAdded, gems * line["gate"].get<int>() + chestGems);
        added += gemsAdded;
    }
    EXPECT_EQ(lines[3]["totals"]["wallet"], 25 + added);
    EXPECT_EQ(totals.wallet, 25 + added);
    EXPECT_EQ(Saved::Get(SaveKeys::TotalGems), 25 + added);
    EXPECT_EQ(
        lines[3]["totals"]["gems"],
        lines[0]["gems"].get<int>() + lines[1]["gems"].get<int>() + lines[2]["gems"].get<int>());
}

// The gates come faster and faster: even a flawless finger is through the first level's finale
// (its slowest, with the onboarding's low speed and long gaps) within 11 s, where it once took
// 27 s of a 41 s level. All ten gates at that level's speed take 10.98 s.
TEST(AutoplayRun, TheFirstLevelsGateFinaleIsShortAtFullSkill) {
    GameScene scene;
    std::vector<nlohmann::json> lines;
    Play(scene, 1, 1.0f, 1, &lines);
    ASSERT_EQ(lines.size(), 2u);
    SCOPED_TRACE(lines[0].dump());
    EXPECT_EQ(lines[0]["index"], 0);
    EXPECT_EQ(lines[0]["result"], "won");
    const double finale = lines[0]["finaleSeconds"].get<double>();
    EXPECT_GT(finale, 0.0);
    EXPECT_LE(finale, 11.0);
    EXPECT_LT(finale, lines[0]["seconds"].get<double>());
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

namespace pp::testing {
namespace {

// The disk goes away after one level line and may come back after a later one: each line says
// whether the save holds the run so far, the first unsaved one says why, and the totals (after
// a last retry) say whether the save holds the whole run.
TEST(AutoplayRun, EachLineAndTheTotalsSayWhetherTheSaveHoldsTheRun) {
    // The first write after the first level's line is the perfect passes' count.
    const std::string kWhy = "could not write \"NUMBER_OF_PERFECTS\": database or disk is full";
    struct Case {
        const char* name;
        int refuseAfterLine, allowAfterLine;  // -1: never
        std::vector<bool> linesSaving;
        bool totalsSaving;
        int savedLevel;
    };
    const Case cases[] = {
        {"the disk never comes back", 0, -1, {true, false, false}, false, 1},
        {"it comes back during the run", 0, 1, {true, false, true}, true, 3},
        {"it comes back before the totals", 0, 2, {true, false, false}, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedLogCapture log;
        test::TempFolder folder;
        test::RefusingVfs disk;
        {
            GameScene scene;
            PrefsFileOptions owned;
            owned.exclusive = true;
            Prefs::Install(OpenPrefsFile(folder / "prefs.db", owned).store);
            int line = 0;
            test::LineWatcher out([&](const std::string&) {
                if (line == c.refuseAfterLine) disk.Refuse(true);
                if (line == c.allowAfterLine) disk.Refuse(false);
                ++line;
            });
            std::ostringstream progress;
            AutoplayOptions options;
            options.levels = 3;
            const AutoplayTotals totals = RunAutoplay(scene.engine(), options, out, progress);
            auto lines = JsonLines(out.text());
            ASSERT_EQ(lines.size(), 4u) << out.text();
            for (int i = 0; i < 3; ++i) {
                SCOPED_TRACE(lines[i].dump());
                EXPECT_EQ(lines[i]["result"], "won");
                EXPECT_EQ(lines[i]["saving"], c.linesSaving[i]);
                // Only the first unsaved line says why.
                const bool first = !c.linesSaving[i] && (i == 0 || c.linesSaving[i - 1]);
                EXPECT_EQ(lines[i].value("notSavingReason", ""), first ? kWhy : "");
            }
            nlohmann::json& t = lines[3]["totals"];
            EXPECT_EQ(t["saving"], c.totalsSaving);
            EXPECT_EQ(t.value("notSavingReason", ""), c.totalsSaving ? "" : kWhy);
            EXPECT_EQ(totals.saving, c.totalsSaving);
            EXPECT_EQ(AutoplayFailures(totals, options).size(), c.totalsSaving ? 0u : 1u);
            Prefs::Install(nullptr);  // closes the file: a last retry, still on the same disk
        }
        EXPECT_EQ(PrefsStore::OpenFile(folder / "prefs.db")->GetInt("KEY_CURRENT_LEVEL"),
                  c.savedLevel);
    }
}

// A run fails on every level that timed out, named by its index, and on progress not saved; a
// timeout among won levels fails it as much as a run of timeouts.
TEST(AutoplayRun, TimedOutLevelsAndUnsavedProgressFailTheRunByName) {
    AutoplayOptions options;
    options.maxLevelSeconds = 180;
    AutoplayTotals mixed;
    mixed.played = 3;
    mixed.won = 2;
    mixed.timeouts = 1;
    mixed.timedOutLevels = {4};
    EXPECT_EQ(
        AutoplayFailures(mixed, options),
        std::vector<std::string>{"level index 4 timed out: still running after 180 s of play"});
    AutoplayTotals unsaved;
    unsaved.played = 1;
    unsaved.won = 1;
    unsaved.saving = false;
    unsaved.notSavingReason = "could not write \"KEY_CURRENT_LEVEL\": database is locked";
    EXPECT_EQ(AutoplayFailures(unsaved, options),
              std::vector<std::string>{"the progress this run reported was not saved: could not "
                                       "write \"KEY_CURRENT_LEVEL\": database is locked"});
    AutoplayTotals clean;
    clean.played = clean.won = 2;
    EXPECT_TRUE(AutoplayFailures(clean, options).empty());
}

// On the real scene: a level the bot cannot finish in time ends as "timeout", in its line and
// in the totals' list.
TEST(AutoplayRun, ALevelStillRunningAtTheLimitIsATimeout) {
    GameScene scene;
    AutoplayOptions options;
    options.levels = 2;
    options.maxLevelSeconds = 1;
    std::ostringstream out, progress;
    const AutoplayTotals totals = RunAutoplay(scene.engine(), options, out, progress);
    auto lines = JsonLines(out.str());
    ASSERT_EQ(lines.size(), 3u) << out.str();
    EXPECT_EQ(lines[0]["result"], "timeout");
    EXPECT_EQ(lines[1]["result"], "timeout");
    EXPECT_EQ(lines[1]["index"], 0);  // a timed-out level is played again
    EXPECT_EQ(lines[2]["totals"]["timedOutLevels"], nlohmann::json::array({0, 0}));
    EXPECT_EQ(totals.timeouts, 2);
}

// Asked to stop, the run ends at the end of that frame with its totals, and says why.
TEST(AutoplayRun, AStopRequestEndsTheRunWithItsTotals) {
    GameScene scene;
    AutoplayOptions options;
    options.levels = 5;
    int frames = 0;
    options.stopRequested = [&] { return ++frames == 10 ? std::string("SIGTERM") : std::string(); };
    std::ostringstream out, progress;
    const AutoplayTotals totals = RunAutoplay(scene.engine(), options, out, progress);
    auto lines = JsonLines(out.str());
    ASSERT_EQ(lines.size(), 1u) << out.str();
    EXPECT_EQ(lines[0]["totals"]["played"], 0);
    EXPECT_EQ(lines[0]["totals"]["stoppedBy"], "SIGTERM");
    EXPECT_EQ(frames, 10);
    EXPECT_EQ(totals.stoppedBy, "SIGTERM");
}

}  // namespace
}  // namespace pp::testing
