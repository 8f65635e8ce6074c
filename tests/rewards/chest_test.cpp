// The chest on the real win screen: a point per won level, the video offer, the opening with its
// rewards and the next chest, and what each step leaves in the save.

#include "rewards/Chest.h"

#include <gtest/gtest.h>

#include <memory>

#include "collections/EnvironmentManager.h"
#include "content/EnvironmentPictures.h"
#include "core/SaveKeys.h"
#include "game/GameManager.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Random.h"
#include "platform/sdk/ScriptedSdkBackend.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiShapes.h"
#include "rewards/RewardKinds.h"
#include "services/ABTestManager.h"
#include "support/GameSceneFixture.h"
#include "ui/LevelCompletedStarsScreen.h"
#include "ui/ScreenManager.h"

namespace pp {
namespace {

constexpr Vec2 kChestVideoButton{540, 1380};

std::shared_ptr<GemsReward> GemReward(int n) {
    auto gems = std::make_shared<GemsReward>();
    gems->m_QuantityMin = gems->m_QuantityMax = n;
    return gems;
}

std::shared_ptr<ChestDatas> Type(std::string name, std::vector<std::shared_ptr<Rewards>> rewards) {
    auto type = std::make_shared<ChestDatas>();
    type->chestName = std::move(name);
    type->rewards = std::move(rewards);
    return type;
}

std::shared_ptr<EnvironmentTileReward> ForestThenBeach(int forestTiles = 1, int beachTiles = 2) {
    auto tiles = std::make_shared<EnvironmentTileReward>();
    tiles->EnvironmentTileRewards = {{Environment::Forest, forestTiles},
                                     {Environment::Beach, beachTiles}};
    return tiles;
}

class ChestTest : public ::testing::Test {
  protected:
    // Two types of 10 and 20 gems needing 3 then 5 points (the second repeating); the counter
    // set a single 7-gem type needing 2; the tile set one type granting `tiles` and 4 gems.
    std::shared_ptr<EnvironmentTileReward> tiles = ForestThenBeach();
    std::shared_ptr<ChestVariants> variants = [this] {
        auto v = std::make_shared<ChestVariants>();
        v->control = {{Type("First", {GemReward(10)}), Type("Second", {GemReward(20)})}, {3, 5}};
        v->counter = {{Type("Counted", {GemReward(7)})}, {2}};
        v->newEnvironments = {{Type("Tiles", {GemReward(4), tiles})}, {1}};
        return v;
    }();
    GameScene scene{[this](GameManager& gm) { WinScreen(gm).m_Chest->variants = variants; }};

    static LevelCompletedStarsScreen& WinScreen(GameManager& gm) {
        return *static_cast<LevelCompletedStarsScreen*>(gm.managers.screens->winScreen);
    }
    LevelCompletedStarsScreen& win() { return WinScreen(scene.hub()); }
    Chest& chest() { return *win().m_Chest; }
    void Load() {
        scene.Load();
        scene.RunFrames(1);
    }
    // The run starts, the level is won, the win screen settles.
    void Win() {
        scene.Tap();
        scene.hub().EndLevel(true);
        scene.RunFrames(30);
    }
    bool Shown(Button* button) { return button && button->gameObject()->activeInHierarchy(); }
    int Wallet() { return Saved::Get(SaveKeys::TotalGems); }
    int Opened() { return Prefs::GetInt("NUMBER_OF_CHESTS_OPENED"); }
};

// Each win puts one point in; a video is offered while this point does not fill the chest; the
// third point opens it, grants its type and starts the next chest at 0 with 5 points to go.
TEST_F(ChestTest, WinsFillTheChestAndTheLastPointOpensIt) {
    scene.sdk().SetRewardedVideoReady(true);
    Load();
    Win();
    EXPECT_EQ(Prefs::GetFloat("EndChestXp", -1), 1.0f);
    EXPECT_FALSE(Prefs::HasKey("EndChestLevel"));
    EXPECT_TRUE(Shown(win().m_RvButton));
    EXPECT_TRUE(Shown(win().m_NoThanksButton));
    EXPECT_FALSE(Shown(win().m_NextButton));

    struct Step {
        float xpAfter;
        bool offered;
        int levelAfter, gemsAdded, opened;
    };
    // Points 2 and 3 of the first chest, then the 5 of the second (whose last opens it too);
    // the level is written first by the opening (-1: absent).
    const Step steps[] = {{2, true, -1, 0, 0}, {0, false, 1, 10, 1}, {1, true, 1, 0, 1},
                          {2, true, 1, 0, 1},  {3, true, 1, 0, 1},   {4, true, 1, 0, 1},
                          {0, false, 2, 20, 2}};
    for (const Step& s : steps) {
        SCOPED_TRACE(::testing::Message() << "to " << s.xpAfter << " at level " << s.levelAfter);
        std::vector<bool> raised;
        chest().OnReward.Add([&](bool useRv) { raised.push_back(useRv); });
        const int before = Wallet();
        chest().UpdateChestXp(false);
        EXPECT_EQ(raised, std::vector<bool>{s.offered});
        EXPECT_EQ(Prefs::GetFloat("EndChestXp", -1), s.xpAfter);
        EXPECT_EQ(Prefs::GetInt("EndChestLevel", -1), s.levelAfter);
        EXPECT_EQ(Wallet() - before, s.gemsAdded);
        EXPECT_EQ(Opened(), s.opened);
        chest().OnReward.Clear();
    }
    // The last requirement holds for every later chest, and the types keep alternating.
    EXPECT_EQ(chest().ChestLevelRequired(), 5.0f);
    EXPECT_EQ(chest().CurrentType()->chestName, "First");
}

TEST_F(ChestTest, WritesOfTheExperienceAreClampedToTheRequirement) {
    Load();
    for (auto [written, stored] : {std::pair{7.0f, 3.0f}, {-2.0f, 0.0f}, {2.5f, 2.5f}}) {
        chest().SetChestXp(written);
        EXPECT_EQ(Prefs::GetFloat("EndChestXp", -1), stored) << written;
    }
    Prefs::SetInt("EndChestLevel", 1);
    chest().SetChestXp(9);
    EXPECT_EQ(Prefs::GetFloat("EndChestXp", -1), 5.0f);
    EXPECT_EQ(chest().XpPercent(), 1.0f);
    EXPECT_TRUE(chest().CanLevelUpPercent());
    chest().SetChestXp(4);
    EXPECT_TRUE(chest().CanLevelUp(1));
    EXPECT_FALSE(chest().CanLevelUp(0.5f));
}

TEST_F(ChestTest, TheTypesCycleAndTheLastRequirementRepeats) {
    Load();
    const struct {
        int level;
        const char* type;
        float required;
    } cases[] = {{0, "First", 3}, {1, "Second", 5},  {2, "First", 5},  {3, "Second", 5},
                 {4, "First", 5}, {41, "Second", 5}, {-1, "Second", 3}};
    for (const auto& c : cases) {
        Prefs::SetInt("EndChestLevel", c.level);
        EXPECT_EQ(chest().CurrentType()->chestName, c.type) << c.level;
        EXPECT_EQ(chest().ChestLevelRequired(), c.required) << c.level;
    }
}

// A watched video on a chest at 1 of 3 fills it at once and opens it; Next comes back.
TEST_F(ChestTest, AWatchedVideoFillsAndOpensTheChest) {
    scene.sdk().SetRewardedVideoReady(true);
    scene.sdk().SetRewardedVideoOutcome(true);
    Load();
    Win();
    ASSERT_TRUE(Shown(win().m_RvButton));
    const int before = Wallet();
    scene.Tap(kChestVideoButton);
    scene.RunFrames(30);
    EXPECT_EQ(Prefs::GetFloat("EndChestXp", -1), 0.0f);
    EXPECT_EQ(Prefs::GetInt("EndChestLevel", -1), 1);
    EXPECT_EQ(Wallet() - before, 10);
    EXPECT_EQ(Opened(), 1);
    EXPECT_TRUE(Shown(win().m_NextButton));
    EXPECT_FALSE(Shown(win().m_RvButton));
}

// The opening on the panel: the chest's picture shrinks away over 0.2 s, then one icon per
// reward that has one grows in over 0.35 s (the gem, the move won as the character's
// silhouette) and the rewards' texts pop in, one a line, beside the icons.
TEST_F(ChestTest, AnOpeningShrinksThePictureAndGrowsAnIconPerReward) {
    auto gems = GemReward(10);
    gems->m_RewardIcon = MakeCircle(12);
    auto move = std::make_shared<PoseReward>();
    move->m_PosesAvailable = {{"BigGap", nullptr, PlayerMode::Simple_Big_gab}};
    variants->control = {{Type("First", {gems, move})}, {1}};
    auto* audio = Audio::Install<NullAudioDevice>();
    Load();
    scene.Tap();
    scene.hub().EndLevel(true);
    const int wallet = Wallet();
    const int collected = Prefs::GetInt("NUMBER_OF_GEMS_COLLECTED");
    audio->ClearPlayed();
    ASSERT_TRUE(RunUntil(
        scene, [&] { return chest().ChestsOpenedHere() == 1; }, 60));
    // Everything the opening granted, in the save and heard, at once.
    EXPECT_EQ(Wallet(), wallet + 10);
    EXPECT_EQ(Prefs::GetInt("NUMBER_OF_GEMS_COLLECTED"), collected + 10);
    EXPECT_EQ(Prefs::GetInt("PlayerMode-Simple_Big_gab"), 1);
    EXPECT_EQ(Prefs::GetInt("LatestPoseUsed", -1), static_cast<int>(PlayerMode::Simple_Big_gab));
    EXPECT_EQ(Prefs::GetInt("HAS_UNLOCKED_NEW_POSE"), 1);
    EXPECT_EQ(Opened(), 1);
    EXPECT_EQ(Prefs::GetInt("EndChestLevel", -1), 1);
    EXPECT_EQ(Prefs::GetFloat("EndChestXp", -1), 0.0f);
    EXPECT_EQ(audio->PlayCount("onWinGems"), 1);
    EXPECT_EQ(audio->PlayCount("onUnlockItem"), 1);
    Transform& picture = chest().chest->transform();
    EXPECT_TRUE(chest().chest->activeSelf());
    scene.RunFrames(6);
    EXPECT_GT(picture.localScale().x, 0.0f);
    EXPECT_LT(picture.localScale().x, 1.0f);
    scene.RunFrames(8);
    EXPECT_FALSE(chest().chest->activeSelf());
    Transform& icons = *chest().m_RewardIconContainer;
    ASSERT_EQ(icons.childCount(), 2);
    EXPECT_EQ(icons.GetChild(0)->gameObject()->GetComponent<Image>()->sprite, gems->m_RewardIcon);
    const UiImageRef drawn = icons.GetChild(1)->gameObject()->GetComponent<Image>()->sprite;
    ASSERT_NE(drawn, nullptr) << "the move is drawn when it is won";
    EXPECT_EQ(drawn, PoseReward::DrawMove(PlayerMode::Simple_Big_gab));
    EXPECT_LT(icons.GetChild(0)->localScale().x, 1.0f);
    scene.RunFrames(22);  // 0.35 s
    for (int i = 0; i < 2; ++i)
        EXPECT_FLOAT_EQ(icons.GetChild(i)->localScale().x, 1.0f) << i;
    // Side by side in the middle of the row.
    EXPECT_FLOAT_EQ(icons.GetChild(0)->localPosition().x, -85);
    EXPECT_FLOAT_EQ(icons.GetChild(1)->localPosition().x, 85);
    EXPECT_TRUE(chest().youWonWithIcon->gameObject()->activeSelf());
    EXPECT_EQ(chest().youWonWithIcon->text(), "You won 10 gems\nYou unlocked\nBig gap");
    EXPECT_FALSE(chest().youWonWithoutIcon->gameObject()->activeSelf());
    EXPECT_FALSE(chest().environmentContainer->gameObject()->activeSelf());
}

// Without a video the point goes in and Next comes; the panel counts up to the new fill.
TEST_F(ChestTest, NoVideoReadyOffersNothingAndThePanelShowsTheFill) {
    Prefs::SetFloat("EndChestXp", 1);
    Load();
    Win();
    EXPECT_EQ(Prefs::GetFloat("EndChestXp", -1), 2.0f);
    EXPECT_FALSE(Shown(win().m_RvButton));
    EXPECT_TRUE(Shown(win().m_NextButton));
    scene.RunFrames(50);  // past the 0.8 s of the fill, which starts as the panel's show ends
    EXPECT_EQ(chest().percentageText->text(), "66%");
    EXPECT_EQ(chest().fill->fillAmount, 2.0f / 3);
}

// The remote flags choose the set; the counter variant never offers the video.
TEST_F(ChestTest, TheRemoteFlagsChooseTheSet) {
    const struct {
        bool counter, newEnvironments;
        const char* type;
        float required;
    } cases[] = {{true, false, "Counted", 2},
                 {true, true, "Counted", 2},
                 {false, false, "First", 3},
                 {false, true, "Tiles", 1}};
    scene.sdk().SetRewardedVideoReady(true);
    Load();
    for (const auto& c : cases) {
        ABTestManager::remoteAb.CounterVersion = c.counter;
        ABTestManager::remoteAb.NewEnvironments = c.newEnvironments;
        EXPECT_EQ(chest().CurrentType()->chestName, c.type);
        EXPECT_EQ(chest().ChestLevelRequired(), c.required);
    }
    ABTestManager::remoteAb.CounterVersion = true;
    ABTestManager::remoteAb.NewEnvironments = false;
    std::vector<bool> raised;
    chest().OnReward.Add([&](bool useRv) { raised.push_back(useRv); });
    chest().UpdateChestXp(false);
    EXPECT_EQ(raised, std::vector<bool>{false});
    EXPECT_EQ(Prefs::GetFloat("EndChestXp", -1), 1.0f);
}

// The count of opened chests is a lifetime count: it goes on across the scene reloads of levels.
TEST_F(ChestTest, OpenedChestsAreCountedAcrossLevels) {
    Prefs::SetFloat("EndChestXp", 2);
    Load();
    Win();
    EXPECT_EQ(Opened(), 1);
    Prefs::SetFloat("EndChestXp", 4);
    Load();
    Win();
    EXPECT_EQ(Opened(), 2);
    EXPECT_EQ(Prefs::GetInt("EndChestLevel", -1), 2);
}

// Tiles of the environment being collected: an environment at 2 tiles with a one-tile chest
// reaches 3 and stays locked; the next chest brings the fourth, and a second later it unlocks.
TEST_F(ChestTest, TilesGatherUntilTheFourthUnlocksTheEnvironment) {
    ABTestManager::remoteAb.NewEnvironments = true;
    Prefs::SetInt("Environment-Forest-tiles-", 2);
    Load();
    EnvironmentManager& em = *scene.hub().EnvironmentManager();
    chest().UpdateChestXp(false);
    EXPECT_EQ(Prefs::GetInt("CurrentEnvironmentBeingUnlocked", -1), 1);
    EXPECT_EQ(chest().LastOpening().tilesPlaced, 1);
    EXPECT_EQ(Prefs::GetInt("Environment-Forest-tiles-"), 3);
    scene.RunFrames(70);
    EXPECT_FALSE(em.EnvironmentIsUnlocked(Environment::Forest));

    chest().UpdateChestXp(false);
    EXPECT_EQ(Prefs::GetInt("Environment-Forest-tiles-"), 4);
    scene.RunFrames(50);
    EXPECT_FALSE(Prefs::HasKey("Environment-Forest"));  // the tiles are still landing
    scene.RunFrames(20);
    EXPECT_EQ(Prefs::GetInt("Environment-Forest"), 1);
    EXPECT_EQ(Prefs::GetInt("CurrentEnvironment"), 1);
    // Then Beach, two tiles at a time.
    chest().UpdateChestXp(false);
    EXPECT_EQ(Prefs::GetInt("CurrentEnvironmentBeingUnlocked", -1), 2);
    EXPECT_EQ(Prefs::GetInt("Environment-Beach-tiles-"), 2);
}

// The opening on the real win screen with the fourth tile: the chest's picture shrinks away,
// the environment's picture shows with its three tiles in place and the fourth flying in, the
// count reaches 100 %; a second after the opening the environment unlocks with its sound, its
// picture and text, and only then does Next come (a player leaving at once would lose the show).
TEST_F(ChestTest, AnOpeningWithTheFourthTileHoldsNextUntilTheEnvironmentUnlocks) {
    ABTestManager::remoteAb.NewEnvironments = true;
    auto* audio = Audio::Install<NullAudioDevice>();
    Prefs::SetInt("Environment-Forest-tiles-", 3);
    Load();
    scene.Tap();
    scene.hub().EndLevel(true);
    ASSERT_TRUE(RunUntil(
        scene, [&] { return chest().ChestsOpenedHere() == 1; }, 60));
    EXPECT_EQ(Prefs::GetInt("Environment-Forest-tiles-"), 4);
    EXPECT_EQ(Prefs::GetInt("EndChestLevel", -1), 1);
    EXPECT_EQ(Prefs::GetFloat("EndChestXp", -1), 0.0f);
    EXPECT_EQ(Opened(), 1);
    EXPECT_TRUE(chest().RewardHeld());
    EXPECT_FALSE(win().m_NextButton->interactable);
    EXPECT_FALSE(Prefs::HasKey("Environment-Forest"));

    scene.RunFrames(14);  // the 0.2 s shrink
    EXPECT_FALSE(chest().chest->activeSelf());
    ASSERT_TRUE(chest().environmentContainer->gameObject()->activeInHierarchy());
    Transform& slots = *chest().environmentTiles;
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_EQ(slots.GetChild(slot)->gameObject()->GetComponent<Image>()->enabled(), slot < 3)
            << slot;
    ASSERT_EQ(slots.GetChild(3)->childCount(), 1) << "the won tile flies into the fourth slot";
    Transform& tile = *slots.GetChild(3)->GetChild(0);
    // The pictures are the ones made of the Forest itself: its quarters in the slots.
    const EnvironmentPictureSet& forest = EnvironmentPictures(Environment::Forest);
    EXPECT_EQ(chest().environmentShadow->sprite, forest.full);
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_EQ(slots.GetChild(slot)->gameObject()->GetComponent<Image>()->sprite,
                  forest.tiles[slot])
            << slot;
    EXPECT_EQ(tile.gameObject()->GetComponent<Image>()->sprite, forest.tiles[3]);
    EXPECT_EQ(chest().youWonWithIcon->text(), "Forest");
    scene.RunFrames(40);
    EXPECT_FALSE(win().m_NextButton->interactable);
    EXPECT_EQ(audio->PlayCount("onUnlockItem"), 0);

    ASSERT_TRUE(RunUntil(
        scene, [&] { return Prefs::HasKey("Environment-Forest"); }, 10));
    EXPECT_EQ(Prefs::GetInt("Environment-Forest"), 1);
    EXPECT_EQ(Prefs::GetInt("CurrentEnvironment"), 1);
    EXPECT_EQ(audio->PlayCount("onUnlockItem"), 1);
    EXPECT_EQ(chest().youWonWithIcon->text(), "YOU UNLOCKED\n the Forest");
    EXPECT_EQ(chest().m_RewardIconContainer->childCount(), 1) << "the environment's picture";
    EXPECT_FALSE(chest().RewardHeld());
    EXPECT_TRUE(win().m_NextButton->interactable);
    scene.RunFrames(20);
    EXPECT_FLOAT_EQ(win().m_NextButton->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(chest().environmentContainer->localScale().x, 0.0f);
    // The tile grew, then settled at full size in its slot; the count stopped at 100 %.
    EXPECT_FLOAT_EQ(tile.localScale().x, 1.0f);
    EXPECT_EQ(tile.localPosition(), (Vec3{0, 0, 0}));
    EXPECT_EQ(chest().percentageText->text(), "100%");
}

// At 3 tiles a two-tile chest places only the fourth, and the environment still unlocks.
TEST_F(ChestTest, OnlyTheMissingTilesArePlaced) {
    ABTestManager::remoteAb.NewEnvironments = true;
    tiles->EnvironmentTileRewards = {{Environment::Forest, 2}};
    Prefs::SetInt("Environment-Forest-tiles-", 3);
    Load();
    chest().UpdateChestXp(false);
    EXPECT_EQ(chest().LastOpening().tilesPlaced, 1);
    EXPECT_EQ(Prefs::GetInt("Environment-Forest-tiles-"), 4);
    scene.RunFrames(70);
    EXPECT_EQ(Prefs::GetInt("Environment-Forest"), 1);
}

// Every unlockable environment unlocked: no tiles; the tile reward grants its fallback.
TEST_F(ChestTest, WithEverythingUnlockedTheChestGrantsTheFallback) {
    ABTestManager::remoteAb.NewEnvironments = true;
    tiles->OnNoEnvionmentAvailable = GemReward(6);
    for (const char* e : {"Forest", "Beach", "Gym"})
        Prefs::SetInt(std::string("Environment-") + e, 1);
    Load();
    const int before = Wallet();
    chest().UpdateChestXp(false);
    EXPECT_EQ(chest().LastOpening().tilesPlaced, 0);
    EXPECT_EQ(Wallet() - before, 4 + 6);
    EXPECT_EQ(chest().LastOpening().rewardsText, "You won 4 gems\nYou won 6 gems");
    EXPECT_FALSE(Prefs::HasKey("Environment-Forest-tiles-"));
}

// Without chest data the level's point is kept out of the save rather than spent on nothing.
TEST_F(ChestTest, WithoutDataNothingIsStored) {
    variants = std::make_shared<ChestVariants>();
    Load();
    Win();
    EXPECT_FALSE(Prefs::HasKey("EndChestXp"));
    EXPECT_FALSE(Prefs::HasKey("EndChestLevel"));
    EXPECT_TRUE(Shown(win().m_NextButton));
}

}  // namespace
}  // namespace pp
