// The skins' logos where nothing draws: every skin has a blank picture of the logo's size, the
// booth that would take the pictures goes after one try and is not built again, and a skin
// reward without an icon of its own shows its skin's logo.

#include "content/SkinLogos.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "collections/PlayerSkin.h"
#include "collections/SkinsManager.h"
#include "game/GameManager.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "rewards/RewardKinds.h"
#include "support/GameSceneFixture.h"
#include "ui/ScreenManager.h"
#include "ui/SnapshotController.h"

namespace pp {
namespace {

TEST(SkinLogos, HeadlessEverySkinHasABlankLogoAndTheBoothTriesOnce) {
    ForgetSkinLogos();
    GameScene scene;
    scene.Load();
    scene.RunFrames(2);
    // Asked for the first time they show.
    EXPECT_EQ(scene.engine().Find("SkinLogoBooth"), nullptr);
    scene.hub().ScreenManager()->ShowMiniObjectivesScreen();
    EXPECT_NE(scene.engine().Find("SkinLogoBooth"), nullptr);
    scene.RunFrames(20);
    // One try: no renderer drew its first picture, so it went.
    EXPECT_EQ(scene.engine().Find("SkinLogoBooth"), nullptr);
    SkinsManager& skins = *scene.hub().SkinsManager();
    for (const PlayerSkin* skin : skins.playerSkins) {
        ASSERT_NE(skin->logo, nullptr) << skin->name;
        EXPECT_EQ(skin->logo->width, SnapshotController::kSize);
        EXPECT_EQ(skin->logo->height, SnapshotController::kSize);
        const auto& rgba = skin->logo->Pixels();
        EXPECT_EQ(rgba.size(), 256u * 256u * 4u);
        EXPECT_TRUE(std::all_of(rgba.begin(), rgba.end(), [](uint8_t v) { return v == 0; }));
    }
    // The next level's scene keeps the logos and builds no booth.
    const UiImageRef first = skins.playerSkins[3]->logo;
    scene.Load();
    scene.RunFrames(1);
    scene.hub().ScreenManager()->ShowMiniObjectivesScreen();
    EXPECT_EQ(scene.engine().Find("SkinLogoBooth"), nullptr);
    EXPECT_EQ(scene.hub().SkinsManager()->playerSkins[3]->logo, first);
}

TEST(SkinLogos, ASkinRewardWithoutAnIconOfItsOwnShowsTheSkinsLogo) {
    GameScene scene;
    scene.Load();
    scene.RunFrames(1);
    SkinReward reward;
    reward.skinName = "Punk";
    std::optional<std::string> text;
    UiImageRef icon;
    reward.GetReward(text, icon);
    EXPECT_EQ(text, "PUNK");
    EXPECT_EQ(icon, scene.hub().SkinsManager()->playerSkins[4]->logo);
    EXPECT_EQ(Prefs::GetInt("Punk"), 1);
}

TEST(SnapshotControllerTest, WithoutACameraItSaysSoAndHandsOverNothing) {
    Engine engine;
    auto* snapshot = engine.CreateGameObject("Shots")->AddComponent<SnapshotController>();
    ScopedLogCapture log;
    bool called = false;
    UiImageRef picture = std::make_shared<UiImage>();
    snapshot->Snapshot([&](UiImageRef p) {
        called = true;
        picture = p;
    });
    EXPECT_TRUE(called);
    EXPECT_EQ(picture, nullptr);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].message,
              "SnapshotController on \"Shots\" has no camera to take a picture with");
    // It made its render texture all the same, of the size of a logo.
    ASSERT_NE(snapshot->renderTexture, nullptr);
    EXPECT_EQ(snapshot->renderTexture->width(), 256);
}

}  // namespace
}  // namespace pp
