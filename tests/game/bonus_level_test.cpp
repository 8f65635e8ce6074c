#include "game/BonusLevelManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/PlayerMode.h"
#include "core/SaveKeys.h"
#include "game/GameManager.h"
#include "game/Level.h"
#include "game/LevelManager.h"
#include "gameplay/Player.h"
#include "gameplay/Stencil.h"
#include "gameplay/StencilHandler.h"
#include "obstacles/GemsManager.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "platform/sdk/ScriptedSdkBackend.h"
#include "platform/ui/Text.h"
#include "scoring/FeverManager.h"
#include "scoring/StatisticsManager.h"
#include "services/ABTestManager.h"
#include "support/GameSceneFixture.h"

namespace pp {
namespace {

void LoadAt(GameScene& scene, int index) {
    Prefs::SetInt("KEY_CURRENT_LEVEL", index);
    scene.Load();
    scene.RunFrames(1);
}

bool IsBonusTemplate(const GameManager& gm, const GameObject* level) {
    for (const GameObject* t : gm.BonusLevelManager()->bonusLevelPrefabs)
        if (t->name() == level->name()) return true;
    return false;
}

TEST(BonusLevel, PendingFlagBuildsABonusLevelAndClearsTheFlag) {
    for (int index : {0, 6, 39}) {
        GameScene scene;
        Prefs::SetInt("showBonusLevel", 1);
        LoadAt(scene, index);
        Level* level = scene.level();
        ASSERT_NE(level, nullptr);
        EXPECT_TRUE(level->isBonusLevel) << index;
        EXPECT_TRUE(IsBonusTemplate(scene.hub(), level->gameObject()));
        EXPECT_EQ(Prefs::GetInt("showBonusLevel", -1), 0);
        EXPECT_FALSE(scene.levelManager().showBonusLevel);
        EXPECT_TRUE(scene.levelManager().shownBonusLevel);
        // Set up as a bonus level: faster whatever the index, no fever, no gates, bar up to 10.
        EXPECT_FLOAT_EQ(level->speedMultiply, 1.6f) << index;
        EXPECT_TRUE(scene.hub().deactivateFever);
        EXPECT_FALSE(scene.hub().isEndOfLevelLevel);
        EXPECT_EQ(scene.hub().MultiplierMaxValue(), 10);
        // It keeps its preset walls.
        EXPECT_FALSE(level->Stencils().empty());
        EXPECT_EQ(scene.stencilHandler()->Stencils().size(), level->Stencils().size());
    }
}

// A bonus level keeps its preset walls where they fit its pose, and takes the same place in
// its pose's own walls where they do not: every hole can be passed.
TEST(BonusLevel, PresetWallsFollowTheLevelsPose) {
    for (PlayerMode pose : {PlayerMode::Simple_flip, PlayerMode::Cartwheel, PlayerMode::Squat}) {
        GameScene scene;
        Prefs::SetInt("showBonusLevel", 1);
        // A pose just unlocked is the one the next level plays.
        Prefs::SetInt(SaveKeys::HasUnlockedNewPose.name, 1);
        Prefs::SetInt(SaveKeys::LatestPoseUsed.name, static_cast<int>(pose));
        LoadAt(scene, 6);
        ASSERT_EQ(scene.level()->playerMode, pose);
        Level* level = scene.level();
        ASSERT_TRUE(level && level->isBonusLevel);
        SCOPED_TRACE(PlayerModeUtils::ModeName(level->playerMode));
        ASSERT_FALSE(level->Stencils().empty());
        for (const Stencil* wall : level->Stencils()) {
            ASSERT_NE(wall, nullptr);
            EXPECT_NE(std::find(wall->poses.begin(), wall->poses.end(), level->playerMode),
                      wall->poses.end())
                << wall->gameObject()->name();
        }
    }
}

// Kept walls as well as replaced ones: a template carries the environment of the last level that
// placed it, and a bonus level stands in the Bonus look (colours, neon props) whatever came before.
TEST(BonusLevel, EveryWallStandsInTheBonusEnvironment) {
    GameScene scene;
    LoadAt(scene, 3);  // a regular level places the templates in Home first
    ASSERT_FALSE(scene.level()->isBonusLevel);
    Prefs::SetInt("showBonusLevel", 1);
    scene.levelManager().RestartLevel();
    scene.RunFrames(2);
    ASSERT_TRUE(scene.level()->isBonusLevel);
    ASSERT_FALSE(scene.stencilHandler()->Stencils().empty());
    for (GameObject* wall : scene.stencilHandler()->Stencils()) {
        ASSERT_TRUE(wall->GetComponent<Stencil>()->HasEnvironment(Environment::Bonus));
        // A copy carries only the group of the environment it was made in; the others read null.
        for (const ObstacleGroup& group : wall->GetComponent<Stencil>()->obstacleGroups) {
            if (group.environment == Environment::Bonus) {
                ASSERT_NE(group.parent, nullptr) << wall->name();
                EXPECT_TRUE(group.parent->gameObject()->activeSelf()) << wall->name();
            } else if (group.parent) {
                EXPECT_FALSE(group.parent->gameObject()->activeSelf())
                    << wall->name() << " " << group.parent->gameObject()->name();
            }
        }
    }
}

// The player sees a bonus level for what it is: named so on the start screen and in the HUD
// (no level number: it stands in for one), on the night-purple runway of its decor.
TEST(BonusLevel, IsNamedAndDressedAsOne) {
    for (bool bonus : {false, true}) {
        SCOPED_TRACE(bonus ? "bonus level" : "regular level");
        GameScene scene;
        Prefs::SetInt("showBonusLevel", bonus ? 1 : 0);
        LoadAt(scene, 6);
        ASSERT_EQ(scene.level()->isBonusLevel, bonus);
        Transform* canvas = &scene.engine().Find("Canvas")->transform();
        EXPECT_EQ(canvas->Find("StartScreen/Headline")->gameObject()->GetComponent<Text>()->text(),
                  bonus ? "BONUS LEVEL" : "LEVEL 6");
        Transform* top = &scene.engine().Find("HudCanvas")->transform();
        EXPECT_EQ(top->Find("Hud/Top/BonusLevelBar")->gameObject()->activeSelf(), bonus);
        EXPECT_EQ(top->Find("Hud/Top/Level")->gameObject()->activeSelf(), !bonus);
        EXPECT_EQ(top->Find("Hud/Top/Progression")->gameObject()->activeSelf(), !bonus);
        EXPECT_EQ(
            top->Find("Hud/Top/BonusLevelBar/Label")->gameObject()->GetComponent<Text>()->text(),
            "BONUS LEVEL");
        MeshRenderer* runway = scene.engine().Find("Track")->GetComponent<MeshRenderer>();
        // Level 6 of a regular run takes its runway colour from the level's scene changes.
        EXPECT_EQ(runway->material().color(),
                  bonus ? Color::FromRgb(0x4a3278) : Color::FromRgb(0xc98a6e));
    }
}

TEST(BonusLevel, CounterVersionNeverBuildsOneAndKeepsTheFlag) {
    GameScene scene;
    ABTestManager::remoteAb.CounterVersion = true;
    Prefs::SetInt("showBonusLevel", 1);
    LoadAt(scene, 6);
    EXPECT_FALSE(scene.level()->isBonusLevel);
    EXPECT_EQ(scene.level()->gameObject()->name(),
              scene.levelManager().GetCurrentLevelControl()->name());
    EXPECT_EQ(Prefs::GetInt("showBonusLevel"), 1);
    EXPECT_FALSE(scene.hub().deactivateFever);
}

TEST(BonusLevel, WinningLevelFiveLeadsToABonusLevelSixThenLevelSeven) {
    GameScene scene([](GameManager& gm) { gm.BonusLevelManager()->bonusLevelFrequency = 5; });
    LoadAt(scene, 5);
    scene.sdk().SetRewardedVideoReady(true);
    scene.Tap();
    scene.hub().EndLevel(true);
    EXPECT_EQ(Prefs::GetInt("showBonusLevel"), 1);
    EXPECT_EQ(Prefs::GetInt("KEY_CURRENT_LEVEL"), 6);

    scene.levelManager().NextLevel();
    scene.RunFrames(2);
    EXPECT_EQ(scene.levelManager().CurrentLevel(), 6);
    ASSERT_TRUE(scene.level()->isBonusLevel);

    scene.Tap();
    scene.hub().EndLevel(true);
    EXPECT_EQ(Prefs::GetInt("KEY_CURRENT_LEVEL"), 7);
    scene.levelManager().NextLevel();
    scene.RunFrames(2);
    EXPECT_EQ(scene.levelManager().CurrentLevel(), 7);
    EXPECT_FALSE(scene.level()->isBonusLevel);
}

TEST(BonusLevel, LosingTheBonusLevelReplaysTheRegularLevel) {
    GameScene scene;
    Prefs::SetInt("showBonusLevel", 1);
    LoadAt(scene, 6);
    ASSERT_TRUE(scene.level()->isBonusLevel);
    scene.Tap();
    scene.hub().EndLevel(false);
    scene.levelManager().RestartLevel();
    scene.RunFrames(2);
    EXPECT_EQ(scene.levelManager().CurrentLevel(), 6);
    EXPECT_FALSE(scene.level()->isBonusLevel);
}

TEST(BonusLevel, MissingTemplatesPlayTheRegularLevelAndKeepTheDebt) {
    ScopedLogCapture log;
    GameScene scene([](GameManager& gm) { gm.BonusLevelManager()->bonusLevelPrefabs.clear(); });
    Prefs::SetInt("showBonusLevel", 1);
    LoadAt(scene, 6);
    ASSERT_NE(scene.level(), nullptr);
    EXPECT_FALSE(scene.level()->isBonusLevel);
    EXPECT_EQ(Prefs::GetInt("showBonusLevel"), 1);
    bool reported = false;
    for (const LogEntry& e : log.entries())
        if (e.level == LogLevel::Error && e.message.find("bonus level") != std::string::npos)
            reported = true;
    EXPECT_TRUE(reported);
}

// Speed factor 1.6 on every index below the regular curve's cap, where a regular level would
// run from 1 to 1.975.
TEST(BonusLevel, RunsAtSpeedFactorOnePointSixAtEveryIndexBelowForty) {
    GameScene scene;
    Prefs::SetInt("showBonusLevel", 1);
    LoadAt(scene, 0);
    for (int index = 0; index < 40; ++index) {
        if (index > 0) {
            Prefs::SetInt("KEY_CURRENT_LEVEL", index);
            Prefs::SetInt("showBonusLevel", 1);
            scene.levelManager().RestartLevel();
            scene.RunFrames(2);
        }
        ASSERT_EQ(scene.levelManager().CurrentLevel(), index);
        ASSERT_TRUE(scene.level()->isBonusLevel) << index;
        EXPECT_FLOAT_EQ(scene.level()->speedMultiply, 1.6f) << index;
        EXPECT_FLOAT_EQ(scene.level()->Speed(), 1.6f * scene.level()->defaultSpeed) << index;
    }
}

// A whole bonus level played cleanly: more perfect passages in a row than start a fever, yet no
// fever, no gates and no chest; the win adds 50 gems to the ones picked up (there is no gate
// multiplier to apply), and the wallet and the next level reach the save.
TEST(BonusLevel, APerfectRunHasNoFeverNoGatesNoChestAndPaysFiftyOnTop) {
    GameScene scene([](GameManager& gm) {
        std::vector<GameObject*>& prefabs = gm.BonusLevelManager()->bonusLevelPrefabs;
        prefabs = {prefabs.front()};  // six walls
    });
    Prefs::SetInt("KEY_TOTAL_GEMS", 100);
    Prefs::SetInt("showBonusLevel", 1);
    LoadAt(scene, 6);
    ASSERT_TRUE(scene.level()->isBonusLevel);
    StencilHandler* handler = scene.stencilHandler();
    FeverManager* fever = scene.hub().FeverManager();
    const size_t walls = handler->Stencils().size();
    ASSERT_GT(static_cast<int>(walls), fever->amountForFever);
    int fevers = 0;
    fever->OnFeverStart.Add([&] { ++fevers; });
    const GameStatRef perfects =
        scene.hub().StatisticsManager()->get(GameStatType::NUMBER_OF_PERFECTS);
    const int perfectsBefore = perfects->value;

    scene.Tap();
    bool gatesSeen = false, feverSeen = false;
    for (int i = 0; i < 3000 && !handler->hasWon; ++i) {
        GameObject* front = handler->FrontStencil();
        const Stencil* wall = front ? front->GetComponent<Stencil>() : nullptr;
        if (wall && std::abs(scene.player()->C1AnimationSlideValue() - wall->slideValue) > 0.01f)
            scene.SlideTo(wall->slideValue);
        else
            scene.RunFrames(1);
        gatesSeen |= !handler->BonusStencils().empty() || scene.level()->playingEndLevel;
        feverSeen |= fever->feverActivated;
    }
    ASSERT_TRUE(handler->hasWon);
    EXPECT_EQ(perfects->value - perfectsBefore, static_cast<int>(walls));
    EXPECT_FALSE(gatesSeen);
    EXPECT_FALSE(feverSeen);
    EXPECT_EQ(fevers, 0);
    EXPECT_EQ(handler->chestProp, nullptr);
    EXPECT_EQ(scene.level()->CurrentBonusMultiplier(), 1);

    scene.RunFrames(60);  // the win comes half a second after the last wall
    ASSERT_EQ(scene.events().Count("OnWin"), 1);
    scene.RunFrames(60);  // gems still flying to the counter arrive and count
    const GemsManager& gems = *scene.hub().GemsManager();
    const int picked = gems.CurrentLevelGemsPickedUp();
    EXPECT_GT(picked, 0);
    EXPECT_EQ(gems.CurrentLevelGemsObtained(), picked + 50);
    EXPECT_EQ(gems.TotalGems(), 100 + picked + 50);
    EXPECT_EQ(Prefs::GetInt("KEY_TOTAL_GEMS"), 100 + picked + 50);
    EXPECT_EQ(Prefs::GetInt("KEY_CURRENT_LEVEL"), 7);  // the bonus level took level 6's place
    EXPECT_EQ(Prefs::GetInt("showBonusLevel"), 0);
}

}  // namespace
}  // namespace pp
