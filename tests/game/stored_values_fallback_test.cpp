// Values in the save that name nothing this build has (a place with no record, a move past the
// list): the game plays Home and the level's default move instead, warns, and leaves the save as
// it is. On the save file itself, through a whole scene load.

#include <gtest/gtest.h>

#include "collections/EnvironmentManager.h"
#include "game/GameManager.h"
#include "game/Level.h"
#include "game/LevelManager.h"
#include "gameplay/Player.h"
#include "gameplay/StencilHandler.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/PrefsTestSupport.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "services/ABTestManager.h"
#include "support/GameSceneFixture.h"

namespace pp::testing {
namespace {

TEST(StoredValuesFallback, AnEnvironmentWithNoRecordPlaysHomesDecorAndWalls) {
    test::TempFolder folder;
    // One value lies above the known environments and one below zero, so both ends of the range
    // check are covered.
    for (int stored : {9, -3}) {
        SCOPED_TRACE(stored);
        GameScene scene;
        // Installed after the scene is built and before the values are written, so the writes and
        // the load both use the file.
        Prefs::Install(PrefsStore::OpenFile(folder / "prefs.db"));
        Prefs::SetInt("KEY_CURRENT_LEVEL", 4);
        Prefs::SetInt("CurrentEnvironment", stored);
        // With the switch off the game plays Home whatever is stored, and the test would prove
        // nothing.
        ABTestManager::remoteAb.NewEnvironments = true;
        ScopedLogCapture log;
        scene.Load();
        scene.RunFrames(2);
        EnvironmentManager* environments = scene.hub().EnvironmentManager();
        ASSERT_NE(environments->currentDecor(), nullptr);
        EXPECT_EQ(environments->currentDecor()->name(), "Decor-Home");
        ASSERT_NE(scene.stencilHandler(), nullptr);
        ASSERT_FALSE(scene.stencilHandler()->Stencils().empty());
        for (GameObject* wall : scene.stencilHandler()->Stencils()) {
            Transform* group = wall->transform().Find("Group_Home");
            ASSERT_NE(group, nullptr);
            EXPECT_TRUE(group->gameObject()->activeSelf());
        }
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Stored environment " + std::to_string(stored) +
                                                        " has no record: playing Home"));
        // The default of -100 differs from both stored values, so a deleted key would show up as
        // well as an overwritten one.
        EXPECT_EQ(Prefs::GetInt("CurrentEnvironment", -100), stored);
    }
}

TEST(StoredValuesFallback, AJustWonMovePastTheListPlaysTheDefaultPose) {
    test::TempFolder folder;
    GameScene scene;
    Prefs::Install(PrefsStore::OpenFile(folder / "prefs.db"));
    Prefs::SetInt("KEY_CURRENT_LEVEL", 4);
    Prefs::SetInt("HAS_UNLOCKED_NEW_POSE", 1);
    // Valid moves run from 0 to kPlayerModeCount - 1, so the count itself is the first value past
    // the list.
    Prefs::SetInt("LatestPoseUsed", kPlayerModeCount);
    ScopedLogCapture log;
    scene.Load();
    scene.RunFrames(2);
    ASSERT_NE(scene.level(), nullptr);
    // Read from the level manager instead of being written out, so the test holds for whichever
    // default is configured. Level and player must both end on it.
    const PlayerMode defaultPose = scene.levelManager().defaultPose;
    EXPECT_EQ(scene.level()->playerMode, defaultPose);
    ASSERT_NE(scene.player(), nullptr);
    EXPECT_EQ(scene.player()->playerMode, defaultPose);
    // The text spells out 26, the current kPlayerModeCount, so adding a move means changing this
    // line too.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Stored pose 26 is not a move"));
    EXPECT_EQ(Prefs::GetInt("LatestPoseUsed", -100), kPlayerModeCount);
}

}  // namespace
}  // namespace pp::testing
