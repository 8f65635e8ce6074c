/*
 * Drives the skins manager and reads back stored preferences, callback counters and visible model
 * variants to check which skin is owned, equipped and shown. The fixture sets up three skins and
 * two model roots with three variants under each, so one skin index picks the same child on both
 * models. Preferences are the state shared by both sides: a test writes a key directly, then asks
 * the manager what it makes of it. The last test builds its own hub instead, because its
 * preferences must be in place before the scene starts.
 */
#include <gtest/gtest.h>

#include "support/ShownSkinVariants.h"

#include "collections/PlayerSkin.h"
#include "scoring/ManagersFixture.h"

namespace pp::testing {
namespace {

class SkinsManagerTest : public ManagersTest {
  protected:
    // The counters subscribe only after the first frame has run, so unlocks and bought count what
    // the test body causes and nothing from start-up.
    void SetUp() override {
        ManagersTest::SetUp();
        MakeHub([this] {
            skins->defaultSkinName = "Classic";
            for (const char* name : {"Classic", "Ninja", "Robot"}) {
                auto* skin = engine->CreateGameObject(name)->AddComponent<PlayerSkin>();
                skin->name = name;
                skin->price = 100;
                skins->playerSkins.push_back(skin);
            }
            for (const char* model : {"ModelA", "ModelB"}) {
                GameObject* root = engine->CreateGameObject(model);
                // Three variants match the three skins: skin 2, Robot, is the third child of
                // ModelA and of ModelB.
                for (int i = 0; i < 3; ++i)
                    engine->CreateGameObject("variant", &root->transform());
                skins->skinsRoot.push_back(root);
            }
        });
        Frames(1);
        skins->OnUnlockSkin.Add([this] { ++unlocks; });
        skins->OnSkinBought.Add([this] { ++bought; });
    }
    PlayerSkin* skin(int i) { return skins->playerSkins[i]; }
    // Gives one variant index for each model root, so {2, 2} means both models show Robot.
    std::vector<int> Shown() { return ShownSkinVariants(*skins); }
    int unlocks = 0;
    int bought = 0;
};

TEST_F(SkinsManagerTest, FreshInstallOwnsOnlyTheDefaultSkinAndEquipsIndexZero) {
    EXPECT_TRUE(skin(0)->isUnlocked());
    EXPECT_FALSE(skin(1)->isUnlocked());
    EXPECT_FALSE(skin(2)->isUnlocked());
    EXPECT_EQ(skins->GetCurrentSelectedSkinIndex(), 0);
    EXPECT_EQ(skins->GetCurrentSelectedSkin(), skin(0));
    // The default skin is unlocked with nothing stored under its name, so a stored flag cannot be
    // the only ground for ownership.
    EXPECT_FALSE(Prefs::HasKey("Classic"));
}

// An index one past the list once read past its end (run under the asan preset to see it).
TEST_F(SkinsManagerTest, AStoredIndexOutsideTheListWearsTheDefaultSkin) {
    // Valid indices are 0 to 2. The values cover one below, the first one past the end, and two
    // further out.
    for (int stored : {-1, 3, 4, 1000000}) {
        SCOPED_TRACE(stored);
        Prefs::SetInt("CURRENT_SKIN_INDEX", stored);
        ScopedLogCapture log;
        EXPECT_EQ(skins->GetCurrentSelectedSkinIndex(), 0);
        EXPECT_EQ(skins->GetCurrentSelectedSkin(), skin(0));
        skins->ChangeToCurrentSkin();
        EXPECT_EQ(Shown(), (std::vector<int>{0, 0}));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "skin index"));
    }
    // The last valid index must still be accepted, which a bound set one too low would refuse.
    Prefs::SetInt("CURRENT_SKIN_INDEX", 2);
    EXPECT_EQ(skins->GetCurrentSelectedSkin(), skin(2));
}

TEST_F(SkinsManagerTest, AnyPositiveStoredValueCountsAsOwned) {
    // Buying and unlocking store 1, so a 2 shows that ownership tests for a positive value and not
    // for exactly 1.
    Prefs::SetInt("Robot", 2);
    EXPECT_TRUE(skin(2)->isUnlocked());
}

TEST_F(SkinsManagerTest, BuyingAtExactlyTheTotalSucceedsAndOneShortFails) {
    // The price is 100. With 99 gems the purchase must leave the total, the ownership and the
    // callback count untouched.
    gems->SetTotalGems(99);
    EXPECT_FALSE(skin(1)->BuySkin());
    EXPECT_EQ(gems->TotalGems(), 99);
    EXPECT_FALSE(skin(1)->isUnlocked());
    EXPECT_EQ(bought, 0);

    gems->SetTotalGems(100);
    EXPECT_TRUE(skin(1)->BuySkin());
    EXPECT_EQ(gems->TotalGems(), 0);
    // The fallback of -1 tells a stored zero from a key that was never written.
    EXPECT_EQ(Prefs::GetInt("KEY_TOTAL_GEMS", -1), 0);
    EXPECT_EQ(Prefs::GetInt("Ninja"), 1);
    EXPECT_TRUE(skin(1)->isUnlocked());
    EXPECT_EQ(bought, 1);
}

TEST_F(SkinsManagerTest, UnlockRecordsTheSkinEvenWhenAlreadyOwned) {
    for (int round = 0; round < 2; ++round) {
        // Both keys are cleared in each round, so the second call, on a skin already owned, must
        // write them again to pass.
        Prefs::SetInt("SHOW_UNLOCKED_SKN", 0);
        Prefs::SetInt("LATEST_SKIN_INDEX", 0);
        skins->UnlockSkin(skin(2));
        EXPECT_EQ(Prefs::GetInt("SHOW_UNLOCKED_SKN"), 1);
        EXPECT_TRUE(skins->showUnlockedSkin());
        EXPECT_EQ(skins->latestSkinIndex(), 2);
        EXPECT_EQ(Prefs::GetInt("Robot"), 1);
        EXPECT_EQ(Prefs::GetInt("HAS_UNLOCKED_NEW_SKIN"), 1);
        EXPECT_EQ(unlocks, round + 1);
    }
    EXPECT_EQ(skins->GetCurrentSelectedSkinIndex(), 0);  // unlocking does not equip
}

TEST_F(SkinsManagerTest, PreviewShowsLockedSkinsButChangeIfUnlockedDoesNot) {
    skins->ChangeSkin("Robot");
    EXPECT_EQ(Shown(), (std::vector<int>{2, 2}));
    skins->ChangeToCurrentSkin();
    EXPECT_EQ(Shown(), (std::vector<int>{0, 0}));
    skins->ChangeSkinIfUnlocked(1);
    skins->ChangeSkinIfUnlocked("Ninja");
    EXPECT_EQ(Shown(), (std::vector<int>{0, 0}));
    Prefs::SetInt("Ninja", 1);
    skins->ChangeSkinIfUnlocked("Ninja");
    EXPECT_EQ(Shown(), (std::vector<int>{1, 1}));
    skins->ChangeSkin("Nobody");  // no such skin: ignored
    EXPECT_EQ(Shown(), (std::vector<int>{1, 1}));
}

TEST_F(SkinsManagerTest, UseStoresOnlyAndEquipAlsoShows) {
    skins->ChangeToCurrentSkin();
    // UseSkin writes the index and the name, but the models keep variant 0 until something asks
    // them to change.
    skins->UseSkin(skin(1), 1);
    EXPECT_EQ(Prefs::GetInt("CURRENT_SKIN_INDEX"), 1);
    EXPECT_EQ(Prefs::GetString("CURRENT_SKIN"), "Ninja");
    EXPECT_EQ(Shown(), (std::vector<int>{0, 0}));
    skins->EquipSkin(skin(2));
    EXPECT_EQ(skins->GetCurrentSelectedSkin(), skin(2));
    EXPECT_EQ(Shown(), (std::vector<int>{2, 2}));
}

TEST_F(SkinsManagerTest, SkinIndexIsByIdentityAndAStoredIndexOutsideTheListGivesTheDefault) {
    // It shares its name with skin(1) but is another object, so a lookup by name would return 1
    // where -1 is expected.
    PlayerSkin stranger;
    stranger.name = "Ninja";
    EXPECT_EQ(skins->GetSkinIndex(skin(1)), 1);
    EXPECT_EQ(skins->GetSkinIndex(&stranger), -1);
    Prefs::SetInt("CURRENT_SKIN_INDEX", 9);
    EXPECT_EQ(skins->GetCurrentSelectedSkin(), skin(0));
}

// The rules show it only in the classic shop variant; then a skin chosen on the skins screen was
// worn until the next level's scene only.
TEST(SkinsManagerStartTest, EitherShopVariantShowsTheEquippedSkinWhenTheSceneStarts) {
    for (bool classic : {false, true}) {
        Prefs::Install(PrefsStore::OpenInMemory());
        ABTestManager::Reset();
        ABTestManager::remoteAb.SkinShopClassic = classic;
        Prefs::SetInt("CURRENT_SKIN_INDEX", 1);
        Engine engine;
        GameObject* root = engine.CreateGameObject("Model");
        for (int i = 0; i < 2; ++i)
            engine.CreateGameObject("variant", &root->transform());
        GameObject* hubObject = engine.CreateGameObject("Hub");
        // The hub stays inactive while its managers and skinsRoot are filled in, so start-up finds
        // them already set.
        hubObject->SetActive(false);
        auto* hub = hubObject->AddComponent<GameManager>();
        auto* prefs = hubObject->AddComponent<PreferencesManager>();
        auto* skins = hubObject->AddComponent<SkinsManager>();
        hub->managers.preferences = prefs;
        hub->managers.skins = skins;
        skins->skinsRoot = {root};
        ScopedLogCapture quiet;
        hubObject->SetActive(true);
        engine.RunFrames(1);
        EXPECT_FALSE(root->transform().GetChild(0)->gameObject()->activeSelf());
        EXPECT_TRUE(root->transform().GetChild(1)->gameObject()->activeSelf());
    }
    // The last pass leaves the classic flag on; the reset keeps it from reaching later tests.
    ABTestManager::Reset();
}

}  // namespace
}  // namespace pp::testing
