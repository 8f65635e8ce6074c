// The level index and the tuning at their limits: out-of-range saves, the top of the counter,
// tuning that would divide by zero or less, and tuning files that cannot be read at all.

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "core/LevelIndex.h"
#include "game/ChangeableElement.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "platform/json/Json.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Log.h"
#include "support/GameSceneFixture.h"

namespace pp {
namespace {

TEST(LevelIndexLimits, AStoredIndexOutsideTheGameIsBroughtBackOnLoad) {
    struct Case {
        int stored;
        int played;
        bool warned;
    };
    const Case cases[] = {
        {4, 4, false},
        {kMaxLevelIndex, kMaxLevelIndex, false},
        {-5, 0, true},
        {INT_MIN, 0, true},
        {kMaxLevelIndex + 1, kMaxLevelIndex, true},
        {INT_MAX, kMaxLevelIndex, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        GameScene scene;
        Prefs::SetInt("KEY_CURRENT_LEVEL", c.stored);
        ScopedLogCapture log;
        scene.Load();
        scene.RunFrames(1);
        EXPECT_EQ(scene.levelManager().CurrentLevel(), c.played);
        EXPECT_EQ(log.Contains(LogLevel::Warning, "level index"), c.warned);
    }
}

// Winning at the top of the counter once overflowed both the stored and the in-memory index.
TEST_F(GameSceneFixture, WinningAtTheTopOfTheCounterSaturates) {
    scene.LoadAndStart();
    scene.levelManager().SetCurrentLevel(INT_MAX);
    scene.hub().EndLevel(true);
    EXPECT_EQ(Prefs::GetInt("KEY_CURRENT_LEVEL"), INT_MAX);
    scene.levelManager().NextLevel();
    EXPECT_EQ(scene.levelManager().CurrentLevel(), INT_MAX);
}

TEST(SaturatingCounters, StopAtTheEndsOfTheRange) {
    EXPECT_EQ(SaturatingAdd(INT_MAX, 1), INT_MAX);
    EXPECT_EQ(SaturatingAdd(INT_MIN, -1), INT_MIN);
    EXPECT_EQ(SaturatingAdd(40, 2), 42);
    EXPECT_EQ(SaturatingMultiply(INT_MAX / 2, 3), INT_MAX);
    EXPECT_EQ(SaturatingMultiply(INT_MAX, -2), INT_MIN);
    EXPECT_EQ(SaturatingMultiply(-7, 6), -42);
}

// Tuning that reaches the step lookup without the loader's check still never divides by 0 or
// less (INT_MIN % -1 once ended the program).
TEST(ChangeSteps, ACycleLengthOfZeroOrLessNeverDivides) {
    for (int last : {-1, 0}) {
        for (int level : {INT_MIN, -1, 0, 7, INT_MAX}) {
            const ChangeStep step = FindChangeStep({last}, /*cycleChanges=*/true, level);
            EXPECT_EQ(step.matched, level >= last) << last << " " << level;
        }
    }
}

std::filesystem::path TempPath(const std::string& name) {
    return std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
}

TEST(JsonFiles, UnreadableFilesAreReportedByName) {
    const auto dir = TempPath("posepass-json-dir");
    const auto empty = TempPath("posepass-json-empty.json");
    const auto missing = TempPath("posepass-json-missing.json");
    std::filesystem::create_directories(dir);
    std::ofstream(empty).flush();
    for (const auto& path : {dir, empty, missing}) {
        SCOPED_TRACE(path.string());
        ScopedLogCapture log;
        EXPECT_FALSE(LoadJsonFile(path).has_value());
        EXPECT_TRUE(log.Contains(LogLevel::Error, path.string()));
    }
    std::filesystem::remove_all(dir);
    std::filesystem::remove(empty);
}

}  // namespace
}  // namespace pp
