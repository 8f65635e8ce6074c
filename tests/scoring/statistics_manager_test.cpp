/*
 * Checks how statistics are counted, stored and announced, and what survives from one level
 * attempt to the next. Totals and best runs live in the preference store and are read back when a
 * manager first runs, while the length of the current run belongs to the scene and starts again at
 * 0. StartScene imitates a new attempt by replacing the engine but keeping the store. Changes that
 * are announced end up in seen, in order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "scoring/ManagersFixture.h"

namespace pp::testing {
namespace {

class StatisticsManagerTest : public ManagersTest {
  protected:
    void SetUp() override {
        ManagersTest::SetUp();
        StartScene();
    }
    // A fresh scene on the same store: a new level attempt.
    void StartScene() {
        // On the first call hubObject is still null and the engine made by the base SetUp is used.
        // Later calls destroy the old engine, and the hub with it, before building a new one, and
        // register the level scene again because the new engine knows none.
        if (hubObject) {
            engine.reset();
            engine = std::make_unique<Engine>();
            engine->RegisterScene(LevelManager::kSceneName, [](Engine&) {});
        }
        MakeHub();
        Frames(1);
        // Events of the earlier scene are dropped, so each test sees only what happened since its
        // latest StartScene.
        seen.clear();
        // Copies the type and value at the moment of the event. The statistic object itself keeps
        // changing, so storing the reference would make every entry show the final value.
        stats->OnStatChanged.Add([this](GameStatRef s) { seen.push_back({s->type, s->value}); });
    }
    // Lengthens the current run by one.
    void Perfect() { stats->incrementConsecutive(GameStatType::NUMBER_OF_CONSECUTIVE_PERFECTS); }
    // Ends the current run; the best run is left alone.
    void Hit() { stats->stopConsecutive(GameStatType::NUMBER_OF_CONSECUTIVE_PERFECTS); }

    struct Seen {
        GameStatType type;
        int value;
        friend bool operator==(const Seen&, const Seen&) = default;
    };
    std::vector<Seen> seen;
};

TEST_F(StatisticsManagerTest, FreshInstallHasEveryStatisticAtZeroInDeclarationOrder) {
    ASSERT_EQ(stats->stats.size(), 13u);
    int i = 0;
    for (const auto& [type, stat] : stats->stats) {
        // The counter i ties the map's order to the enum's numbering from 0 to 12, so a reordered
        // or missing value fails here.
        EXPECT_EQ(static_cast<int>(type), i++);
        EXPECT_EQ(stat->type, type);
        EXPECT_EQ(stat->value, 0);
        // The run counters need an entry for each type too, since at() throws on a missing key.
        EXPECT_EQ(stats->statsConsecutive.at(type), 0);
    }
}

TEST_F(StatisticsManagerTest, TheThirteenKeysAreTheValueNames) {
    // These names are also the preference keys, so changing a spelling, even an odd one, would cut
    // players off from their saved values.
    const std::vector<std::string_view> expected{"NUMBER_OF_REVIVES",
                                                 "NUMBER_OF_GEMS_COLLECTED",
                                                 "NUMBER_OF_FEVERS",
                                                 "NUMBER_OF_PERFECTS",
                                                 "NUMBER_OF_CONSECUTIVE_PERFECTS",
                                                 "NUMBER_OF_GAMES_WITHOUT_FEVER",
                                                 "NUMBER_OFX_10_REACHED",
                                                 "NUMBER_OF_ITEMS_HIT",
                                                 "NUMBER_OF_POSES_UNLOCKED",
                                                 "NUMBER_OF_SKINS_UNLOCKED",
                                                 "NUMBER_OF_CHESTS_OPENED",
                                                 "NUMBER_OF_LOSSES_AT_LAST_OBSTACLE",
                                                 "NUMBER_OF_LEVELS_REACHED"};
    std::vector<std::string_view> names;
    for (GameStatType t : AllGameStatTypes())
        names.push_back(GameStatTypeName(t));
    EXPECT_EQ(names, expected);
}

TEST_F(StatisticsManagerTest, ValuesAreReadFromTheStoreWhenTheManagerFirstRuns) {
    // SetUp has already built a scene that loaded 0, so only the new scene below can pick up the
    // 41.
    Prefs::SetInt("NUMBER_OF_PERFECTS", 41);
    StartScene();
    EXPECT_EQ(stats->get(GameStatType::NUMBER_OF_PERFECTS)->value, 41);
    stats->increment(GameStatType::NUMBER_OF_PERFECTS, true);
    EXPECT_EQ(Prefs::GetInt("NUMBER_OF_PERFECTS"), 42);
}

TEST_F(StatisticsManagerTest, FirstWonLevelStoresLevelsReached) {
    levelManager->StartLevel();
    levelManager->LevelFinished(true);
    EXPECT_EQ(stats->get(GameStatType::NUMBER_OF_LEVELS_REACHED)->value, 1);
    EXPECT_EQ(Prefs::GetInt("NUMBER_OF_LEVELS_REACHED"), 1);
}

TEST_F(StatisticsManagerTest, BestRunRaisesOnlyWhenItBeatsTheStoredBest) {
    using T = GameStatType;
    // The run goes 1, 2, 3 and each step is a new best. After the hit it restarts and reaches only
    // 2, which does not beat 3, so no more events follow.
    Perfect();
    Perfect();
    Perfect();
    Hit();
    Perfect();
    Perfect();
    const T c = T::NUMBER_OF_CONSECUTIVE_PERFECTS;
    EXPECT_EQ(seen, (std::vector<Seen>{{c, 1}, {c, 2}, {c, 3}}));
    EXPECT_EQ(stats->get(c)->value, 3);
    EXPECT_EQ(Prefs::GetInt("NUMBER_OF_CONSECUTIVE_PERFECTS"), 3);

    // The next attempt starts its run from 0 and beats the best only at its fourth passage.
    StartScene();
    Perfect();
    Perfect();
    Perfect();
    EXPECT_TRUE(seen.empty());
    Perfect();
    EXPECT_EQ(seen, (std::vector<Seen>{{c, 4}}));
    EXPECT_EQ(Prefs::GetInt("NUMBER_OF_CONSECUTIVE_PERFECTS"), 4);
}

TEST_F(StatisticsManagerTest, StopConsecutiveWritesNothingAndRaisesNothing) {
    Perfect();
    seen.clear();
    Prefs::SetInt("NUMBER_OF_CONSECUTIVE_PERFECTS", 99);  // detects a write
    Hit();
    EXPECT_TRUE(seen.empty());
    // The best stays at 1 although the run has ended.
    EXPECT_EQ(stats->get(GameStatType::NUMBER_OF_CONSECUTIVE_PERFECTS)->value, 1);
    EXPECT_EQ(Prefs::GetInt("NUMBER_OF_CONSECUTIVE_PERFECTS"), 99);
}

TEST_F(StatisticsManagerTest, IncrementByAnAmountRaisesOneEvent) {
    stats->increment(GameStatType::NUMBER_OF_GEMS_COLLECTED, 1, true);
    stats->increment(GameStatType::NUMBER_OF_GEMS_COLLECTED, 42, true);
    const auto g = GameStatType::NUMBER_OF_GEMS_COLLECTED;
    EXPECT_EQ(seen, (std::vector<Seen>{{g, 1}, {g, 43}}));
    // With false as the last argument the change stays in memory: the value becomes 48, but no
    // event is raised and the store keeps 43.
    stats->increment(g, 5, false);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(stats->get(g)->value, 48);
    EXPECT_EQ(Prefs::GetInt("NUMBER_OF_GEMS_COLLECTED"), 43);
}

TEST_F(StatisticsManagerTest, WinningTwoLevelsWithoutFeverLeavesGamesWithoutFeverAtOne) {
    const auto w = GameStatType::NUMBER_OF_GAMES_WITHOUT_FEVER;
    stats->incrementConsecutive(w);
    StartScene();
    // The run starts at 0 in the new scene and reaches 1 again, which equals the stored best
    // without beating it. Wins in separate scenes therefore do not add up.
    stats->incrementConsecutive(w);
    EXPECT_EQ(stats->get(w)->value, 1);
    EXPECT_TRUE(seen.empty());
}

TEST_F(StatisticsManagerTest, HeldStatObjectsSeeLaterChanges) {
    // The reference points at the live object, so an increment has to change that object in place,
    // not swap in a new one.
    GameStatRef held = stats->get(GameStatType::NUMBER_OF_REVIVES);
    stats->increment(GameStatType::NUMBER_OF_REVIVES, true);
    EXPECT_EQ(held->value, 1);
}

TEST_F(StatisticsManagerTest, ReplaceIfMaxAndReset) {
    const auto r = GameStatType::NUMBER_OF_REVIVES;
    stats->replaceIfMax(r, 5);
    // 3 is below the 5 already held, so it changes nothing and raises no event; only the 5 and the
    // reset appear in seen.
    stats->replaceIfMax(r, 3);
    EXPECT_EQ(stats->get(r)->value, 5);
    stats->reset(r);
    EXPECT_EQ(stats->get(r)->value, 0);
    EXPECT_EQ(seen, (std::vector<Seen>{{r, 5}, {r, 0}}));
    // The default of -1 shows that the reset wrote a 0 and did not just remove the key.
    EXPECT_EQ(Prefs::GetInt("NUMBER_OF_REVIVES", -1), 0);
}

TEST(StatisticsManagerAloneTest, AReportBeforeTheFirstRunLoadsTheValuesInstead) {
    Prefs::Install(PrefsStore::OpenInMemory());
    Prefs::SetInt("NUMBER_OF_ITEMS_HIT", 2);
    Engine engine;
    auto* sm = engine.CreateGameObject("Stats")->AddComponent<StatisticsManager>();
    // Called before any frame has run, so the manager has to prepare its values here. The run of 3
    // beats the stored 2 and becomes the new best.
    sm->incrementConsecutive(GameStatType::NUMBER_OF_ITEMS_HIT, 3);
    EXPECT_EQ(sm->get(GameStatType::NUMBER_OF_ITEMS_HIT)->value, 3);
    // Loading or clearing again at this point would lose the run.
    engine.RunFrames(1);  // first run keeps what was reported
    EXPECT_EQ(sm->statsConsecutive[GameStatType::NUMBER_OF_ITEMS_HIT], 3);
    EXPECT_EQ(sm->get(GameStatType::NUMBER_OF_ITEMS_HIT)->value, 3);
}

}  // namespace
}  // namespace pp::testing
