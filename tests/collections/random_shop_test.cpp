/*
 * Checks the skin shop: price texts, tiles, the random purchase with its hopping cursor, the
 * rewarded video for gems and the money accessor that pays. A press on the buy button takes the
 * gems and grants the skin at once; the hops afterwards only delay what the tiles show. The
 * fixture opens the shop built by BuildShopScreen over four skins, with a fixed clock feeding the
 * shop's own draws. Tests then press real buttons, advance time and compare tiles, gems, saved
 * values and haptic pulses.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "collections/FlexibleRunMoneyAccessor.h"
#include "collections/PlayerSkin.h"
#include "collections/RandomShopController.h"
#include "collections/RandomShopItem.h"
#include "collections/ShopButtons.h"
#include "collections/ShopUtils.h"
#include "collections/SkinShopItem.h"
#include "core/SaveKeys.h"
#include "platform/scene/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiShapes.h"
#include "scoring/ManagersFixture.h"
#include "ui/ShopScreenBuilder.h"

namespace pp::testing {
namespace {

TEST(ShopUtilsTest, FormatPriceWritesThousandsAsK) {
    struct Case {
        float price;
        const char* text;
    };
    for (const Case& c :
         {Case{0, "0"}, Case{1, "1"}, Case{500, "500"}, Case{999, "999"}, Case{999.5f, "999.5"},
          Case{12.25f, "12.25"}, Case{1000, "1k"}, Case{1500, "1.5k"}, Case{1234, "1.234k"},
          Case{9000, "9k"}, Case{10000, "10k"}, Case{250000, "250k"}, Case{1000000, "1000k"},
          Case{-500, "-500"}, Case{-1500, "-1500"}})
        EXPECT_EQ(ShopUtils::formatPrice(c.price), c.text) << c.price;
}

// The shop as the game builds it (BuildShopScreen) over a hub with four skins: the default one
// owned and worn, three to win.
class RandomShopTest : public ManagersTest {
  protected:
    void SetUp() override {
        ManagersTest::SetUp();
        Prefs::SetInt(SaveKeys::HapticActive.name, 1);
        // A fixed clock makes the shop's draws repeatable. The hook is static, so it would outlast
        // the test if TearDown did not reset it.
        RandomShopController::millisecondClock = [] { return 417; };
        MakeHub([this] {
            skins->defaultSkinName = "Classic";
            // The order matters: saved skin indices count along this list, so Ninja is 1, Robot 2
            // and Astro 3.
            for (const char* name : {"Classic", "Ninja", "Robot", "Astro"}) {
                auto* skin = engine->CreateGameObject(name)->AddComponent<PlayerSkin>();
                skin->name = name;
                skin->price = 500;
                skins->playerSkins.push_back(skin);
            }
            shop = BuildShopScreen(*screens, screens->startLevelScreen->transform().parent());
        });
        Frames(1);
        screens->ShowShopScreen();
        Frames(1);  // the shop runs for the first time
        // Pulses recorded while the hub and the shop start up are dropped, so the counts in the
        // tests begin at the press.
        haptics().Clear();
    }
    void TearDown() override {
        RandomShopController::millisecondClock = nullptr;
        ManagersTest::TearDown();
    }

    static RecordingHapticDevice& haptics() {
        // The cast is unchecked; it holds only while the device in use during these tests is a
        // RecordingHapticDevice.
        return static_cast<RecordingHapticDevice&>(Haptics::Device());
    }
    RandomShopItem* tile(const std::string& name) { return shop->shopItemsViews().at(name); }
    bool ShowsLocked(const std::string& name) { return tile(name)->lockedMask->activeSelf(); }
    bool ShowsEquipped(const std::string& name) { return tile(name)->equippedView->activeSelf(); }
    // Names come back in the order of the manager's list, not in the order they were won. Classic
    // is therefore first, and a single prize follows it at index 1.
    std::vector<std::string> Owned() {
        std::vector<std::string> owned;
        for (PlayerSkin* skin : skins->playerSkins)
            if (skins->IsSkinUnlocked(skin)) owned.push_back(skin->name);
        return owned;
    }
    // Ownership is recorded directly, without the shop: neither the event for lost gems nor the
    // one for an unlocked skin is raised.
    void OwnAlso(const char* name) { prefs->OnSkinBought(name); }
    void PressTile(const std::string& name) { tile(name)->buyItemButton->Click(); }

    RandomShopController* shop = nullptr;
};

TEST_F(RandomShopTest, ShowsEveryTileOfTheSkinsManagerWithItsButtonsLabelled) {
    ASSERT_EQ(shop->shopItemsViews().size(), 4u);
    EXPECT_EQ(shop->buyRandomButton->GetComponent<ShopButton>()->label->text(), "BUY RANDOM 10k");
    EXPECT_EQ(shop->getMoneyButton->GetComponent<ShopButton>()->label->text(), "GET 9k");
    for (const char* name : {"Ninja", "Robot", "Astro"}) {
        EXPECT_TRUE(ShowsLocked(name)) << name;
        EXPECT_FALSE(ShowsEquipped(name)) << name;
    }
    EXPECT_FALSE(ShowsLocked("Classic"));
    EXPECT_TRUE(ShowsEquipped("Classic"));
    for (const auto& [name, view] : shop->shopItemsViews()) {
        // The price text is filled in although its view stays hidden, since skins here are won at
        // random and not bought singly.
        EXPECT_FALSE(view->priceView->activeSelf()) << name;
        EXPECT_FALSE(view->CursorShown()) << name;
        EXPECT_EQ(view->price->text(), "500") << name;
    }
    EXPECT_EQ(shop->CursorKey(), "");
    EXPECT_EQ(tile("Robot")->nameText->text(), "Robot");
}

TEST_F(RandomShopTest, ATileShowsItsSkinsLogoAndAStandInWithoutOne) {
    const UiImageRef standIn = tile("Ninja")->itemPreviewImage->sprite;
    ASSERT_NE(standIn, nullptr);
    const UiImageRef logo = MakeCircle(16);
    skins->playerSkins[1]->logo = logo;  // Ninja
    shop->UpdateUIs();
    EXPECT_EQ(tile("Ninja")->itemPreviewImage->sprite, logo);
    EXPECT_EQ(tile("Robot")->itemPreviewImage->sprite, standIn);
}

TEST_F(RandomShopTest, TheTilesScrollToWhereTheCursorIs) {
    auto* view = shop->shopItemsParent->gameObject()->GetComponentInParent<ScrollView>();
    ASSERT_NE(view, nullptr);
    view->SetViewportHeight(300);         // one row in view
    shop->ChangeCursorPosition("Astro");  // second row: 296 to 566 down the tiles
    // The view scrolls only as far as needed: the tile ends at 566 and the view is 300 high, so
    // 566 - 300 = 266.
    EXPECT_EQ(view->scroll(), 266.0f);
    // At 266 a strip of the first row is still visible, but the whole tile has to be, so the view
    // goes back to the top.
    shop->ChangeCursorPosition("Robot");  // the first row's end, below the view's top
    EXPECT_EQ(view->scroll(), 0.0f);
    EXPECT_EQ(shop->CursorKey(), "Robot");
}

TEST_F(RandomShopTest, ExactPriceWithTwoLockedBuysOneAtOnceAndTheCursorHopsFiveTimesOntoIt) {
    OwnAlso("Astro");
    gems->SetTotalGems(10000);
    int lost = 0;
    gems->OnGemsLost.Add([&] { ++lost; });
    // Spending lowers the total only; the gems counted for the current level must stay as they
    // were.
    const int gemsBefore = gems->CurrentLevelGemsObtained();

    shop->buyRandomButton->Click();

    EXPECT_EQ(gems->TotalGems(), 0);
    EXPECT_EQ(Saved::Get(SaveKeys::TotalGems), 0);
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(gems->CurrentLevelGemsObtained(), gemsBefore);
    const std::vector<std::string> owned = Owned();
    ASSERT_EQ(owned.size(), 3u);  // Classic, Astro and the one won
    const std::string won = owned[1] == "Astro" ? owned[2] : owned[1];
    ASSERT_TRUE(won == "Ninja" || won == "Robot") << won;
    // Granted, not worn: the new-skin flags are set and the worn skin stays.
    EXPECT_EQ(Saved::Get(SaveKeys::ShowUnlockedSkin), 1);
    // The index is the place in the manager's list. CurrentSkin is still blank because no skin has
    // been chosen, and the default one is then shown as worn.
    EXPECT_EQ(Saved::Get(SaveKeys::LatestSkinIndex), won == "Ninja" ? 1 : 2);
    EXPECT_EQ(Saved::Get(SaveKeys::CurrentSkin), "");
    EXPECT_TRUE(ShowsEquipped("Classic"));

    // Hops at 0, 0.1, 0.4, 0.9 and 1.65 s; the tiles show the prize 2.65 s after the press.
    EXPECT_EQ(haptics().pulses().size(), 1u);
    EXPECT_EQ(shop->CursorKey(), "Robot");  // the hops alternate between the two locked tiles
    struct Check {
        float at;  // seconds after the press
        size_t hops;
        const char* cursor;
    };
    const char* last = won.c_str();
    float now = 0;
    // The checks sit on both sides of the hops, such as 0.35 and 0.45 around the one at 0.4, so a
    // hop that comes early or late is caught. Up to the last check the prize is owned but its tile
    // still looks locked.
    for (const Check& c :
         {Check{0.05f, 1, "Robot"}, Check{0.15f, 2, "Ninja"}, Check{0.35f, 2, "Ninja"},
          Check{0.45f, 3, "Robot"}, Check{0.85f, 3, "Robot"}, Check{0.95f, 4, "Ninja"},
          Check{1.6f, 4, "Ninja"}, Check{1.7f, 5, last}, Check{2.6f, 5, last}}) {
        // The times count from the press, so only the difference to the previous check is
        // advanced.
        Seconds(c.at - now);
        now = c.at;
        EXPECT_EQ(haptics().pulses().size(), c.hops) << "at " << c.at;
        EXPECT_EQ(shop->CursorKey(), c.cursor) << "at " << c.at;
        EXPECT_TRUE(ShowsLocked(won)) << "at " << c.at;
    }
    for (HapticKind kind : haptics().pulses())
        EXPECT_EQ(kind, HapticKind::SoftImpact);
    // This reaches 2.7 seconds, just past the reveal at 2.65. The cursor disappears with it and no
    // sixth pulse is given.
    Seconds(0.1f);
    EXPECT_FALSE(ShowsLocked(won));
    EXPECT_EQ(shop->CursorKey(), "");
    EXPECT_EQ(haptics().pulses().size(), 5u);
}

TEST_F(RandomShopTest, TheLastLockedSkinIsGrantedWithoutAnimation) {
    OwnAlso("Ninja");
    OwnAlso("Robot");
    gems->SetTotalGems(12345);
    // With one skin left there is nothing to choose between: 12345 - 10000 leaves 2345, and the
    // tile opens in the same call.
    shop->buyRandomButton->Click();
    EXPECT_EQ(gems->TotalGems(), 2345);
    EXPECT_EQ(Saved::Get(SaveKeys::TotalGems), 2345);
    EXPECT_EQ(Owned(), (std::vector<std::string>{"Classic", "Ninja", "Robot", "Astro"}));
    EXPECT_FALSE(ShowsLocked("Astro"));  // refreshed at once
    EXPECT_EQ(Saved::Get(SaveKeys::LatestSkinIndex), 3);
    EXPECT_TRUE(haptics().pulses().empty());
    EXPECT_EQ(shop->CursorKey(), "");
    // Three seconds exceed the full animation of 2.65, so a hop started late would be noticed.
    Seconds(3);
    EXPECT_TRUE(haptics().pulses().empty());
}

TEST_F(RandomShopTest, ShortOfGemsOrWithEverythingOwnedNothingIsSpentOrGranted) {
    // One gem short of the price. The counter below listens to both events, so either a payment or
    // a grant would show.
    gems->SetTotalGems(9999);
    int changes = 0;
    gems->OnGemsLost.Add([&] { ++changes; });
    skins->OnUnlockSkin.Add([&] { ++changes; });
    shop->buyRandomButton->Click();
    Seconds(3);
    EXPECT_EQ(gems->TotalGems(), 9999);
    EXPECT_EQ(Owned(), std::vector<std::string>{"Classic"});
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(haptics().pulses().empty());

    for (const char* name : {"Ninja", "Robot", "Astro"})
        OwnAlso(name);
    // Now there are gems enough but no locked skin left, and the press must not take the price for
    // nothing.
    gems->SetTotalGems(50000);
    shop->buyRandomButton->Click();
    Seconds(3);
    EXPECT_EQ(gems->TotalGems(), 50000);
    EXPECT_EQ(changes, 0);
}

TEST_F(RandomShopTest, ClosingTheShopDuringTheHopsStillShowsThePrizeWhenItOpensAgain) {
    gems->SetTotalGems(10000);
    shop->buyRandomButton->Click();
    const std::vector<std::string> owned = Owned();
    ASSERT_EQ(owned.size(), 2u);
    // Half a second falls between the third hop at 0.4 and the fourth at 0.9, so the animation is
    // cut off midway. The skin was already granted at the press, and only its display is
    // outstanding when the shop opens again.
    Seconds(0.5f);
    screens->ShowStartLevelScreen();  // the shop's Back
    Seconds(3);
    screens->ShowShopScreen();
    Frames(1);
    EXPECT_FALSE(ShowsLocked(owned[1]));
    EXPECT_EQ(shop->CursorKey(), "");
}

TEST_F(RandomShopTest, TappingATileWearsItOnlyWhenOwnedAndNotWorn) {
    OwnAlso("Robot");
    // A locked tile ignores the tap entirely: nothing is saved and the worn mark does not move.
    PressTile("Ninja");  // locked
    EXPECT_EQ(Saved::Get(SaveKeys::CurrentSkin), "");
    EXPECT_TRUE(ShowsEquipped("Classic"));
    EXPECT_FALSE(ShowsEquipped("Ninja"));

    // Tapping the worn default must not save its name either, so CurrentSkin stays blank until
    // another skin is put on.
    PressTile("Classic");  // already worn
    EXPECT_EQ(Saved::Get(SaveKeys::CurrentSkin), "");
    EXPECT_TRUE(ShowsEquipped("Classic"));

    PressTile("Robot");
    EXPECT_EQ(Saved::Get(SaveKeys::CurrentSkin), "Robot");
    EXPECT_EQ(Saved::Get(SaveKeys::CurrentSkinIndex), 2);
    EXPECT_TRUE(ShowsEquipped("Robot"));
    EXPECT_FALSE(ShowsEquipped("Classic"));
    EXPECT_EQ(Owned(), (std::vector<std::string>{"Classic", "Robot"}));
}

TEST_F(RandomShopTest, AWatchedGemsVideoAddsNineThousandGemsAndASkippedOneNone) {
    sdk->SetRewardedVideoReady(true);
    // The button follows the video's readiness once per frame, so a frame has to pass before it
    // can be pressed.
    Frames(1);
    gems->SetTotalGems(120);
    const int levelGems = gems->CurrentLevelGemsObtained();

    sdk->SetRewardedVideoOutcome(false);
    shop->getMoneyButton->Click();
    EXPECT_EQ(gems->TotalGems(), 120);
    EXPECT_EQ(Saved::Get(SaveKeys::TotalGems), 120);

    sdk->SetRewardedVideoOutcome(true);
    shop->getMoneyButton->Click();
    EXPECT_EQ(gems->TotalGems(), 9120);
    EXPECT_EQ(Saved::Get(SaveKeys::TotalGems), 9120);
    // The reward counts for the level as well as for the total, but not among the unmultiplied
    // gems.
    EXPECT_EQ(gems->CurrentLevelGemsObtained(), levelGems + 9000);
    EXPECT_EQ(gems->UnMultiplyedGems(), 0);

    // The skipped video is recorded too, so the tag is checked for both outcomes.
    ASSERT_EQ(sdk->rewardedVideos.size(), 2u);
    for (const auto& video : sdk->rewardedVideos)
        EXPECT_EQ(video.tag, "RVGetGems");
    EXPECT_FALSE(sdk->rewardedVideos[0].watched);
    EXPECT_TRUE(sdk->rewardedVideos[1].watched);
}

TEST_F(RandomShopTest, ASecondGemsPressWhileTheVideoIsOutPaysOnce) {
    sdk->SetRewardedVideoReady(true);
    // The outcome is now held back until Pump, which leaves time for a second press while the
    // first video is out. Both presses come before the next frame.
    sdk->SetDeferred(true);
    Frames(1);
    shop->getMoneyButton->Click();
    shop->getMoneyButton->Click();
    Frames(1);
    EXPECT_FALSE(shop->getMoneyButton->interactable);
    sdk->Pump();
    EXPECT_EQ(sdk->rewardedVideos.size(), 1u);
    EXPECT_EQ(gems->TotalGems(), 9000);
    Frames(1);
    EXPECT_TRUE(shop->getMoneyButton->interactable);
}

TEST_F(RandomShopTest, TheGemsButtonFadesWhileNoVideoIsReady) {
    sdk->SetRewardedVideoReady(false);
    Frames(1);
    EXPECT_FALSE(shop->getMoneyButton->interactable);
    // A press on the faded button must not even request a video.
    shop->getMoneyButton->Click();
    EXPECT_TRUE(sdk->rewardedVideos.empty());
    sdk->SetRewardedVideoReady(true);
    Frames(1);
    EXPECT_TRUE(shop->getMoneyButton->interactable);
}

TEST_F(RandomShopTest, RandomIndexExceptLeavesZeroOnlyForAnotherIndex) {
    EXPECT_EQ(RandomShopController::RandomIndexExcept(5, 3), 0);
    // With two items and 0 excluded, only 1 is left, so the result does not depend on the clock.
    EXPECT_EQ(RandomShopController::RandomIndexExcept(2, 0), 1);
    for (int ms : {0, 1, 500, 999}) {
        // ms is captured by value because the hook lives on after this turn of the loop, when a
        // reference would dangle.
        RandomShopController::millisecondClock = [ms] { return ms; };
        const int next = RandomShopController::RandomIndexExcept(6, 0);
        EXPECT_GE(next, 1) << ms;
        EXPECT_LT(next, 6) << ms;
    }
    // Nothing else to move to: no endless draw.
    ScopedLogCapture log;
    // The only index is also the excluded one. It is returned anyway and an error is logged, so
    // callers always get an index that exists.
    EXPECT_EQ(RandomShopController::RandomIndexExcept(1, 0), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "RandomIndexExcept"));
}

// The first number after seed 77 is noted, the seed is set again and a purchase is made. The same
// number afterwards shows that the press took nothing from the shared generator.
TEST_F(RandomShopTest, TheShopsDrawsLeaveTheSharedSequenceAsItWas) {
    Random::InitState(77);
    const uint32_t expected = [] {
        Random::InitState(77);
        return Random::NextUInt();
    }();
    Random::InitState(77);
    gems->SetTotalGems(10000);
    shop->buyRandomButton->Click();
    EXPECT_EQ(Random::NextUInt(), expected);
}

TEST_F(RandomShopTest, WithoutAMoneyAccessorTheShopStopsAtStartUp) {
    ScopedLogCapture log;
    GameObject* bare = engine->CreateGameObject("BareShop");
    auto* button = engine->CreateGameObject("Buy", &bare->transform())->AddComponent<Button>();
    auto* controller = bare->AddComponent<RandomShopController>();
    // The button is assigned before the first frame, so only the missing accessor can keep it from
    // being wired.
    controller->buyRandomButton = button;
    Frames(1);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "There is no money accessor assigned to the game object"));
    // Twice the price is available, so an unchanged total cannot be explained by too few gems.
    gems->SetTotalGems(20000);
    button->Click();  // not wired
    EXPECT_EQ(gems->TotalGems(), 20000);
}

TEST_F(RandomShopTest, TheMoneyAccessorPaysWholeGemsAndRefusesWhatWouldCreditTheWallet) {
    auto* purse = shop->GetComponent<FlexibleRunMoneyAccessor>();
    ASSERT_NE(purse, nullptr);
    gems->SetTotalGems(100);
    // Fractions are dropped before paying: 10.9 costs 10, 91.5 needs 91 and is refused at 90, and
    // 90.99 costs exactly the 90 left.
    EXPECT_TRUE(purse->Buy(10.9f));
    EXPECT_EQ(gems->TotalGems(), 90);
    EXPECT_FALSE(purse->Buy(90.5f + 1));  // 91 of 90
    EXPECT_EQ(gems->TotalGems(), 90);
    EXPECT_TRUE(purse->Buy(90.99f));
    EXPECT_EQ(gems->TotalGems(), 0);

    gems->SetTotalGems(100);
    ScopedLogCapture log;
    // A negative price would add gems. NaN makes every ordering comparison false, so a plain "too
    // expensive" test would not stop it. Infinity and 3e9 do not fit an int, and converting them
    // is undefined in C++.
    for (float bad : {-1.0f, std::numeric_limits<float>::quiet_NaN(),
                      std::numeric_limits<float>::infinity(), 3e9f})
        EXPECT_FALSE(purse->Buy(bad)) << bad;
    purse->WinGems(-5);
    EXPECT_EQ(gems->TotalGems(), 100);
    // Four refused prices and one refused reward each log one entry.
    EXPECT_EQ(log.entries().size(), 5u);

    const int levelGems = gems->CurrentLevelGemsObtained();
    purse->WinGems(40);
    EXPECT_EQ(gems->TotalGems(), 140);
    EXPECT_EQ(gems->CurrentLevelGemsObtained(), levelGems + 40);
    EXPECT_EQ(Saved::Get(SaveKeys::TotalGems), 140);
}

}  // namespace
}  // namespace pp::testing
