/*
 * Checks which environment is played at a level, how tiles and unlocks move the player on, and
 * what loading one does to the decor, fog, sky and light. The manager's tests go through Start,
 * which builds a hub with one record per environment, and then compare the manager's answer, the
 * stored preferences and the decor under the parent. Preferences that steer the first load must be
 * written before Start, since that load is over when it returns. The rest covers the name
 * functions, the bare table and RandomEnvironmentSelector, which shows one child picked by the
 * level index.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "collections/RandomEnvironmentSelector.h"
#include "core/SaveKeys.h"
#include "scoring/ManagersFixture.h"

namespace pp::testing {
namespace {

class EnvironmentManagerTest : public ManagersTest {
  protected:
    void SetUp() override {
        ManagersTest::SetUp();
        // With this flag off the manager plays Home and overwrites the stored environment with 0,
        // so tests of stored, forced or drawn environments need it on. The test of the off state
        // clears it again before calling Start.
        ABTestManager::remoteAb.NewEnvironments = true;
    }

    // The hub with a table holding one decor template per environment, started at `level`.
    void Start(int level = 0) {
        // The level is stored before the hub exists because the first load picks its environment
        // from it: index 17 keeps the stored one, 18 may already draw.
        Prefs::SetInt("KEY_CURRENT_LEVEL", level);
        MakeHub([this] {
            auto table = std::make_shared<Environments>();
            for (int i = 0; i < kEnvironmentCount; ++i) {
                EnvironmentInfo info;
                info.environment = static_cast<Environment>(i);
                info.name = EnvironmentName(info.environment);
                // Indices 1 to 3 are Forest, Beach and Gym. Home (0) and Bonus (4) can be played
                // but not unlocked, so tiles are not collected for them.
                info.unlockable = i >= 1 && i <= 3;
                info.environmentPrefab = engine->CreatePrototype("Decor-" + info.name);
                table->environments.push_back(info);
            }
            // Table and parent are handed over while the hub is being built, so they are in place
            // for the first decor. No test asks for that first load itself.
            environments->environments = table;
            environments->environmentParent = &engine->CreateGameObject("Decor")->transform();
        });
        Frames(1);
    }

    // A missing decor gives an empty name, so a comparison fails with a readable message instead
    // of the test dereferencing null.
    std::string DecorName() {
        GameObject* decor = environments->currentDecor();
        return decor ? decor->name() : "";
    }
    // Read straight after a load, a count of 1 shows that the old decor has left the parent
    // without waiting for a frame.
    int DecorChildren() { return environments->environmentParent->childCount(); }
};

TEST_F(EnvironmentManagerTest, FreshInstallLoadsHomeAndCollectsForestTiles) {
    Start();
    EXPECT_EQ(environments->CurrentEnvironment(), Environment::Home);
    EXPECT_EQ(DecorName(), "Decor-Home");
    EXPECT_EQ(environments->GetCurrentEnvironmentBeingUnlocked(), Environment::Forest);
    EXPECT_TRUE(environments->UnlockedEnvironmnts().empty());
    // Home is being played, yet it does not count as unlocked: the answer comes from the stored
    // unlock flag, not from what is on screen.
    EXPECT_FALSE(environments->EnvironmentIsUnlocked(Environment::Home));
}

TEST_F(EnvironmentManagerTest, FlagOffPlaysHomeWhateverIsStoredOrForced) {
    ABTestManager::remoteAb.NewEnvironments = false;
    // 2 is Beach, which has a record and would otherwise be played. Reading 0 back shows that the
    // flag wins over a good value and that Home is written to the save. The default of -1 tells a
    // missing key from a stored 0.
    Prefs::SetInt("CurrentEnvironment", 2);
    Start();
    EXPECT_EQ(Prefs::GetInt("CurrentEnvironment", -1), 0);
    EXPECT_EQ(DecorName(), "Decor-Home");

    environments->forceEnvironment = true;
    environments->environmentToForce = Environment::Gym;
    environments->LoadCurrentEnvironment();
    EXPECT_EQ(Prefs::GetInt("CurrentEnvironment", -1), 0);
}

TEST_F(EnvironmentManagerTest, ForcedEnvironmentIsStoredAndLoaded) {
    Start();
    environments->forceEnvironment = true;
    // Forcing goes through the same stored value as normal play, so CurrentEnvironment still
    // reports Beach after the load.
    environments->environmentToForce = Environment::Beach;
    environments->LoadCurrentEnvironment();
    EXPECT_EQ(environments->CurrentEnvironment(), Environment::Beach);
    EXPECT_EQ(DecorName(), "Decor-Beach");
    EXPECT_EQ(DecorChildren(), 1);
}

// The draw seeds the shared generator with the level index: these are its draws in [0, 4).
TEST_F(EnvironmentManagerTest, Level17KeepsTheStoredEnvironmentLevel18OnDrawsOnePerIndex) {
    // A draw needs both Gym unlocked and a level index of at least 18. Gym is unlocked here, so
    // only the index holds the draw back at 17. Bonus is 4, outside the drawn range, so finding it
    // still in place proves that nothing was drawn.
    Prefs::SetInt("Environment-Gym", 1);
    Prefs::SetInt("CurrentEnvironment", static_cast<int>(Environment::Bonus));
    Start(17);
    EXPECT_EQ(environments->CurrentEnvironment(), Environment::Bonus);
    EXPECT_EQ(DecorName(), "Decor-Bonus");

    using E = Environment;
    // The results depend on the generator, the seed and the range together; a change to any of
    // them shows up here. Neighbouring levels may repeat, as 20 and 21 both give Forest.
    const std::vector<std::pair<int, Environment>> draws{
        {18, E::Gym},  {19, E::Beach}, {20, E::Forest}, {21, E::Forest}, {22, E::Home},
        {23, E::Gym},  {24, E::Gym},   {25, E::Beach},  {26, E::Beach},  {27, E::Forest},
        {28, E::Home}, {29, E::Home},  {100, E::Beach}, {1000, E::Gym},
    };
    for (const auto& [level, expected] : draws) {
        SCOPED_TRACE(level);
        levelManager->SetCurrentLevel(level);
        environments->forceEnvironment = true;  // the draw overrides a forced one too
        // Bonus is forced because no draw can produce it: had forcing won, every row would fail.
        environments->environmentToForce = Environment::Bonus;
        environments->LoadCurrentEnvironment();
        EXPECT_EQ(environments->CurrentEnvironment(), expected);
        EXPECT_EQ(Prefs::GetInt("CurrentEnvironment", -1), static_cast<int>(expected));
        EXPECT_EQ(DecorName(), "Decor-" + EnvironmentName(expected));
        EXPECT_EQ(DecorChildren(), 1);
    }
}

TEST_F(EnvironmentManagerTest, WithoutGymUnlockedLateLevelsKeepTheStoredEnvironment) {
    Prefs::SetInt("CurrentEnvironment", static_cast<int>(Environment::Forest));
    // Index 30 is well past 18, so the missing Gym flag alone keeps Forest in place.
    Start(30);
    EXPECT_EQ(environments->CurrentEnvironment(), Environment::Forest);
}

TEST_F(EnvironmentManagerTest, TileCountNeverExceedsSix) {
    Start();
    struct Case {
        int stored, added, expected;
    };
    // The sum is capped, not refused: 5 + 3 stores 6 rather than staying at 5, and a full 6 + 1
    // stays at 6.
    for (const Case& c :
         {Case{0, 1, 1}, Case{5, 3, 6}, Case{6, 1, 6}, Case{2, 4, 6}, Case{0, 9, 6}}) {
        Prefs::SetInt("Environment-Beach-tiles-", c.stored);
        environments->IncrementEnvironmentTilesAmount(Environment::Beach, c.added);
        EXPECT_EQ(environments->GetEnvironmentTilesAmount(Environment::Beach), c.expected)
            << c.stored << " + " << c.added;
    }
    // The keys are spelled out because existing saves are found by them. The tile key ends in a
    // hyphen, and without its suffix it would be the unlock key.
    EXPECT_EQ(SaveKeys::EnvironmentTiles.KeyOf(EnvironmentName(Environment::Forest)),
              "Environment-Forest-tiles-");
    EXPECT_EQ(SaveKeys::EnvironmentUnlocked.KeyOf(EnvironmentName(Environment::Gym)),
              "Environment-Gym");
}

TEST_F(EnvironmentManagerTest, UnlockingMakesTheEnvironmentCurrentForTheNextLoad) {
    Start();
    environments->UnlockEnvironment(Environment::Forest, true);
    EXPECT_EQ(Prefs::GetInt("Environment-Forest"), 1);
    // The new environment is already current before any load; the load that follows only brings
    // the decor into line.
    EXPECT_EQ(environments->CurrentEnvironment(), Environment::Forest);
    EXPECT_EQ(environments->UnlockedEnvironmnts(), (std::vector<Environment>{Environment::Forest}));
    environments->LoadCurrentEnvironment();
    EXPECT_EQ(DecorName(), "Decor-Forest");

    Prefs::SetInt("Environment-Beach", 2);  // only exactly 1 counts
    EXPECT_FALSE(environments->EnvironmentIsUnlocked(Environment::Beach));
}

TEST_F(EnvironmentManagerTest, BonusDecorReplacesTheOldOneWithoutChangingTheCurrent) {
    Start();
    // LoadEnvironment swaps the decor alone. Unlike LoadCurrentEnvironment it leaves the stored
    // choice untouched, so Home is what a later normal load returns to.
    environments->LoadEnvironment(Environment::Bonus);
    EXPECT_EQ(DecorName(), "Decor-Bonus");
    EXPECT_EQ(DecorChildren(), 1);
    EXPECT_EQ(environments->CurrentEnvironment(), Environment::Home);
    // The old decor left the parent at once, but the lookup by name waits a frame, by which time
    // its destruction is complete.
    Frames(1);
    EXPECT_EQ(engine->Find("Decor-Home"), nullptr);
}

TEST_F(EnvironmentManagerTest, CustomFogIsAppliedAndOtherwiseLeftAlone) {
    Start();
    // The record is changed in a copy of the table, which then replaces the manager's one; the
    // next load reads the new table.
    auto table = std::make_shared<Environments>(*environments->environments);
    for (EnvironmentInfo& info : table->environments) {
        if (info.environment != Environment::Forest) continue;
        info.customFog = true;
        info.fogParameters = FogParams{true, Color{0.1f, 0.2f, 0.3f, 1}, FogMode::Linear};
    }
    environments->environments = table;
    // Fog starts switched off so that finding it on can only come from the load.
    RenderSettings::Get().fog = false;
    environments->LoadEnvironment(Environment::Forest);
    EXPECT_TRUE(RenderSettings::Get().fog);
    EXPECT_EQ(RenderSettings::Get().fogMode, FogMode::Linear);
    EXPECT_FLOAT_EQ(RenderSettings::Get().fogColor.g, 0.2f);

    // A mode that Forest did not set is put in by hand. If Home, which has no fog of its own,
    // reset the fog or reapplied Forest's, Exponential would be lost.
    RenderSettings::Get().fogMode = FogMode::Exponential;
    environments->LoadEnvironment(Environment::Home);
    EXPECT_EQ(RenderSettings::Get().fogMode, FogMode::Exponential);
}

// An environment without its own sky must not keep the sky of the one before it.
TEST_F(EnvironmentManagerTest, CustomSkyIsUsedAndAnEnvironmentWithoutOneClearsToBackground) {
    Start();
    auto table = std::make_shared<Environments>(*environments->environments);
    for (EnvironmentInfo& info : table->environments) {
        if (info.environment != Environment::Beach) continue;
        info.customSkybox = true;
        info.skybox = SkyParams{Color{0.2f, 0.6f, 0.9f, 1}, Color{0.9f, 0.95f, 1, 1}};
    }
    environments->environments = table;
    environments->LoadEnvironment(Environment::Beach);
    EXPECT_TRUE(RenderSettings::Get().sky);
    EXPECT_FLOAT_EQ(RenderSettings::Get().skyTop.b, 0.9f);

    // Sky differs from fog and light here: an environment without one switches the sky off instead
    // of leaving the last setting.
    environments->LoadEnvironment(Environment::Home);
    EXPECT_FALSE(RenderSettings::Get().sky);
}

// A save from a build with more places, or an edited one, plays Home, with a warning; the value
// stays in the save as it is (the next unlock writes a good one).
TEST_F(EnvironmentManagerTest, AStoredEnvironmentWithNoRecordPlaysHome) {
    Start();
    // Beach has no record in this table.
    auto table = std::make_shared<Environments>(*environments->environments);
    std::erase_if(table->environments, [](const EnvironmentInfo& info) {
        return info.environment == Environment::Beach;
    });
    environments->environments = table;
    // 9, -1 and 5 lie outside the enum, 5 being the first value past Bonus. Beach is a valid value
    // whose record was erased, so the check has to look in the table and not just at the range.
    for (int stored : {9, -1, 5, static_cast<int>(Environment::Beach)}) {
        SCOPED_TRACE(stored);
        ScopedLogCapture log;
        Prefs::SetInt("CurrentEnvironment", stored);
        EXPECT_EQ(environments->CurrentEnvironment(), Environment::Home);
        environments->LoadCurrentEnvironment();
        EXPECT_EQ(DecorName(), "Decor-Home");
        EXPECT_EQ(DecorChildren(), 1);
        EXPECT_EQ(Prefs::GetInt("CurrentEnvironment", -100), stored);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Stored environment " + std::to_string(stored) +
                                                        " has no record: playing Home"));
    }
    // A stored environment that has a record must be quiet, so the warning cannot come from every
    // read.
    ScopedLogCapture log;
    Prefs::SetInt("CurrentEnvironment", static_cast<int>(Environment::Gym));
    EXPECT_EQ(environments->CurrentEnvironment(), Environment::Gym);
    EXPECT_TRUE(log.entries().empty());
}

// Tiles must go to a place the chest can finish unlocking.
TEST_F(EnvironmentManagerTest,
       AStoredEnvironmentBeingUnlockedThatIsNoUnlockableOneCollectsTheNext) {
    Start();
    struct Case {
        int stored;
        std::vector<Environment> unlocked;
        Environment expected;
        bool warned;
    };
    using E = Environment;
    // A stored value is kept if it is unlockable, even out of order: 3 stays Gym while Beach is
    // still locked. Otherwise the first locked unlockable in table order is taken, so -2 with
    // Forest owned gives Beach. In each case the stored number stays as it was.
    const Case cases[] = {
        {1, {}, E::Forest, false},
        {3, {E::Forest}, E::Gym, false},
        {7, {}, E::Forest, true},
        {-2, {E::Forest}, E::Beach, true},
        {0, {E::Forest, E::Beach}, E::Gym, true},             // Home is not unlockable
        {4, {E::Forest, E::Beach, E::Gym}, E::Forest, true},  // none left: the default
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Flags set by the previous case are cleared first; otherwise its unlocked environments
        // would shift the expected answer of this one.
        for (int e = 0; e < kEnvironmentCount; ++e)
            Prefs::SetInt("Environment-" + EnvironmentName(static_cast<E>(e)), 0);
        for (E e : c.unlocked)
            Prefs::SetInt("Environment-" + EnvironmentName(e), 1);
        Prefs::SetInt("CurrentEnvironmentBeingUnlocked", c.stored);
        ScopedLogCapture log;
        EXPECT_EQ(environments->GetCurrentEnvironmentBeingUnlocked(), c.expected);
        EXPECT_EQ(log.Contains(LogLevel::Warning, "Stored environment being unlocked"), c.warned);
        EXPECT_EQ(Prefs::GetInt("CurrentEnvironmentBeingUnlocked", -100), c.stored);
    }
}

TEST_F(EnvironmentManagerTest, AnEnvironmentsLightIsAppliedAndOtherwiseLeftAlone) {
    Start();
    auto table = std::make_shared<Environments>(*environments->environments);
    for (EnvironmentInfo& info : table->environments) {
        if (info.environment != Environment::Gym) continue;
        info.customLight = true;
        // The values stand in the order sun colour, sun intensity, ambient colour, fog density, as
        // the checks below read them.
        info.light = {Color{0.9f, 0.8f, 0.7f, 1}, 0.33f, Color{0.1f, 0.2f, 0.3f, 1}, 0.02f};
    }
    environments->environments = table;
    environments->LoadEnvironment(Environment::Gym);
    // This is a reference to the live settings, not a snapshot, so the checks after the second
    // load see what Home left behind.
    const RenderSettingsState& rs = RenderSettings::Get();
    EXPECT_FLOAT_EQ(rs.sunColor.g, 0.8f);
    EXPECT_FLOAT_EQ(rs.sunIntensity, 0.33f);
    EXPECT_FLOAT_EQ(rs.ambient.b, 0.3f);
    EXPECT_FLOAT_EQ(rs.fogDensity, 0.02f);
    environments->LoadEnvironment(Environment::Home);  // no light of its own
    EXPECT_FLOAT_EQ(rs.sunIntensity, 0.33f);
    EXPECT_FLOAT_EQ(rs.fogDensity, 0.02f);
}

TEST(EnvironmentTest, NamesRoundTrip) {
    for (int i = 0; i < kEnvironmentCount; ++i) {
        Environment parsed{};
        ASSERT_TRUE(TryParseEnvironment(EnvironmentName(static_cast<Environment>(i)), parsed));
        EXPECT_EQ(static_cast<int>(parsed), i);
    }
    Environment unused{};
    // Parsing is case-sensitive, and a value with no name is written as its number instead of
    // failing.
    EXPECT_FALSE(TryParseEnvironment("forest", unused));
    EXPECT_EQ(EnvironmentName(static_cast<Environment>(7)), "7");
}

// Gym stands before Forest in the table although its enum value is higher, so the result shows
// table order. The second Gym record drops out because it is not marked unlockable. A lookup
// without a match still returns a record, one with a null prefab.
TEST(EnvironmentsTest, LookupTakesTheFirstRecordAndUnlockablesKeepTableOrder) {
    Environments table;
    EnvironmentInfo a{.environment = Environment::Gym, .name = "first", .unlockable = true};
    EnvironmentInfo b{.environment = Environment::Gym, .name = "second"};
    EnvironmentInfo c{.environment = Environment::Forest, .name = "forest", .unlockable = true};
    table.environments = {a, b, c};
    EXPECT_EQ(table.GetEnvironment(Environment::Gym).name, "first");
    EXPECT_EQ(table.GetEnvironment(Environment::Beach).environmentPrefab, nullptr);
    const auto unlockable = table.UnLockableEnvironments();
    ASSERT_EQ(unlockable.size(), 2u);
    EXPECT_EQ(unlockable[0].name, "first");
    EXPECT_EQ(unlockable[1].name, "forest");
}

}  // namespace
}  // namespace pp::testing

namespace pp::testing {
namespace {

// Adds nothing to the base fixture; the hub is built inside the test because each level needs a
// fresh engine.
class RandomEnvironmentSelectorTest : public ManagersTest {};

TEST_F(RandomEnvironmentSelectorTest, ShowsOneVariantChosenByTheLevelIndex) {
    auto shownFor = [this](int levelIndex) {
        Prefs::SetInt("KEY_CURRENT_LEVEL", levelIndex);
        // The old engine is destroyed first. The assignment alone would construct the new one
        // while the old one still existed.
        engine.reset();
        engine = std::make_unique<Engine>();
        engine->RegisterScene(LevelManager::kSceneName, [](Engine&) {});
        GameObject* group = nullptr;
        MakeHub([&] {
            group = engine->CreateGameObject("Trees");
            for (int i = 0; i < 5; ++i)
                engine->CreateGameObject("variant", &group->transform());
            group->AddComponent<RandomEnvironmentSelector>();
        });
        Frames(1);
        int shown = -1, active = 0;
        for (int i = 0; i < 5; ++i) {
            if (group->transform().GetChild(i)->gameObject()->activeSelf()) {
                shown = i;
                ++active;
            }
        }
        // EXPECT is used because gtest's ASSERT macros return without a value, which a lambda
        // returning int does not allow.
        EXPECT_EQ(active, 1);
        return shown;
    };
    // The shared generator seeded with the level index, drawn in [0, 5).
    const int expected[12] = {1, 4, 1, 1, 0, 2, 1, 0, 3, 4, 1, 1};
    // Each level runs twice on a new engine. An equal second result shows that the choice follows
    // from the level alone and not from where the generator was left.
    for (int level = 0; level < 12; ++level) {
        EXPECT_EQ(shownFor(level), expected[level]) << "level " << level;
        EXPECT_EQ(shownFor(level), expected[level]) << "level " << level << ", again";
    }
}

}  // namespace
}  // namespace pp::testing
