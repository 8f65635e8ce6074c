/*
 * Plays through the random skin shop, the leaderboard on the multiplier screen and the player name
 * field on the start screen, inside the game's own scene. Saved values and remote switches are set
 * first, then the scene is loaded, and raw pointer presses at canvas coordinates drive it. Results
 * are read from the screens, the stored preferences and the scripted SDK's list of calls. The
 * remote switches and the shop's clock are static, so they are put back after each test. The last
 * test needs no scene and compares the shipped opponent names with the board's size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "collections/Leaderboard.h"
#include "collections/LeaderboardEntry.h"
#include "collections/LeaderboardManager.h"
#include "collections/PlayerSkin.h"
#include "collections/RandomShopController.h"
#include "collections/RandomShopItem.h"
#include "collections/SkinsManager.h"
#include "content/LeaderboardContent.h"
#include "core/SaveKeys.h"
#include "game/GameManager.h"
#include "obstacles/GemsManager.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"
#include "platform/sdk/ScriptedSdkBackend.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInput.h"
#include "services/ABTestManager.h"
#include "support/GameSceneFixture.h"
#include "ui/MultiplierScreen.h"
#include "ui/ScreenManager.h"

namespace pp::testing {
namespace {

// Canvas units are pixels of the default 1080 × 1920 input screen.
constexpr Vec2 kShopButton{918, 1600};  // the start screen's, bottom right
constexpr Vec2 kBack{151, 165};         // the shop's, top-left
constexpr Vec2 kBuyRandom{313, 1700};
// The tile of index i: three columns 296 apart, rows from y 380.
Vec2 TileAt(int i) {
    // Gives a point 135 below the top of the tile's row. Index 0 is at (244, 515), index 2 at
    // (836, 515), and index 3 starts the next row at (244, 811).
    return {540 + static_cast<float>(i % 3 - 1) * 296, 380 + static_cast<float>(i / 3) * 296 + 135};
}

// Three skins of our own on the scene's skins manager, the first worn.
void ThreeSkins(GameManager& gm) {
    // Handed to the GameScene as its setup function. Replacing the shipped skins keeps the tile
    // positions and the possible prizes known to the test.
    SkinsManager& skins = *gm.managers.skins;
    skins.playerSkins.clear();
    skins.defaultSkinName = "Plain";
    for (const char* name : {"Plain", "Stripes", "Stars"}) {
        auto* skin = Engine::Current().CreateGameObject(name)->AddComponent<PlayerSkin>();
        skin->name = name;
        skin->price = 300;
        skins.playerSkins.push_back(skin);
    }
}

class ShopAndLeaderboardScreensTest : public ::testing::Test {
  protected:
    void TearDown() override {
        // Both are static and outlive the scene; left as they are, they would change the tests
        // that run next.
        ABTestManager::Reset();
        RandomShopController::millisecondClock = nullptr;
    }
    ScreenManager& screens() { return *scene.hub().ScreenManager(); }
    // Presses a point rather than a named element, so whatever lies on top there receives it. Down
    // and up need a frame each to be seen as a click.
    void Click(Vec2 at) {
        Input::PointerDown(at);
        scene.RunFrames(1);
        Input::PointerUp(at);
        scene.RunFrames(1);
    }
    // `from` is the length of the call list noted earlier. The result is a copy, which later calls
    // do not alter.
    std::vector<std::string> CallsSince(size_t from) {
        const auto& calls = scene.sdk().calls;
        return {calls.begin() + static_cast<long>(from), calls.end()};
    }
    // A run won with a dozen gems and a video ready: the multiplier offer follows.
    void WinWithTwelveGems() {
        scene.Load();
        scene.sdk().SetRewardedVideoReady(true);
        scene.RunFrames(1);
        scene.Tap();
        // The gems are added after the tap has started the run, so they count towards this run;
        // they return as the player's score of 12 on the leaderboard.
        scene.hub().GemsManager()->IncreaseGems(12, false);
        scene.hub().EndLevel(true);
    }
    // Looks below "Canvas" and gives null for an unknown path, so a test that may miss has to
    // check before using the result.
    GameObject* Find(const char* path) {
        Transform* t = scene.engine().Find("Canvas")->transform().Find(path);
        return t ? t->gameObject() : nullptr;
    }

    // Constructed anew for each test but not loaded, so a test body can still store preferences
    // and set switches before Load.
    GameScene scene{ThreeSkins};
};

TEST_F(ShopAndLeaderboardScreensTest, APlayerOpensTheShopBuysASkinWearsItAndGoesBack) {
    Prefs::SetInt(SaveKeys::CurrentLevel.name, 2);
    // Enough for one random purchase, which costs 10000: 10300 - 10000 leaves the 300 checked
    // below.
    Prefs::SetInt(SaveKeys::TotalGems.name, 10300);
    ABTestManager::remoteAb.SkinShopClassic = true;
    // Replaces the real clock with a fixed value. The test still accepts either unowned skin as
    // the prize.
    RandomShopController::millisecondClock = [] { return 250; };
    scene.Load();
    scene.RunFrames(1);
    ASSERT_TRUE(Find("StartScreen/ShopEntry")->activeInHierarchy());

    // Noted before the click, so the comparison covers just the calls that opening the shop
    // causes.
    size_t seen = scene.sdk().calls.size();
    Click(kShopButton);
    EXPECT_EQ(screens().CurrentState(), ScreenFlowState::Shop);
    // The cross promotion would stand over the shop's buttons.
    EXPECT_EQ(CallsSince(seen), std::vector<std::string>{"RemoveCrossPromo"});
    EXPECT_FALSE(Find("StartScreen")->activeSelf());
    EXPECT_FALSE(scene.levelManager().IsLevelStarted());  // the press opened the shop only
    auto* shop = Find("ShopScreen")->GetComponent<RandomShopController>();
    ASSERT_EQ(shop->shopItemsViews().size(), 3u);

    Click(kBuyRandom);
    EXPECT_EQ(scene.hub().GemsManager()->TotalGems(), 300);
    EXPECT_EQ(Prefs::GetInt(SaveKeys::TotalGems.name, -1), 300);
    std::vector<std::string> won;
    // Owning a skin is stored as a preference under the skin's name. Exactly one of the two locked
    // skins must have gained its key.
    for (const char* name : {"Stripes", "Stars"})
        if (Prefs::HasKey(name)) won.push_back(name);
    ASSERT_EQ(won.size(), 1u);
    RandomShopItem* prize = shop->shopItemsViews().at(won[0]);
    // The purchase is saved at once, but the prize stays masked until the draw animation has come
    // to rest on it.
    EXPECT_TRUE(prize->lockedMask->activeSelf());
    // 170 frames are 2.83 s, a little more than the animation needs.
    scene.RunFrames(170);  // the five hops take 2.65 s
    EXPECT_FALSE(prize->lockedMask->activeSelf());

    // Tiles follow the order of playerSkins: "Stripes" has index 1, "Stars" index 2.
    Click(TileAt(won[0] == "Stripes" ? 1 : 2));  // wear it
    EXPECT_EQ(Prefs::GetString(SaveKeys::CurrentSkin.name, ""), won[0]);
    EXPECT_TRUE(prize->equippedView->activeSelf());
    EXPECT_FALSE(shop->shopItemsViews().at("Plain")->equippedView->activeSelf());

    seen = scene.sdk().calls.size();
    Click(kBack);
    EXPECT_EQ(screens().CurrentState(), ScreenFlowState::Start);
    EXPECT_EQ(CallsSince(seen), std::vector<std::string>{"DisplayCrossPromo"});
    EXPECT_FALSE(Find("ShopScreen")->activeSelf());
}

TEST_F(ShopAndLeaderboardScreensTest, AWonLevelShowsTheLeaderboardOnTheMultiplierScreen) {
    // Set before the scene loads; TheLeaderboardStaysHiddenWithoutItsRemoteSwitch wins the same
    // way without it.
    ABTestManager::remoteAb.LeaderBoard = true;
    WinWithTwelveGems();
    ASSERT_EQ(screens().CurrentState(), ScreenFlowState::Multiplier);

    GameObject* panel = Find("MultiplierScreen/Panel/Leaderboard");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeInHierarchy());
    auto* board = panel->GetComponent<Leaderboard>();
    const auto& entries = scene.hub().managers.leaderboard->currentEntries;
    ASSERT_EQ(entries.size(), 30u);
    // Index 14 is the fifteenth of 30 rows, so the player stands in the middle of the board.
    EXPECT_EQ(entries[14].name, "Player");
    EXPECT_EQ(entries[14].score, 12);
    const auto& names = LoadOpponentNames()->names;
    Transform& rows = board->entryParent->transform();
    ASSERT_EQ(rows.childCount(), 30);
    for (int i = 0; i < 30; ++i) {
        auto* entry = rows.GetChild(i)->gameObject()->GetComponent<LeaderboardEntry>();
        // Ranks shown are the board's offset plus the row number counted from 1, so the player's
        // row shows rankOffset() + 15.
        EXPECT_EQ(entry->rankText->text(), std::to_string(board->rankOffset() + i + 1));
        if (i == 14) {
            EXPECT_EQ(entry->nameText->text(), "Player");
            EXPECT_EQ(entry->scoreText->text(), "12");
        } else {
            EXPECT_NE(std::find(names.begin(), names.end(), entry->nameText->text()), names.end())
                << entry->nameText->text();
        }
    }
    // About 2.1 s for the list to finish scrolling. It must end at exactly 0.5, halfway, where the
    // player's row is.
    scene.RunFrames(125);
    EXPECT_EQ(board->scrollRect->verticalNormalizedPosition(), 0.5f);
}

TEST_F(ShopAndLeaderboardScreensTest, TheLeaderboardStaysHiddenWithoutItsRemoteSwitch) {
    WinWithTwelveGems();
    // Confirms that the multiplier screen was reached, so the hidden panel is not merely the
    // effect of another screen showing.
    ASSERT_EQ(screens().CurrentState(), ScreenFlowState::Multiplier);
    EXPECT_FALSE(Find("MultiplierScreen/Panel/Leaderboard")->activeSelf());
}

TEST_F(ShopAndLeaderboardScreensTest, TheStartScreenTakesTheLeaderboardNameWithItsSwitch) {
    ABTestManager::remoteAb.LeaderBoard = true;
    // Stored before Load, so the field has to open with the saved name.
    Prefs::SetString(SaveKeys::PlayerName.name, "Ann");
    scene.Load();
    scene.RunFrames(1);
    GameObject* field = Find("StartScreen/PlayerName");
    ASSERT_TRUE(field->activeInHierarchy());
    auto* input = field->GetComponent<TextInput>();
    EXPECT_EQ(input->text(), "Ann");

    Click({540, 840});  // focuses the field; the run does not start
    EXPECT_TRUE(input->focused());
    EXPECT_FALSE(scene.levelManager().IsLevelStarted());
    // Removes the last letter: "Ann" becomes "An", and typing "bel" makes "Anbel". Each input gets
    // a frame of its own so that they are handled in this order.
    Input::Queue({InputEvent::Kind::KeyDown, {}, Key::Backspace});
    scene.RunFrames(1);
    Input::TypeText("bel");
    scene.RunFrames(1);
    // Return finishes the editing, after which the name is found in the preferences; it must not
    // start the run either.
    Input::Queue({InputEvent::Kind::KeyDown, {}, Key::Return});
    scene.RunFrames(1);
    EXPECT_EQ(Prefs::GetString(SaveKeys::PlayerName.name, ""), "Anbel");
    EXPECT_FALSE(scene.levelManager().IsLevelStarted());
}

TEST_F(ShopAndLeaderboardScreensTest, WithoutTheSwitchTheStartScreenHasNoNameField) {
    scene.Load();
    scene.RunFrames(1);
    EXPECT_FALSE(Find("StartScreen/PlayerName")->activeSelf());
}

TEST(OpponentNamesFileTest, TheShippedNamesFillABoardWithoutRepeats) {
    const auto names = LoadOpponentNames();
    // Built without a scene, just to read the default board size.
    LeaderboardManager defaults;
    // One name for each row is enough to fill the board without using a name twice.
    EXPECT_GE(names->names.size(), static_cast<size_t>(defaults.leaderboardSize));
}

}  // namespace
}  // namespace pp::testing
