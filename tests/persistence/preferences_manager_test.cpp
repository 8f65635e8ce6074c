/*
 * Checks what the game saves, under which keys, and when. The first group calls the manager's
 * accessors without a scene and compares them with the raw store in both directions. The second
 * group loads whole scenes to see what start-up, gem changes, statistics and a win write, and ends
 * by reopening a store file in a second scene. Everything goes through the one store installed
 * behind Prefs, so values that a scene should start from are stored before it loads.
 */
#include "persistence/PreferencesManager.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "collections/EnvironmentManager.h"
#include "collections/PlayerSkin.h"
#include "collections/SkinsManager.h"
#include "core/PlayerMode.h"
#include "core/SaveKeys.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "obstacles/GemsManager.h"
#include "platform/prefs/PrefsStore.h"
#include "scoring/StatisticsManager.h"
#include "services/ABTestManager.h"
#include "services/HapticsManager.h"
#include "services/SoundManager.h"
#include "support/GameSceneFixture.h"

namespace pp {
namespace {

struct PreferencesTest : ::testing::Test {
    // Installs an empty store before each test, so no key written by one test is seen by the next.
    // The manager member is constructed before this runs and is used only afterwards.
    void SetUp() override { Prefs::Install(PrefsStore::OpenInMemory()); }
    PreferencesManager prefs;  // no scene needed for the store operations
};

// Nothing has been written, so each value read here is the fallback for an absent key. Even the
// Classic skin, although it is the current one, does not count as unlocked.
TEST_F(PreferencesTest, FreshStoreReadsTheTableDefaults) {
    EXPECT_EQ(PreferencesManager::PlayerName(), "Player");
    EXPECT_EQ(prefs.GetCurrentSkinIndex(), 0);
    EXPECT_EQ(prefs.GetCurrentSkin("Classic"), "Classic");
    EXPECT_FALSE(prefs.IsSkinUnlocked("Classic"));
    EXPECT_FALSE(prefs.GetHasUnlockedSkin());
    EXPECT_FALSE(prefs.GetHasUnlockedPose());
    EXPECT_FALSE(prefs.GetBool("SHOW_UNLOCKED_SKN"));
    const auto all = AllGameStatTypes();
    for (const auto& [type, stat] : prefs.loadStats({all.begin(), all.end()}))
        EXPECT_EQ(stat->value, 0) << GameStatTypeName(type);
}

// Writes through the manager and reads the raw key, so that a renamed key fails here. Existing
// saves depend on these exact texts.
TEST_F(PreferencesTest, KeysAreTheDocumentedTexts) {
    PreferencesManager::SetPlayerName("Robin");
    EXPECT_EQ(Prefs::GetString("PLAYER_NAME"), "Robin");
    EXPECT_EQ(PreferencesManager::PlayerName(), "Robin");
    prefs.SetCurrentSkinIndex(4);
    EXPECT_EQ(Prefs::GetInt("CURRENT_SKIN_INDEX"), 4);
    prefs.SetCurrentSkin("Surfer");
    EXPECT_EQ(Prefs::GetString("CURRENT_SKIN"), "Surfer");
    prefs.SetHasUnlockedSkin(true);
    EXPECT_EQ(Prefs::GetInt("HAS_UNLOCKED_NEW_SKIN"), 1);
    prefs.SetHasUnlockedPose(true);
    EXPECT_EQ(Prefs::GetInt("HAS_UNLOCKED_NEW_POSE"), 1);
    prefs.SetHasUnlockedPose(false);
    // The fallback of -1 tells a stored 0 from an absent key: clearing the flag must write 0, not
    // delete the entry. The level reset below is checked in the same way.
    EXPECT_EQ(Prefs::GetInt("HAS_UNLOCKED_NEW_POSE", -1), 0);
    Prefs::SetInt("KEY_CURRENT_LEVEL", 9);
    prefs.ResetCurrentLevel();
    EXPECT_EQ(Prefs::GetInt("KEY_CURRENT_LEVEL", -1), 0);
}

// The two readings differ on purpose in this test: a stored 2 counts as owned for a skin, which
// needs a value above zero, but as false for a flag, which needs exactly 1.
TEST_F(PreferencesTest, SkinOwnershipIsAnyPositiveValueButFlagsNeedExactlyOne) {
    prefs.OnSkinBought("Surfer");
    EXPECT_EQ(Prefs::GetInt("Surfer"), 1);
    Prefs::SetInt("Ninja Suit", 2);
    EXPECT_TRUE(prefs.IsSkinUnlocked("Ninja Suit"));
    Prefs::SetInt("Ninja Suit", -1);
    EXPECT_FALSE(prefs.IsSkinUnlocked("Ninja Suit"));
    Prefs::SetInt("HAS_UNLOCKED_NEW_POSE", 2);
    EXPECT_FALSE(prefs.GetHasUnlockedPose());
    Prefs::SetInt("HAS_UNLOCKED_NEW_SKIN", 2);
    EXPECT_FALSE(prefs.GetHasUnlockedSkin());
}

// The name passed in is ignored for both reading and writing, so "anything" ends up under
// SHOW_UNLOCKED_SKN and "something else" reads it back. The key must keep this spelling to match
// stored values.
TEST_F(PreferencesTest, ShowUnlockedSkinFlagAlwaysUsesItsOwnKey) {
    prefs.SetBool("anything", true);
    EXPECT_EQ(Prefs::GetInt("SHOW_UNLOCKED_SKN"), 1);
    EXPECT_FALSE(Prefs::HasKey("anything"));
    EXPECT_TRUE(prefs.GetBool("something else"));
    prefs.SetBool("SHOW_UNLOCKED_SKN", false);
    EXPECT_FALSE(prefs.GetBool("SHOW_UNLOCKED_SKN"));
}

TEST_F(PreferencesTest, StatisticsAreKeyedByTheirBareNamesInTheGivenOrder) {
    Prefs::SetInt("NUMBER_OF_REVIVES", 4);
    Prefs::SetInt("NUMBER_OF_LEVELS_REACHED", 11);
    const GameStatMap map =
        prefs.loadStats({GameStatType::NUMBER_OF_LEVELS_REACHED, GameStatType::NUMBER_OF_REVIVES});
    // The result holds just the requested statistics, and each entry also carries its own type.
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map.at(GameStatType::NUMBER_OF_REVIVES)->value, 4);
    EXPECT_EQ(map.at(GameStatType::NUMBER_OF_REVIVES)->type, GameStatType::NUMBER_OF_REVIVES);
    EXPECT_EQ(map.at(GameStatType::NUMBER_OF_LEVELS_REACHED)->value, 11);

    // A change event is enough to write the value: this statistic was not among those loaded
    // above.
    prefs.OnStatChanged(GameStat(GameStatType::NUMBER_OFX_10_REACHED, 3));
    EXPECT_EQ(Prefs::GetInt("NUMBER_OFX_10_REACHED"), 3);
}

// --- in the scene ---

TEST(PreferencesInScene, FreshInstallStartsFromTheDefaults) {
    // Nothing is stored before loading, so the scene has to come up entirely on its defaults.
    GameScene scene;
    scene.Load();
    scene.RunFrames(1);
    GameManager& gm = scene.hub();
    EXPECT_EQ(gm.LevelManager()->CurrentLevel(), 0);
    EXPECT_EQ(gm.GemsManager()->TotalGems(), 0);
    EXPECT_EQ(PreferencesManager::PlayerName(), "Player");
    EXPECT_EQ(gm.PreferencesManager()->GetCurrentSkinIndex(), 0);
    EXPECT_TRUE(SoundManager::SoundActive());
    EXPECT_FALSE(gm.HapticsManager()->HapticActive());
    EXPECT_EQ(gm.EnvironmentManager()->CurrentEnvironment(), Environment::Home);
    EXPECT_EQ(gm.EnvironmentManager()->GetCurrentEnvironmentBeingUnlocked(), Environment::Forest);
    for (GameStatType type : AllGameStatTypes())
        EXPECT_EQ(gm.StatisticsManager()->get(type)->value, 0);
    // What start-up writes back: the gem total, the default pose and the two switches.
    EXPECT_TRUE(Prefs::HasKey("KEY_TOTAL_GEMS"));
    // The default pose is recorded as unlocked under a key built from its name, so the test asks
    // the level manager which pose that is.
    EXPECT_EQ(
        Prefs::GetInt("PlayerMode-" + PlayerModeUtils::ModeName(gm.LevelManager()->defaultPose)),
        1);
    // Level 0 above came from the fallback; reading it must not create the key.
    EXPECT_FALSE(Prefs::HasKey("KEY_CURRENT_LEVEL"));
}

// Every key of the save, read from the key table: its single keys, and each family over all its
// members (the skins are added by the caller, from the scene's skin list).
std::vector<std::string> EveryKeyOfTheSave() {
    std::vector<std::string> keys(SaveKeys::kSingleKeyNames.begin(),
                                  SaveKeys::kSingleKeyNames.end());
    // Each environment contributes two keys, one for being unlocked and one for its tiles. The
    // loops run to the enum counts, so a new member is covered without changes here.
    for (int i = 0; i < kEnvironmentCount; ++i) {
        const std::string name = EnvironmentName(static_cast<Environment>(i));
        keys.push_back(SaveKeys::EnvironmentUnlocked.KeyOf(name));
        keys.push_back(SaveKeys::EnvironmentTiles.KeyOf(name));
    }
    for (int i = 0; i < kPlayerModeCount; ++i)
        keys.push_back(
            SaveKeys::PoseUnlocked.KeyOf(PlayerModeUtils::ModeName(static_cast<PlayerMode>(i))));
    for (GameStatType type : AllGameStatTypes())
        keys.push_back(SaveKeys::Statistic.KeyOf(GameStatTypeName(type)));
    return keys;
}

// A fresh install's first scene load writes back exactly what start-up reads (gem total, the two
// switches, the default pose, and "CurrentEnvironment" while NewEnvironments is off); every other
// key stays absent until its value is set.
TEST(PreferencesInScene, FirstLoadWritesBackOnlyTheStartUpKeys) {
    for (const bool newEnvironments : {false, true}) {
        SCOPED_TRACE(newEnvironments ? "NewEnvironments on" : "NewEnvironments off");
        GameScene scene;
        // This setting is static and outlives a scene, so it is assigned in both rounds, and
        // before Load, where start-up reads it.
        ABTestManager::remoteAb.NewEnvironments = newEnvironments;
        scene.Load();
        scene.RunFrames(1);
        const std::string defaultPose =
            "PlayerMode-" + PlayerModeUtils::ModeName(scene.levelManager().defaultPose);
        // The complete list of keys allowed to exist after the first load, with their values. A
        // start-up step that saves anything more needs an entry here.
        std::map<std::string, int> expected = {
            {"KEY_TOTAL_GEMS", 0}, {"SoundActive", 1}, {"HapticActive", 0}, {defaultPose, 1}};
        if (!newEnvironments) expected["CurrentEnvironment"] = 0;
        std::vector<std::string> keys = EveryKeyOfTheSave();
        if (SkinsManager* skins = scene.hub().SkinsManager())
            for (const PlayerSkin* skin : skins->playerSkins)
                if (skin) keys.push_back(SaveKeys::SkinOwned.KeyOf(skin->name));
        for (const std::string& key : keys) {
            const auto it = expected.find(key);
            // Checks both directions: an expected key must exist and any other key must be absent.
            // The value is read with -99 as fallback, which no expected entry uses.
            EXPECT_EQ(Prefs::HasKey(key), it != expected.end()) << key;
            if (it != expected.end()) {
                EXPECT_EQ(Prefs::GetInt(key, -99), it->second) << key;
            }
        }
    }
}

TEST(PreferencesInScene, GemChangesReachTheStoreAtOnce) {
    GameScene scene;
    Prefs::SetInt("KEY_TOTAL_GEMS", 30);
    scene.Load();
    scene.RunFrames(1);
    GemsManager& gems = *scene.hub().GemsManager();
    EXPECT_EQ(gems.TotalGems(), 30);
    gems.IncreaseGems(5, false);
    EXPECT_EQ(Prefs::GetInt("KEY_TOTAL_GEMS"), 35);
    // Spends the whole balance, 30 + 5 = 35, so the total must be written as 0. The fallback of -1
    // shows that the 0 is really stored.
    ASSERT_TRUE(gems.Buy(35));
    EXPECT_EQ(Prefs::GetInt("KEY_TOTAL_GEMS", -1), 0);
}

TEST(PreferencesInScene, StatisticChangesAreWrittenAsTheyHappen) {
    GameScene scene;
    scene.Load();
    scene.RunFrames(1);
    // The last argument decides whether a change event is raised, and the store is written only
    // through that event. After the second call it therefore still holds 2 and not 3.
    scene.hub().StatisticsManager()->increment(GameStatType::NUMBER_OF_PERFECTS, 2, true);
    EXPECT_EQ(Prefs::GetInt("NUMBER_OF_PERFECTS"), 2);
    scene.hub().StatisticsManager()->increment(GameStatType::NUMBER_OF_PERFECTS, 1, false);
    EXPECT_EQ(Prefs::GetInt("NUMBER_OF_PERFECTS"), 2);  // no event, nothing written
}

// A win stores the next index, 9, at once, while the level in memory stays at 8. A program closed
// right after the win therefore resumes at the next level.
TEST(PreferencesInScene, WinStoresTheIndexEvenBeforeMemoryMoves) {
    GameScene scene;
    Prefs::SetInt("KEY_CURRENT_LEVEL", 8);
    scene.LoadAndStart();
    scene.hub().EndLevel(true);
    EXPECT_EQ(scene.levelManager().CurrentLevel(), 8);
    EXPECT_EQ(Prefs::GetInt("KEY_CURRENT_LEVEL"), 9);
}

TEST(PreferencesInScene, ProgressSurvivesARestartOfTheProgram) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // files, and the removal below clears anything left by an earlier run with the same id.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("posepass-prefs-restart-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto file = dir / "prefs.db";
    {
        GameScene scene;
        // Installed after the scene object is made but before it loads, so that start-up and all
        // later writes use the file.
        Prefs::Install(PrefsStore::OpenFile(file));
        scene.LoadAndStart();
        scene.hub().GemsManager()->IncreaseGems(6, false);
        scene.hub().EndLevel(true);
    }
    // Replacing the store releases the file before the second scene opens it, so what is read
    // there comes from disk and not from memory.
    Prefs::Install(PrefsStore::OpenInMemory());  // the first run's store is closed
    {
        GameScene scene;
        Prefs::Install(PrefsStore::OpenFile(file));
        scene.Load();
        scene.RunFrames(1);
        // The first run won level 0 and gained 6 gems, so the second must start at level 1 with 6
        // gems and one level reached.
        EXPECT_EQ(scene.levelManager().CurrentLevel(), 1);
        EXPECT_EQ(scene.hub().GemsManager()->TotalGems(), 6);
        EXPECT_EQ(
            scene.hub().StatisticsManager()->get(GameStatType::NUMBER_OF_LEVELS_REACHED)->value, 1);
    }
    // Lets go of the file again before its directory is deleted, and leaves later tests with an
    // empty store.
    Prefs::Install(PrefsStore::OpenInMemory());
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace pp
