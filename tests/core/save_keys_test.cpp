/*
 * Checks the typed save-key table against the raw preference store: an absent key reads its
 * default, and a typed write lands under the exact string that Prefs looks up. SetUp installs an
 * in-memory store before each test, so one test's writes do not reach the next and nothing touches
 * a real save.
 */
#include "core/SaveKeys.h"

#include <gtest/gtest.h>

#include "platform/prefs/PrefsStore.h"

namespace pp {
namespace {

struct SaveKeysTest : ::testing::Test {
    void SetUp() override { Prefs::Install(PrefsStore::OpenInMemory()); }
};

TEST_F(SaveKeysTest, AnAbsentKeyReadsItsTableDefault) {
    EXPECT_EQ(Saved::Get(SaveKeys::CurrentLevel), 0);
    EXPECT_EQ(Saved::Get(SaveKeys::SoundActive), 1);
    EXPECT_EQ(Saved::Get(SaveKeys::HapticActive), 0);
    EXPECT_EQ(Saved::Get(SaveKeys::EnvironmentBeingUnlocked), 1);
    EXPECT_EQ(Saved::Get(SaveKeys::LatestPoseUsed), -1);
    EXPECT_EQ(Saved::Get(SaveKeys::PlayerName), "Player");
    EXPECT_EQ(Saved::Get(SaveKeys::CurrentSkin), "");
    EXPECT_EQ(Saved::Get(SaveKeys::PoseUnlocked, "Kick"), 0);
    EXPECT_FALSE(Prefs::HasKey("KEY_CURRENT_LEVEL"));  // reading writes nothing
}

TEST_F(SaveKeysTest, WritesLandUnderTheTableNames) {
    Saved::Set(SaveKeys::TotalGems, 12);
    Saved::Set(SaveKeys::PlayerName, "Robin");
    Saved::Set(SaveKeys::EnvironmentTiles, "Beach", 3);
    Saved::Set(SaveKeys::Statistic, "NUMBER_OF_FEVERS", 4);
    EXPECT_EQ(Prefs::GetInt("KEY_TOTAL_GEMS"), 12);
    EXPECT_EQ(Prefs::GetString("PLAYER_NAME"), "Robin");
    // The argument fills the middle of this key, between "Environment-" and "-tiles-", whereas
    // Statistic takes its argument as the whole key.
    EXPECT_EQ(Prefs::GetInt("Environment-Beach-tiles-"), 3);
    EXPECT_EQ(Prefs::GetInt("NUMBER_OF_FEVERS"), 4);
    EXPECT_EQ(Saved::Get(SaveKeys::EnvironmentTiles, "Beach"), 3);
    EXPECT_EQ(Saved::Get(SaveKeys::Statistic, "NUMBER_OF_FEVERS"), 4);
}

}  // namespace
}  // namespace pp
