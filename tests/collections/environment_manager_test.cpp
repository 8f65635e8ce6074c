#include <gtest/gtest.h>

#include <set>

#include "collections/RandomEnvironmentSelector.h"
#include "core/SaveKeys.h"
#include "scoring/ManagersFixture.h"

namespace pp::testing {
namespace {

class EnvironmentManagerTest : public ManagersTest {
  protected:
    void SetUp() override {
        ManagersTest::SetUp();
        ABTestManager::remoteAb.NewEnvironments = true;
    }

    // The hub with a table holding one decor template per environment, started at `level`.
    void Start(int level = 0) {
        Prefs::SetInt("KEY_CURRENT_LEVEL", level);
        MakeHub([this] {
            auto table = std::make_shared<Environments>();
            for (int i = 0; i < kEnvironmentCount; ++i) {
                EnvironmentInfo info;
                info.environment = static_cast<Environment>(i);
                info.name = EnvironmentName(info.environment);
                info.unlockable = i >= 1 && i <= 3;
                info.environmentPrefab = engine->CreatePrototype("Decor-" + info.name);
                table->environments.push_back(info);
            }
            environments->environments = table;
            environments->environmentParent = &engine->CreateGameObject("Decor")->transform();
        });
        Frames(1);
    }

    std::string DecorName() {
        GameObject* decor = environments->currentDecor();
        return decor ? decor->name() : "";
    }
    int DecorChildren() { return environments->environmentParent->childCount(); }
};

TEST_F(EnvironmentManagerTest, FreshInstallLoadsHomeAndCollectsForestTiles) {
    Start();
    EXPECT_EQ(environments->CurrentEnvironment(), Environment::Home);
    EXPECT_EQ(DecorName(), "Decor-Home");
    EXPECT_EQ(environments->GetCurrentEnvironmentBeingUnlocked(), Environment::Forest);
    EXPECT_TRUE(environments->UnlockedEnvironmnts().empty());
    EXPECT_FALSE(environments->EnvironmentIsUnlocked(Environment::Home));
}

TEST_F(EnvironmentManagerTest, FlagOffPlaysHomeWhateverIsStoredOrForced) {
    ABTestManager::remoteAb.NewEnvironments = false;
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
    environments->environmentToForce = Environment::Beach;
    environments->LoadCurrentEnvironment();
    EXPECT_EQ(environments->CurrentEnvironment(), Environment::Beach);
    EXPECT_EQ(DecorName(), "Decor-Beach");
    EXPECT_EQ(DecorChildren(), 1);
}

TEST_F(EnvironmentManagerTest, Level17KeepsTheStoredEnvironmentLevel18DrawsOneOfTheFirstFour) {
    Prefs::SetInt("Environment-Gym", 1);
    Prefs::SetInt("CurrentEnvironment", static_cast<int>(Environment::Bonus));
    Start(17);
    EXPECT_EQ(environments->CurrentEnvironment(), Environment::Bonus);

    std::set<int> drawn;
    for (int level = 18; level < 40; ++level) {
        levelManager->SetCurrentLevel(level);
        Prefs::SetInt("CurrentEnvironment", static_cast<int>(Environment::Bonus));
        environments->LoadCurrentEnvironment();
        const Environment first = environments->CurrentEnvironment();
        EXPECT_LT(static_cast<int>(first), 4) << "level " << level;
        EXPECT_EQ(DecorName(), "Decor-" + EnvironmentName(first));
        environments->LoadCurrentEnvironment();  // same index, same draw
        EXPECT_EQ(environments->CurrentEnvironment(), first) << "level " << level;
        drawn.insert(static_cast<int>(first));
    }
    EXPECT_GT(drawn.size(), 1u);
}

TEST_F(EnvironmentManagerTest, WithoutGymUnlockedLateLevelsKeepTheStoredEnvironment) {
    Prefs::SetInt("CurrentEnvironment", static_cast<int>(Environment::Forest));
    Start(30);
    EXPECT_EQ(environments->CurrentEnvironment(), Environment::Forest);
}

TEST_F(EnvironmentManagerTest, TileCountNeverExceedsSix) {
    Start();
    struct Case {
        int stored, added, expected;
    };
    for (const Case& c :
         {Case{0, 1, 1}, Case{5, 3, 6}, Case{6, 1, 6}, Case{2, 4, 6}, Case{0, 9, 6}}) {
        Prefs::SetInt("Environment-Beach-tiles-", c.stored);
        environments->IncrementEnvironmentTilesAmount(Environment::Beach, c.added);
        EXPECT_EQ(environments->GetEnvironmentTilesAmount(Environment::Beach), c.expected)
            << c.stored << " + " << c.added;
    }
    EXPECT_EQ(SaveKeys::EnvironmentTiles.KeyOf(EnvironmentName(Environment::Forest)),
              "Environment-Forest-tiles-");
    EXPECT_EQ(SaveKeys::EnvironmentUnlocked.KeyOf(EnvironmentName(Environment::Gym)),
              "Environment-Gym");
}

TEST_F(EnvironmentManagerTest, UnlockingMakesTheEnvironmentCurrentForTheNextLoad) {
    Start();
    environments->UnlockEnvironment(Environment::Forest, true);
    EXPECT_EQ(Prefs::GetInt("Environment-Forest"), 1);
    EXPECT_EQ(environments->CurrentEnvironment(), Environment::Forest);
    EXPECT_EQ(environments->UnlockedEnvironmnts(), (std::vector<Environment>{Environment::Forest}));
    environments->LoadCurrentEnvironment();
    EXPECT_EQ(DecorName(), "Decor-Forest");

    Prefs::SetInt("Environment-Beach", 2);  // only exactly 1 counts
    EXPECT_FALSE(environments->EnvironmentIsUnlocked(Environment::Beach));
}

TEST_F(EnvironmentManagerTest, BonusDecorReplacesTheOldOneWithoutChangingTheCurrent) {
    Start();
    environments->LoadEnvironment(Environment::Bonus);
    EXPECT_EQ(DecorName(), "Decor-Bonus");
    EXPECT_EQ(DecorChildren(), 1);
    EXPECT_EQ(environments->CurrentEnvironment(), Environment::Home);
    Frames(1);
    EXPECT_EQ(engine->Find("Decor-Home"), nullptr);
}

TEST_F(EnvironmentManagerTest, CustomFogIsAppliedAndOtherwiseLeftAlone) {
    Start();
    auto table = std::make_shared<Environments>(*environments->environments);
    for (EnvironmentInfo& info : table->environments) {
        if (info.environment != Environment::Forest) continue;
        info.customFog = true;
        info.fogParameters = FogParams{true, Color{0.1f, 0.2f, 0.3f, 1}, FogMode::Linear};
    }
    environments->environments = table;
    RenderSettings::Get().fog = false;
    environments->LoadEnvironment(Environment::Forest);
    EXPECT_TRUE(RenderSettings::Get().fog);
    EXPECT_EQ(RenderSettings::Get().fogMode, FogMode::Linear);
    EXPECT_FLOAT_EQ(RenderSettings::Get().fogColor.g, 0.2f);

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

    environments->LoadEnvironment(Environment::Home);
    EXPECT_FALSE(RenderSettings::Get().sky);
}

TEST(EnvironmentTest, NamesRoundTrip) {
    for (int i = 0; i < kEnvironmentCount; ++i) {
        Environment parsed{};
        ASSERT_TRUE(TryParseEnvironment(EnvironmentName(static_cast<Environment>(i)), parsed));
        EXPECT_EQ(static_cast<int>(parsed), i);
    }
    Environment unused{};
    EXPECT_FALSE(TryParseEnvironment("forest", unused));
    EXPECT_EQ(EnvironmentName(static_cast<Environment>(7)), "7");
}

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

class RandomEnvironmentSelectorTest : public ManagersTest {};

TEST_F(RandomEnvironmentSelectorTest, ShowsOneVariantChosenByTheLevelIndex) {
    auto shownFor = [this](int levelIndex) {
        Prefs::SetInt("KEY_CURRENT_LEVEL", levelIndex);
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
        EXPECT_EQ(active, 1);
        return shown;
    };
    std::set<int> variants;
    for (int level = 0; level < 12; ++level) {
        const int first = shownFor(level);
        EXPECT_EQ(shownFor(level), first) << "level " << level;
        variants.insert(first);
    }
    EXPECT_GT(variants.size(), 1u);
}

}  // namespace
}  // namespace pp::testing
