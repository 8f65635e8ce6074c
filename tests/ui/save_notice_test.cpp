// The notice a player sees when the save stops taking their progress: up for a few seconds the
// first time, never again that run, whatever reloads and refusals follow.

#include <gtest/gtest.h>

#include "game/LevelManager.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/PrefsTestSupport.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "support/GameSceneFixture.h"
#include "support/RefusingVfs.h"
#include "ui/SaveNotice.h"

namespace pp::testing {
namespace {

TEST(SaveNotice, ShowsOnceForFiveSecondsWhenTheSaveStopsTakingWrites) {
    ScopedLogCapture log;
    test::TempFolder folder;
    test::RefusingVfs disk;
    {
        GameScene scene;
        Prefs::Install(PrefsStore::OpenFile(folder / "prefs.db"));
        scene.LoadAndStart();
        SaveNotice* notice = CreateSaveNotice(scene.engine());
        GameObject* root = notice->gameObject();
        EXPECT_EQ(root->GetComponent<Canvas>()->sortingOrder, 100);  // above the screens
        const Text* label =
            root->transform().Find("Panel/Label")->gameObject()->GetComponent<Text>();
        EXPECT_EQ(label->text(), "Your progress is not being saved right now");
        scene.RunFrames(30);
        EXPECT_FALSE(notice->showing());

        disk.Refuse(true);
        Prefs::SetInt("KEY_TOTAL_GEMS", 10);
        scene.RunFrames(1);
        EXPECT_TRUE(notice->showing());
        scene.RunFrames(299);  // 5 s of 1/60 s frames with the first one
        EXPECT_TRUE(notice->showing());
        scene.RunFrames(1);
        EXPECT_FALSE(notice->showing());
        EXPECT_TRUE(notice->shown());

        // Back, then gone again, across a level reload: the player was told once.
        disk.Refuse(false);
        Prefs::SetInt("KEY_TOTAL_GEMS", 11);
        ASSERT_TRUE(Prefs::Store().Saving());
        scene.levelManager().RestartLevel();
        scene.RunFrames(3);
        disk.Refuse(true);
        Prefs::SetInt("KEY_TOTAL_GEMS", 12);
        ASSERT_FALSE(Prefs::Store().Saving());
        scene.RunFrames(30);
        ASSERT_EQ(scene.engine().FindObjectOfType<SaveNotice>(), notice);  // kept by the reload
        EXPECT_FALSE(notice->showing());
        disk.Refuse(false);
        Prefs::Install(nullptr);
    }
}

// A save that could not be written from the start shows the notice in the first frame.
TEST(SaveNotice, ASaveThatNeverSavedShowsItAtOnce) {
    ScopedLogCapture log;
    test::TempFolder folder;
    test::WriteBytes(folder / "taken", "a file where the data folder should be");
    GameScene scene;
    Prefs::Install(PrefsStore::OpenFile(folder / "taken" / "prefs.db"));
    scene.Load();
    SaveNotice* notice = CreateSaveNotice(scene.engine());
    scene.RunFrames(1);
    EXPECT_TRUE(notice->showing());
}

}  // namespace
}  // namespace pp::testing
