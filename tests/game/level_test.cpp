/*
 * Loads whole game scenes and checks what a level makes of its stored index: which wall templates
 * it draws, how fast it runs, and how it reacts to gates, fever and a win. The usual path is a
 * configure lambda that edits the GameManager's lists, then LoadAt, then reads of the Level and of
 * the StencilHandler that placed the walls. Prefs and ABTestManager::remoteAb are reached
 * statically rather than through the scene, so tests set them once the GameScene exists and before
 * the load reads them. Expected draws come both from a second implementation of the drawing rule
 * and from pinned names.
 */
#include "game/Level.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "collections/EnvironmentManager.h"
#include "core/LevelRules.h"
#include "core/SingleInstance.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "gameplay/Stencil.h"
#include "gameplay/StencilHandler.h"
#include "gameplay/StencilManager.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "platform/scene/Random.h"
#include "scoring/FeverManager.h"
#include "scoring/ProgressionScore.h"
#include "scoring/ScoreManager.h"
#include "services/ABTestManager.h"
#include "support/GameSceneFixture.h"

namespace pp {
namespace {

// Keeps one entry per wall, null ones included, so the size and order of the result can stand for
// those of the wall list.
std::vector<std::string> Names(const std::vector<Stencil*>& walls) {
    std::vector<std::string> names;
    for (const Stencil* s : walls)
        names.push_back(s ? s->gameObject()->name() : "(none)");
    return names;
}

// A scene at `index` (stored), set up and waiting for the tap.
void LoadAt(GameScene& scene, int index) {
    // The index has to be in the save before Load, because the load picks and generates the level
    // from it.
    Prefs::SetInt("KEY_CURRENT_LEVEL", index);
    scene.Load();
    scene.RunFrames(1);
}

// Builds a scene of its own for each call and returns names, not pointers, since that scene is
// gone when the call returns. Names can also be compared between two scenes, which pointers could
// not.
std::vector<std::string> WallsAt(int index, MainSceneConfigure configure = {}) {
    GameScene scene(std::move(configure));
    LoadAt(scene, index);
    return Names(scene.level()->Stencils());
}

// Plays index 0 as a generated level instead of the demo.
void NoDemo(GameManager& gm) {
    gm.LevelManager()->demoLevel = gm.LevelManager()->levels[0];
}

// The two calls run in separate scenes, so equal lists mean the draw depends on the index and not
// on random numbers used up earlier.
TEST(LevelGeneration, SameIndexGivesTheSameWalls) {
    const auto first = WallsAt(6);
    EXPECT_EQ(first.size(), 6u);  // stencilAmounts[6] = 7 gives 6 walls
    EXPECT_EQ(WallsAt(6), first);
}

TEST(LevelGeneration, IndexesSharingASeedPrefixDrawTheSameWalls) {
    // 1 and 10 both give the prefix 100000: the walls they have in common are the same.
    const auto one = WallsAt(1);
    const auto ten = WallsAt(10);
    // Both guards are needed: an empty first list would match trivially, and a second list shorter
    // than the first would put the end iterator below out of range.
    ASSERT_FALSE(one.empty());
    ASSERT_GT(ten.size(), one.size());
    EXPECT_EQ(std::vector<std::string>(ten.begin(), ten.begin() + static_cast<long>(one.size())),
              one);
}

TEST(LevelGeneration, IndexZeroRunsAtBaseSpeed) {
    GameScene scene(NoDemo);
    LoadAt(scene, 0);
    ASSERT_FALSE(scene.level()->isDemo);
    EXPECT_FLOAT_EQ(scene.level()->speedMultiply, 1.0f);
    EXPECT_EQ(scene.level()->Stencils().size(), 3u);  // stencilAmounts[0] = 4
    // Generated walls must all offer the move that the level asks of the player, otherwise a drawn
    // wall could not be passed with it.
    for (const Stencil* s : scene.level()->Stencils())
        EXPECT_TRUE(s->HasPose(scene.level()->playerMode));
}

// The table has five entries, yet index 4 does not read the last one: its 6 would give 5 walls,
// while the expected 8 come from the maximum of 9. Index 3 is therefore the last one served by
// this table.
TEST(LevelGeneration, WallCountTableEndsOneEntryEarly) {
    auto table = [](GameManager& gm) {
        gm.LevelManager()->stencilAmounts = {2, 3, 4, 5, 6};
        gm.LevelManager()->maxAmountOfStencilsPerLevel = 9;
    };
    EXPECT_EQ(WallsAt(3, table).size(), 4u);  // table: 5 → 4 walls
    EXPECT_EQ(WallsAt(4, table).size(), 8u);  // beyond: 9 → 8 walls
}

TEST(LevelGeneration, WallCountOfOneMakesALevelWithoutWalls) {
    // Three entries keep index 1 inside the part of the table that is read. With only two, index 1
    // would be the last entry and the maximum would apply instead.
    GameScene scene([](GameManager& gm) { gm.LevelManager()->stencilAmounts = {1, 1, 1}; });
    LoadAt(scene, 1);
    EXPECT_TRUE(scene.level()->Stencils().empty());
    EXPECT_TRUE(scene.stencilHandler()->Stencils().empty());
}

TEST(LevelGeneration, EmptyCatalogueReportsAndPreparesNothing) {
    // Capturing starts before the scene exists, because the error is reported while the level
    // loads.
    ScopedLogCapture log;
    GameScene scene([](GameManager& gm) { gm.StencilManager()->stencils.clear(); });
    int spawned = 0;
    LoadAt(scene, 2);
    scene.stencilHandler()->OnStencilsSpawned.Add([&] { ++spawned; });
    EXPECT_TRUE(
        log.Contains(LogLevel::Error,
                     "No stencils for the environment Home found! Please create or select some."));
    EXPECT_TRUE(scene.stencilHandler()->Stencils().empty());
    EXPECT_EQ(spawned, 0);
    // Nothing was subscribed: a win without fever does not reach the level.
    scene.Tap();
    scene.hub().EndLevel(true);
    // The same tap and win on a level with walls raise this count to 1, as the LevelHandlers test
    // shows, so 0 here means the level's handler was not attached.
    EXPECT_EQ(Prefs::GetInt("NUMBER_OF_GAMES_WITHOUT_FEVER"), 0);
}

// The drawing rule written out plainly: wall k is seeded with the prefix and k, and drawn from the
// pose's walls without the position (not the template) drawn for the wall before.
std::vector<std::string> ExpectedWalls(const std::vector<Stencil*>& candidates, int index,
                                       int wallCount) {
    std::vector<std::string> names;
    int previous = -1;
    // Counting starts at 1, so a wall count of 7 gives six walls and a count of 1 gives none.
    for (int k = 1; k < wallCount; ++k) {
        // Seeding again for each wall makes its draw depend only on the prefix, k and the previous
        // position, not on how many numbers were drawn before.
        Random::InitState(WallSeed(LevelSeedPrefix(index), k));
        std::vector<Stencil*> pool = candidates;
        // The position counts within the previous, already shortened pool but is removed from the
        // full list. With A B C D E, drawing 2 gives C; the next pool is A B D E, where 2 gives D.
        // The third wall again loses position 2, which is C, so D is still there and can be drawn
        // twice running. The pool must keep at least one entry, so more than one candidate is
        // needed from the second wall on.
        if (previous >= 0) pool.erase(pool.begin() + previous);
        // The upper bound is exclusive, which keeps the result a valid index into the pool.
        previous = Random::Range(0, static_cast<int>(pool.size()));
        names.push_back(pool[static_cast<size_t>(previous)]->gameObject()->name());
    }
    return names;
}

TEST(LevelGeneration, EachWallIsSeededAndDrawnWithoutThePreviousPosition) {
    bool sawRepeat = false;
    // The flag gathers over all five indexes, so a single level without a repeat does not fail the
    // test.
    for (int index : {7, 12, 23, 123, 4567}) {
        GameScene scene;
        LoadAt(scene, index);
        Level* level = scene.level();
        LevelManager& lm = scene.levelManager();
        const auto candidates = scene.hub().StencilManager()->GetStencilByModeAndEnvironment(
            level->playerMode, Environment::Home);
        // With three candidates or more, at least two remain after the removal, so each wall is
        // still a real choice.
        ASSERT_GE(candidates.size(), 3u);
        // The count comes from the game's own rule, so this test pins the draws and leaves the
        // counts to the table tests.
        const int count =
            WallCountForLevel(lm.stencilAmounts, lm.maxAmountOfStencilsPerLevel, index);
        const auto walls = Names(level->Stencils());
        EXPECT_EQ(walls, ExpectedWalls(candidates, index, count)) << index;
        for (size_t i = 1; i < walls.size(); ++i)
            sawRepeat = sawRepeat || walls[i] == walls[i - 1];
    }
    // Removing a position, not a template, lets a template follow itself now and then.
    EXPECT_TRUE(sawRepeat);
}

// Pinned names, so a change that keeps the helper above and the generator in step still shows.
TEST(LevelGeneration, KnownLevelsDrawTheirKnownWalls) {
    struct Case {
        int index;
        std::vector<std::string> walls;
    };
    // Five walls a move in the catalogue.
    const Case cases[] = {
        {7,
         {"Wall_Flip_4", "Wall_Flip_2", "Wall_Flip_5", "Wall_Flip_3", "Wall_Flip_1",
          "Wall_Flip_4"}},
        {123,
         {"Wall_Flip_4", "Wall_Flip_3", "Wall_Flip_1", "Wall_Flip_2", "Wall_Flip_4", "Wall_Flip_2",
          "Wall_Flip_5", "Wall_Flip_2", "Wall_Flip_1", "Wall_Flip_2", "Wall_Flip_2"}},
    };
    for (const Case& c : cases) {
        GameScene scene;
        LoadAt(scene, c.index);
        // The list for 123 ends in Wall_Flip_2 twice. With candidates in name order, Wall_Flip_1
        // was position 0; removing it leaves Wall_Flip_2 at 0. Drawing 0 again removes Wall_Flip_1
        // once more, and a third 0 gives Wall_Flip_2 again.
        EXPECT_EQ(Names(scene.level()->Stencils()), c.walls) << c.index;
    }
}

// Taking the previous position out of a list of one would leave an empty pool, so the level has to
// reuse the lone candidate for all six walls.
TEST(LevelGeneration, ASingleCandidateRepeatsInsteadOfDrawingFromNothing) {
    ScopedLogCapture log;
    GameScene scene([](GameManager& gm) {
        // The first variant of every move only.
        std::vector<Stencil*>& walls = gm.StencilManager()->stencils;
        walls.erase(std::remove_if(walls.begin(), walls.end(),
                                   [](const Stencil* s) {
                                       const std::string& name = s->gameObject()->name();
                                       // Needs names of at least two characters: for a shorter one
                                       // the unsigned subtraction wraps and substr throws. A name
                                       // ending in "_11" would be dropped, as its last two
                                       // characters are "11".
                                       return name.substr(name.size() - 2) != "_1";
                                   }),
                    walls.end());
    });
    LoadAt(scene, 6);
    const auto walls = Names(scene.level()->Stencils());
    ASSERT_EQ(walls.size(), 6u);
    for (const std::string& name : walls)
        EXPECT_EQ(name, walls.front());
    EXPECT_EQ(scene.stencilHandler()->Stencils().size(), 6u);
    EXPECT_FALSE(log.Contains(LogLevel::Error, "No stencils"));
}

TEST(LevelGeneration, DecorationFollowsTheRemoteEnvironmentSwitch) {
    struct Case {
        bool newEnvironments;
        Environment forced;
        Environment shown;
    };
    // The first case forces Forest with the switch off and still expects Home, so the switch
    // outranks the forced environment. The other two show the forced one taking effect.
    for (Case c : {Case{false, Environment::Forest, Environment::Home},
                   Case{true, Environment::Forest, Environment::Forest},
                   Case{true, Environment::Gym, Environment::Gym}}) {
        GameScene scene([&](GameManager& gm) {
            gm.EnvironmentManager()->forceEnvironment = true;
            gm.EnvironmentManager()->environmentToForce = c.forced;
        });
        ABTestManager::remoteAb.NewEnvironments = c.newEnvironments;
        LoadAt(scene, 5);
        // Without this check an empty row would skip the loops below and pass.
        ASSERT_FALSE(scene.stencilHandler()->Stencils().empty());
        // The templates themselves were switched, and the row was made from them.
        for (const Stencil* s : scene.level()->Stencils())
            EXPECT_TRUE(s->HasEnvironment(c.shown));
        // A live wall holds the shown environment's group only: the others are left out.
        for (GameObject* wall : scene.stencilHandler()->Stencils()) {
            for (int e = 0; e < kEnvironmentCount; ++e) {
                const auto env = static_cast<Environment>(e);
                Transform* group = wall->transform().Find("Group_" + EnvironmentName(env));
                if (env == c.shown) {
                    ASSERT_NE(group, nullptr) << EnvironmentName(env);
                    EXPECT_TRUE(group->gameObject()->activeSelf());
                } else {
                    // The group has to be absent from the instance, not merely inactive.
                    EXPECT_EQ(group, nullptr)
                        << EnvironmentName(env) << " with " << EnvironmentName(c.forced);
                }
            }
        }
    }
}

TEST(LevelGeneration, BonusLevelsKeepTheirWallsUnlessTheCounterVersionIsOn) {
    struct Case {
        bool bonus;
        bool counterVersion;
        float speed;
        bool generated;
    };
    // At index 20 the regular speed is 1.5. Only a bonus level with the counter version off leaves
    // that path, running at 1.6 and generating nothing.
    for (Case c : {Case{false, false, 1.5f, true}, Case{false, true, 1.5f, true},
                   Case{true, false, 1.6f, false}, Case{true, true, 1.5f, true}}) {
        GameScene scene([&](GameManager& gm) {
            for (GameObject* level : gm.LevelManager()->levels) {
                level->GetComponent<Level>()->isBonusLevel = c.bonus;
                // With the presets cleared, any wall found after loading must come from the
                // generator.
                level->GetComponent<Level>()->stencils.clear();  // no preset walls
            }
        });
        ABTestManager::remoteAb.CounterVersion = c.counterVersion;
        LoadAt(scene, 20);
        SCOPED_TRACE(::testing::Message()
                     << "bonus " << c.bonus << " counter " << c.counterVersion);
        EXPECT_FLOAT_EQ(scene.level()->speedMultiply, c.speed);
        EXPECT_EQ(scene.level()->Stencils().empty(), !c.generated);
    }
}

TEST(LevelGeneration, TheReportNamesTheCurrentEnvironment) {
    ScopedLogCapture log;
    GameScene scene([](GameManager& gm) {
        // Beach walls only: a Forest level finds none.
        for (Stencil* s : gm.StencilManager()->stencils) {
            auto& groups = s->obstacleGroups;
            // The templates stay in the catalogue and lose only their other groups, so the error
            // is reached through an empty match rather than an empty catalogue.
            groups.erase(std::remove_if(groups.begin(), groups.end(),
                                        [](const ObstacleGroup& g) {
                                            return g.environment != Environment::Beach;
                                        }),
                         groups.end());
        }
        gm.EnvironmentManager()->forceEnvironment = true;
        gm.EnvironmentManager()->environmentToForce = Environment::Forest;
    });
    // With the switch off the forced Forest would be ignored and the level would play Home, so the
    // message would name the wrong environment for this test.
    ABTestManager::remoteAb.NewEnvironments = true;
    LoadAt(scene, 4);
    EXPECT_TRUE(log.Contains(
        LogLevel::Error,
        "No stencils for the environment Forest found! Please create or select some."));
    EXPECT_TRUE(scene.stencilHandler()->Stencils().empty());
}

TEST(LevelGeneration, RegularLevelHandsItsWallsToTheStencilHandler) {
    GameScene scene;
    LoadAt(scene, 3);
    const auto drawn = Names(scene.level()->Stencils());
    ASSERT_FALSE(drawn.empty());
    // The handler places instances of the drawn templates, in the drawn order.
    std::vector<std::string> placed;
    // A null instance becomes an empty string, which matches no drawn name and so fails the
    // comparison instead of crashing.
    for (const GameObject* wall : scene.stencilHandler()->Stencils())
        placed.push_back(wall ? wall->name() : "");
    EXPECT_EQ(placed, drawn);
}

TEST(LevelSpeed, FactorGrowsWithTheIndexAndFeverSpeedsItUp) {
    struct Case {
        int index;
        float factor;
    };
    // The expected factors fit 1 + index / 40 held at 2: index 20 gives 1.5, 40 gives 2.0, and 90
    // stays at 2.0.
    for (Case c : {Case{20, 1.5f}, Case{40, 2.0f}, Case{90, 2.0f}}) {
        GameScene scene;
        LoadAt(scene, c.index);
        EXPECT_FLOAT_EQ(scene.level()->speedMultiply, c.factor) << c.index;
    }
    GameScene scene;
    LoadAt(scene, 40);
    Level* level = scene.level();
    // Changed after loading, so Speed() must work from the current field: 5 × 2.0 = 10, and fever
    // multiplies that by 1.75 to give 17.5.
    level->defaultSpeed = 5;
    EXPECT_FLOAT_EQ(level->Speed(), 10.0f);
    scene.hub().FeverManager()->feverActivated = true;
    EXPECT_FLOAT_EQ(level->Speed(), 17.5f);
}

TEST(LevelDemo, KeepsItsPresetWallsAndSpeed) {
    GameScene scene([](GameManager& gm) {
        // Left in another setting by an earlier level: the demo always plays Home.
        for (Stencil* s : gm.LevelManager()->demoLevel->GetComponent<Level>()->stencils)
            s->SetEnvironment(Environment::Gym);
    });
    LoadAt(scene, 0);
    Level* level = scene.level();
    ASSERT_TRUE(level->isDemo);
    EXPECT_EQ(Names(level->Stencils()),
              (std::vector<std::string>{"Wall_Flip_1", "Wall_Flip_2", "Wall_Flip_3"}));
    EXPECT_FLOAT_EQ(level->speedMultiply, 1.0f);
    EXPECT_EQ(scene.stencilHandler()->Stencils().size(), 3u);
    for (GameObject* wall : scene.stencilHandler()->Stencils()) {
        EXPECT_TRUE(wall->transform().Find("Group_Home")->gameObject()->activeSelf());
        // The templates were set to Gym before the load, so a missing Gym group shows that the
        // switch to Home came before the instances were made.
        EXPECT_EQ(wall->transform().Find("Group_Gym"), nullptr);
    }
    // The demo subscribes nothing either.
    scene.Tap();
    scene.hub().EndLevel(true);
    EXPECT_EQ(Prefs::GetInt("NUMBER_OF_GAMES_WITHOUT_FEVER"), 0);
}

TEST(LevelFatness, ProgressionScoreTopsOutAtTheWallCountAndTheWallsSeeTheLevelSeed) {
    // Filled in by the spawn event during the load. The comparison at the end uses the generator's
    // whole state, so even one extra draw between the seeding and the event would show.
    Random::State atSpawn{};
    GameScene scene([&](GameManager& gm) {
        for (GameObject* level : gm.LevelManager()->levels)
            level->GetComponent<Level>()->fatnessLevelRandom = true;
        // Subscribed before anything in the scene wakes, so no other listener draws first.
        SingleInstance<StencilHandler>::Get()->OnStencilsSpawned.Add(
            [&] { atSpawn = Random::GetState(); });
    });
    LoadAt(scene, 5);
    auto* progression = dynamic_cast<ProgressionScore*>(scene.hub().ScoreManager()->Score());
    // The cast gives null when another kind of score is active, so it is checked before MaxScore
    // is read.
    ASSERT_NE(progression, nullptr);
    EXPECT_EQ(progression->MaxScore(), static_cast<int>(scene.level()->Stencils().size()));
    // Seeded with the level index before the handler prepares the row.
    Random::InitState(5);
    const Random::State seeded = Random::GetState();
    EXPECT_EQ(atSpawn.x, seeded.x);
    EXPECT_EQ(atSpawn.y, seeded.y);
    EXPECT_EQ(atSpawn.z, seeded.z);
    EXPECT_EQ(atSpawn.w, seeded.w);
}

TEST(LevelStencilShare, SeventyPercentRoundedHalfToEven) {
    GameScene scene;
    LoadAt(scene, 3);
    Level* level = scene.level();
    struct Case {
        size_t walls;
        int expected;
    };
    // Two cases are exact halves: 5 walls give 3.5, rounded to the even 4, and 15 give 10.5,
    // rounded to the even 10 where rounding up would give 11. One wall gives 0.7, so 1.
    for (Case c : {Case{5, 4}, Case{15, 10}, Case{0, 0}, Case{1, 1}, Case{10, 7}, Case{3, 2}}) {
        // The entries are null, so the share has to be worked out from the list's size without
        // touching a wall.
        level->SetStencils(std::vector<Stencil*>(c.walls, nullptr));
        EXPECT_EQ(level->GetNumberOfStencilsInLevel(), c.expected) << c.walls;
    }
}

TEST(LevelBonusMultiplier, CountsGatesPassedBetweenOneAndTen) {
    GameScene scene;
    LoadAt(scene, 3);
    Level* level = scene.level();
    EXPECT_EQ(level->CurrentBonusMultiplier(), 1);  // before any gate
    struct Case {
        int raw;
        int expected;
    };
    // The result is the raw value less one, held between 1 and 10: 5 gives 4, 11 is the first to
    // reach 10, and 15 stays there.
    for (Case c : {Case{2, 1}, Case{3, 2}, Case{5, 4}, Case{11, 10}, Case{15, 10}}) {
        level->currentBonusMultiplier = c.raw;
        EXPECT_EQ(level->CurrentBonusMultiplier(), c.expected) << c.raw;
    }
}

// The raw value starts at 1. Adding 3 makes 4, a multiplier of 3, and nothing is counted; adding
// 10 makes 14, which jumps over 11 without landing on it and must still count once. The raw field
// itself is not capped.
TEST(LevelBonusMultiplier, ReachingTenAtOnceCountsTheStatistic) {
    GameScene scene;
    LoadAt(scene, 3);
    Level* level = scene.level();
    level->IncreaseCurrentBonusMultiplier(3);
    EXPECT_EQ(Prefs::GetInt("NUMBER_OFX_10_REACHED"), 0);
    level->IncreaseCurrentBonusMultiplier(10);
    EXPECT_EQ(level->currentBonusMultiplier, 14);
    EXPECT_EQ(Prefs::GetInt("NUMBER_OFX_10_REACHED"), 1);
}

// Each block has its own scene and save, so the count of 1 from the first block does not carry
// over into the second, which expects 0.
TEST(LevelHandlers, AWinWithoutFeverCountsAndAFeverPreventsIt) {
    {
        GameScene scene;
        LoadAt(scene, 3);
        scene.Tap();
        scene.hub().EndLevel(true);
        EXPECT_EQ(Prefs::GetInt("NUMBER_OF_GAMES_WITHOUT_FEVER"), 1);
    }
    {
        GameScene scene;
        LoadAt(scene, 3);
        scene.Tap();
        scene.hub().FeverManager()->OnFeverStart.Raise();
        EXPECT_EQ(scene.level()->numberOfFeversInLevel, 1);
        scene.hub().EndLevel(true);
        EXPECT_EQ(Prefs::GetInt("NUMBER_OF_GAMES_WITHOUT_FEVER"), 0);
    }
    {
        GameScene scene;
        LoadAt(scene, 3);
        scene.hub().FeverManager()->OnFeverStart.Raise();
        scene.levelManager().OnLevelChanged.Raise();
        EXPECT_EQ(scene.level()->numberOfFeversInLevel, 0);
    }
}

TEST(LevelInstance, FollowsTheSceneAcrossReloads) {
    GameScene scene;
    LoadAt(scene, 2);
    Level* first = Level::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Level::Instance(), first);
    scene.levelManager().RestartLevel();
    scene.RunFrames(2);
    ASSERT_NE(Level::Instance(), nullptr);
    // By now the first level may be destroyed, so its pointer is only compared and must not be
    // dereferenced.
    EXPECT_NE(Level::Instance(), first);
    EXPECT_EQ(Level::Instance()->transform().parent(), &scene.levelManager().LevelParent());
}

}  // namespace
}  // namespace pp
