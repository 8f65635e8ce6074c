// The level's gem rows on the real scene: laid in front of the walls when they are placed,
// scrolled with the track at the level's pace, and cleared when a level ends for good.

#include "gameplay/GemContainer.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/SaveKeys.h"
#include "game/BonusLevelManager.h"
#include "game/GameManager.h"
#include "game/Level.h"
#include "game/LevelManager.h"
#include "gameplay/StencilHandler.h"
#include "obstacles/GemPath.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/sdk/ScriptedSdkBackend.h"
#include "support/GameSceneFixture.h"

namespace pp {
namespace {

// Every regular level of the scene lays a row before each wall with this chance.
MainSceneConfigure GemChance(float probability, int stencilsForRevive = 3) {
    return [=](GameManager& gm) {
        for (GameObject* level : gm.LevelManager()->levels)
            level->GetComponent<Level>()->gemProbability = probability;
        gm.amountOfStencilsForRevive = stencilsForRevive;
    };
}

void LoadAt(GameScene& scene, int index) {
    Saved::Set(SaveKeys::CurrentLevel, index);
    scene.Load();
    scene.RunFrames(1);  // the level is placed, its rows with it
}

std::vector<GemPath*> Rows(GameScene& scene) {
    std::vector<GemPath*> rows;
    for (Transform* child : scene.hub().gemContainer->transform().children())
        rows.push_back(child->gameObject()->GetComponent<GemPath>());
    return rows;
}

int ShownGems(const GemPath& row) {
    int shown = 0;
    for (Transform* gem : row.transform().children())
        shown += gem->gameObject()->activeSelf() ? 1 : 0;
    return shown;
}

TEST(GemContainer, EveryWallGetsARowJustInFrontOfItAndTheGatesNone) {
    GameScene scene(GemChance(1));
    LoadAt(scene, 3);
    const auto& walls = scene.stencilHandler()->Stencils();
    ASSERT_EQ(scene.stencilHandler()->BonusStencils().size(), 10u);
    const std::vector<GemPath*> rows = Rows(scene);
    ASSERT_EQ(rows.size(), walls.size());
    const Level& level = *scene.level();
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(rows[i]->transform().position().z,
                        walls[i]->transform().position().z - GemContainer::kPathAheadOfWall);
        EXPECT_GE(rows[i]->amount, level.minGemAmount);
        EXPECT_LT(rows[i]->amount, level.maxGemAmount);
        EXPECT_EQ(ShownGems(*rows[i]), rows[i]->amount);
    }
}

TEST(GemContainer, NoRowsWhenTheChanceIsZeroOrTheMoveHasNone) {
    {
        GameScene scene(GemChance(0));
        LoadAt(scene, 3);
        EXPECT_TRUE(Rows(scene).empty());
    }
    {
        GameScene scene(GemChance(1));
        Saved::Set(SaveKeys::HasUnlockedNewPose, 1);
        Saved::Set(SaveKeys::LatestPoseUsed, static_cast<int>(PlayerMode::Kick));
        LoadAt(scene, 3);
        ASSERT_EQ(scene.level()->playerMode, PlayerMode::Kick);
        EXPECT_TRUE(Rows(scene).empty());
    }
}

// Slow motion slows the walls down; the gems keep the level's pace. Nothing moves before the
// first tap or after the level ends.
TEST(GemContainer, TheRowsKeepTheLevelsPaceWhateverTheSlowMotion) {
    GameScene scene(GemChance(1));
    LoadAt(scene, 3);
    Transform& gems = scene.hub().gemContainer->transform();
    Transform& walls = scene.stencilHandler()->transform();
    scene.RunFrames(10);
    EXPECT_FLOAT_EQ(gems.position().z, 0) << "before the tap";

    scene.Tap();
    scene.hub().speedMultiplier = 0.5f;
    const float gemsFrom = gems.position().z, wallsFrom = walls.position().z;
    const float step = scene.engine().time().fixedDeltaTime * scene.level()->Speed();
    scene.RunFrames(30);
    EXPECT_NEAR(gemsFrom - gems.position().z, 30 * step, 1e-3f);
    EXPECT_NEAR(wallsFrom - walls.position().z, 30 * step * 0.5f, 1e-3f);

    scene.levelManager().LevelFinished(false);
    const float stopped = gems.position().z;
    scene.RunFrames(10);
    EXPECT_FLOAT_EQ(gems.position().z, stopped);
}

// A level that ends for good takes its rows with it; a revive on offer keeps them for the rest
// of the run.
TEST(GemContainer, TheEndOfALevelClearsTheRowsUnlessARevivesOnOffer) {
    struct Case {
        bool won;
        bool video;  // a rewarded video is ready: the revive can be offered
        bool kept;
    };
    for (Case c : {Case{false, false, false}, Case{false, true, true}, Case{true, false, false}}) {
        SCOPED_TRACE(testing::Message() << "won " << c.won << " video " << c.video);
        GameScene scene(GemChance(1, 0));
        LoadAt(scene, 3);
        scene.Tap();
        const size_t laid = Rows(scene).size();
        ASSERT_GT(laid, 0u);
        scene.sdk().SetRewardedVideoReady(c.video);
        scene.hub().EndLevel(c.won);
        EXPECT_EQ(scene.levelManager().showRevive, c.kept);
        scene.RunFrames(1);
        EXPECT_EQ(Rows(scene).size(), c.kept ? laid : 0u);
    }
}

// A hand-made level lays the rows its data names, wall by wall, with exactly their gems, and
// draws none of its own (its chance and amounts play no part).
TEST(GemContainer, AHandMadeLevelLaysItsOwnRowsWallByWall) {
    struct Case {
        size_t bonusLevel;  // in the shipped data's order
        std::vector<PresetGemRow> rows;
    };
    const std::vector<Case> cases = {
        {0,
         {{"GemPath_Bonus_Wave", 12},
          {"GemPath_Bonus_LeftLine", 10},
          {"GemPath_Bonus_Zigzag", 12},
          {"GemPath_Bonus_RightLine", 10},
          {"GemPath_Bonus_Wave", 12},
          {"GemPath_Bonus_Zigzag", 12}}},
        {1,
         {{"GemPath_Bonus_RightLine", 12},
          {"GemPath_Bonus_LeftLine", 12},
          {"GemPath_Bonus_Zigzag", 12},
          {"", 0},
          {"GemPath_Bonus_Wave", 12}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bonusLevel);
        GameScene scene([&](GameManager& gm) {
            std::vector<GameObject*>& prefabs = gm.BonusLevelManager()->bonusLevelPrefabs;
            prefabs = {prefabs.at(c.bonusLevel)};
            prefabs[0]->GetComponent<Level>()->gemProbability = 0;  // no draws to hide behind
        });
        Saved::Set(SaveKeys::ShowBonusLevel, 1);
        LoadAt(scene, 6);
        ASSERT_TRUE(scene.level()->isBonusLevel);
        const auto& walls = scene.stencilHandler()->Stencils();
        ASSERT_EQ(walls.size(), c.rows.size());
        const std::vector<GemPath*> rows = Rows(scene);
        size_t r = 0;
        for (size_t w = 0; w < walls.size(); ++w) {
            if (c.rows[w].path.empty()) continue;
            SCOPED_TRACE(w);
            ASSERT_LT(r, rows.size());
            EXPECT_EQ(rows[r]->gameObject()->name(), c.rows[w].path);
            EXPECT_EQ(ShownGems(*rows[r]), c.rows[w].gems);
            EXPECT_FLOAT_EQ(rows[r]->transform().position().z,
                            walls[w]->transform().position().z - GemContainer::kPathAheadOfWall);
            ++r;
        }
        EXPECT_EQ(r, rows.size());
    }
}

// A row naming no template is a content error: named in the log, and that wall has no gems.
TEST(GemContainer, ARowNamingNoTemplateIsReportedAndLaysNothing) {
    ScopedLogCapture log;
    GameScene scene([](GameManager& gm) {
        for (GameObject* bonus : gm.BonusLevelManager()->bonusLevelPrefabs) {
            Level* level = bonus->GetComponent<Level>();
            level->gemRows.assign(level->Stencils().size(), PresetGemRow{});
            level->gemRows[0] = {"GemPath_Nowhere", 5};
            level->gemRows[1] = {"GemPath_Bonus_Zigzag", 4};
        }
    });
    Saved::Set(SaveKeys::ShowBonusLevel, 1);
    LoadAt(scene, 6);
    const std::vector<GemPath*> rows = Rows(scene);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->gameObject()->name(), "GemPath_Bonus_Zigzag");
    EXPECT_EQ(ShownGems(*rows[0]), 4);
    int reported = 0;
    for (const LogEntry& e : log.entries())
        reported +=
            e.level == LogLevel::Error && e.message.find("GemPath_Nowhere") != std::string::npos;
    EXPECT_EQ(reported, 1);
}

}  // namespace
}  // namespace pp
