/*
 * Checks how player modes are locked, unlocked, named and drawn at random as poses. Each mode's
 * lock state lives in the preferences store under "PlayerMode-" plus the mode's name, so the tests
 * write either through PlayerModeUtils or straight to Prefs and then compare what the utilities
 * report. The random pose tests first unlock a few modes, because the draw is made from the
 * unlocked list and depends on the level number. The last test wires a small scene so that the
 * level can come from a LevelManager instead of an argument.
 */
#include "core/PlayerMode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "platform/scene/Random.h"

namespace pp {
namespace {

// GoogleTest builds a new fixture object for each test, so the constructor gives each one an empty
// in-memory store. Without that, modes unlocked by one test would change the lists and draws of
// the next.
class PlayerModeTest : public ::testing::Test {
  protected:
    PlayerModeTest() { Prefs::Install(PrefsStore::OpenInMemory()); }
};

// The cast checks nothing, which lets the tests both loop over mode numbers and build values
// outside the enumeration, such as 26 or -1.
PlayerMode M(int v) {
    return static_cast<PlayerMode>(v);
}

TEST_F(PlayerModeTest, FreshStoreHasEveryModeLocked) {
    EXPECT_TRUE(PlayerModeUtils::ModesUnlocked().empty());
    // A mode without a stored value counts as locked, so the locked list of an empty store holds
    // the whole enumeration.
    EXPECT_EQ(PlayerModeUtils::ModesLocked().size(), static_cast<size_t>(kPlayerModeCount));
    for (int i = 0; i < kPlayerModeCount; ++i)
        EXPECT_FALSE(PlayerModeUtils::ModeIsUnlocked(M(i)));
}

TEST_F(PlayerModeTest, SingleUnlockedModeIsTheOnlyRandomPose) {
    PlayerModeUtils::ModeLock(PlayerMode::Kick, true);
    EXPECT_EQ(PlayerModeUtils::ModesUnlocked(), std::vector<PlayerMode>{PlayerMode::Kick});
    for (int level : {0, 1, 7, 123, 99999})
        EXPECT_EQ(PlayerModeUtils::GetRandomPose(level), PlayerMode::Kick);
}

// The default of -1 tells a missing key from a stored 0: locking must write 0, not delete the key.
TEST_F(PlayerModeTest, LockStoresZeroUnderTheModesKey) {
    PlayerModeUtils::ModeLock(PlayerMode::Moonwalk, true);
    EXPECT_EQ(Prefs::GetInt("PlayerMode-Moonwalk", -1), 1);
    PlayerModeUtils::ModeLock(PlayerMode::Moonwalk, false);
    EXPECT_EQ(Prefs::GetInt("PlayerMode-Moonwalk", -1), 0);
    EXPECT_FALSE(PlayerModeUtils::ModeIsUnlocked(PlayerMode::Moonwalk));
}

// Unlocked means exactly 1. A test for "not zero" would wrongly accept 2, -1 and 100.
TEST_F(PlayerModeTest, OnlyAStoredOneCountsAsUnlocked) {
    struct Case {
        int stored;
        bool unlocked;
    };
    for (Case c :
         {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}, Case{100, false}}) {
        Prefs::SetInt("PlayerMode-Simple_Big_gab", c.stored);
        EXPECT_EQ(PlayerModeUtils::ModeIsUnlocked(PlayerMode::Simple_Big_gab), c.unlocked)
            << c.stored;
    }
    // Stored under another kind reads as absent.
    Prefs::SetFloat("PlayerMode-Squat", 1.0f);
    EXPECT_FALSE(PlayerModeUtils::ModeIsUnlocked(PlayerMode::Squat));
}

TEST_F(PlayerModeTest, UnlockedAndLockedListsAreFreshAndInEnumerationOrder) {
    // Unlocked out of enumeration order on purpose, so a list kept in order of unlocking would
    // fail the comparison.
    PlayerModeUtils::ModeLock(PlayerMode::Squat, true);
    PlayerModeUtils::ModeLock(PlayerMode::Double_hand_stand, true);
    PlayerModeUtils::ModeLock(PlayerMode::Wave, true);
    EXPECT_EQ(PlayerModeUtils::ModesUnlocked(),
              (std::vector<PlayerMode>{PlayerMode::Double_hand_stand, PlayerMode::Wave,
                                       PlayerMode::Squat}));
    // A write behind the utilities' back shows at the next call.
    Prefs::SetInt("PlayerMode-Simple_flip", 1);
    Prefs::SetInt("PlayerMode-Wave", 0);
    EXPECT_EQ(PlayerModeUtils::ModesUnlocked(),
              (std::vector<PlayerMode>{PlayerMode::Simple_flip, PlayerMode::Double_hand_stand,
                                       PlayerMode::Squat}));
    std::vector<PlayerMode> locked = PlayerModeUtils::ModesLocked();
    // Squat, Double_hand_stand and Simple_flip are unlocked by now and Wave is locked again, which
    // leaves 26 - 3 = 23. Simple_flip comes first in the enumeration, so the locked list starts at
    // the mode after it.
    ASSERT_EQ(locked.size(), 23u);
    EXPECT_EQ(locked.front(), PlayerMode::Simple_Big_gab);
    EXPECT_EQ(locked.back(), PlayerMode::Jumping_Jacks);
    EXPECT_TRUE(std::is_sorted(locked.begin(), locked.end()));
}

TEST_F(PlayerModeTest, OnlyTheHandStandIsADoubleMode) {
    for (int i = 0; i < kPlayerModeCount; ++i)
        EXPECT_EQ(PlayerModeUtils::isDoublePlayerMode(M(i)), M(i) == PlayerMode::Double_hand_stand)
            << i;
}

TEST_F(PlayerModeTest, AnimationStateNames) {
    // Indexed by the mode's number, so the order here must follow the enumeration. A mode inserted
    // in the middle shifts each name after it.
    const char* expected[kPlayerModeCount] = {
        "Flip",           "BigGap",      "Pose",        "DemiFlipHandStand",
        "Moonwalk",       "Cartwheel",   "YMCA",        "Wave",
        "LegsUp",         "Breakdance",  "Breakdance2", "FlipKick",
        "HandWalk",       "HeadSpin",    "Kick",        "KipUp",
        "LegDance",       "Locking",     "Ninja",       "RunningMan",
        "Squat",          "Swing",       "Burpee",      "MuscleUp",
        "MuscleUpSplits", "JumpingJacks"};
    for (int i = 0; i < kPlayerModeCount; ++i)
        EXPECT_EQ(PlayerModeUtils::getAnimationName(M(i)), expected[i]) << i;
    EXPECT_EQ(PlayerModeUtils::getAnimationName(PlayerMode::Simple_Big_gab), "BigGap");
}

TEST_F(PlayerModeTest, UnknownModeThrowsWithItsNumber) {
    for (int v : {26, -1, 1000}) {
        try {
            PlayerModeUtils::getAnimationName(M(v));
            // Reached only when nothing was thrown. An exception of another type leaves the test
            // body and fails the test too.
            ADD_FAILURE() << "no error for " << v;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Unknown animation for player mode " + std::to_string(v));
        }
    }
}

TEST_F(PlayerModeTest, NamesRoundTrip) {
    for (int i = 0; i < kPlayerModeCount; ++i) {
        PlayerMode parsed{};
        ASSERT_TRUE(PlayerModeUtils::TryParse(PlayerModeUtils::ModeName(M(i)), parsed));
        EXPECT_EQ(parsed, M(i));
    }
    PlayerMode unused{};
    EXPECT_FALSE(PlayerModeUtils::TryParse("Flip", unused));  // a state name is not a value name
    // A number outside the enumeration comes back as its digits here, whereas getAnimationName
    // throws for the same value.
    EXPECT_EQ(PlayerModeUtils::ModeName(M(26)), "26");
}

TEST_F(PlayerModeTest, RandomPoseIsStableForALevelIndexAndUnlockedSet) {
    for (PlayerMode m : {PlayerMode::Simple_flip, PlayerMode::Wave, PlayerMode::Kick,
                         PlayerMode::Ninja, PlayerMode::Swing})
        PlayerModeUtils::ModeLock(m, true);
    std::vector<PlayerMode> unlocked = PlayerModeUtils::ModesUnlocked();
    bool sawDifferent = false;
    for (int level = 0; level < 40; ++level) {
        PlayerMode first = PlayerModeUtils::GetRandomPose(level);
        // Disturbs the shared generator between two calls for the same level. The pose stays the
        // same only if GetRandomPose seeds again on each call.
        Random::InitState(4242);  // whatever ran in between
        Random::Range(0, 100);
        EXPECT_EQ(PlayerModeUtils::GetRandomPose(level), first) << level;
        EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), first), unlocked.end());
        // A function that ignored the level would pass the checks above, so at least one of the 40
        // levels must differ from level 0.
        sawDifferent = sawDifferent || first != PlayerModeUtils::GetRandomPose(0);
    }
    EXPECT_TRUE(sawDifferent) << "every level drew the same of five modes";
}

TEST_F(PlayerModeTest, RandomPoseIsTheUnlockedModeAtAPositionDrawnRightAfterSeeding) {
    for (PlayerMode m : {PlayerMode::Simple_Pose, PlayerMode::YMCA, PlayerMode::Locking,
                         PlayerMode::Burpee, PlayerMode::Jumping_Jacks})
        PlayerModeUtils::ModeLock(m, true);
    const std::vector<PlayerMode> unlocked = PlayerModeUtils::ModesUnlocked();
    for (int level : {0, 1, 6, 42, 1000, 123456}) {
        // Repeats the expected draw by hand: seed with the level, then take one number from 0 up
        // to the list size as the position. An extra draw in between or another range would change
        // the poses players get for a level.
        Random::InitState(level);
        const int position = Random::Range(0, static_cast<int>(unlocked.size()));
        EXPECT_EQ(PlayerModeUtils::GetRandomPose(level), unlocked[static_cast<size_t>(position)])
            << level;
    }
}

TEST_F(PlayerModeTest, NoUnlockedModeGivesTheFirstModeAndAnError) {
    // Must exist before the call below so that it catches the error logged there.
    ScopedLogCapture log;
    EXPECT_EQ(PlayerModeUtils::GetRandomPose(3), PlayerMode::Simple_flip);
    EXPECT_FALSE(log.entries().empty());
}

TEST_F(PlayerModeTest, RandomPoseUsesTheCurrentLevelOfTheScene) {
    for (PlayerMode m : {PlayerMode::Simple_flip, PlayerMode::Wave, PlayerMode::Kick,
                         PlayerMode::Ninja, PlayerMode::Swing, PlayerMode::Burpee})
        PlayerModeUtils::ModeLock(m, true);
    Engine engine;
    GameObject* hub = engine.CreateGameObject("Hub");
    hub->SetActive(false);  // wire the references before anything wakes
    auto* lm = hub->AddComponent<LevelManager>();
    auto* gm = hub->AddComponent<GameManager>();
    gm->managers.levels = lm;
    hub->SetActive(true);
    for (int level : {0, 5, 17, 31}) {
        // The overload without an argument has to follow each change of the level, so its result
        // is compared with the call that names the level.
        lm->SetCurrentLevel(level);
        EXPECT_EQ(PlayerModeUtils::GetRandomPose(), PlayerModeUtils::GetRandomPose(level)) << level;
    }
}

}  // namespace
}  // namespace pp
