// The gem rows and the chooser of rows, on the game's own gem in a bare engine.

#include "obstacles/GemPath.h"

#include <gtest/gtest.h>

#include "content/GemContent.h"
#include "gameplay/GameplayFixture.h"
#include "obstacles/CollectableGem.h"
#include "obstacles/FRGemPathGenerator.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Log.h"
#include "platform/scene/Random.h"

namespace pp::testing {
namespace {

// Rows are built live but no frame is run for them, so a test can set the row's fields first and
// then call ShowGems, SetGemAmount or PositionGems itself. The one test that runs a frame checks
// what the row does unasked.
class GemPathTest : public GameplayTest {
  protected:
    // A live row of `gems` gems one metre apart along z, its template x at `x`.
    GemPath* MakeRow(int gems, float x = 0.4f) {
        GameObject* row = engine.CreateGameObject("Row");
        // The row's y and z are neither zero nor equal, so a slot change that touched more than x
        // would show up in the position checks.
        row->transform().SetPosition({x, 0.2f, 30});
        auto* path = row->AddComponent<GemPath>();
        for (int i = 0; i < gems; ++i) {
            GameObject* gem = engine.Instantiate(*BuildCollectableGem(engine), &row->transform());
            // Child index and z rise together, so child 0 is at one end of the row and the last
            // child at the other.
            gem->transform().SetLocalPosition({0, 1, static_cast<float>(i)});
        }
        return path;
    }
    // Indices come out in ascending order whatever order the gems were shown in, so this tells
    // which gems are on but not which came first; Phase tells that.
    static std::vector<int> Shown(const GemPath& path) {
        std::vector<int> shown;
        for (int i = 0; i < path.transform().childCount(); ++i)
            if (path.transform().GetChild(i)->gameObject()->activeSelf()) shown.push_back(i);
        return shown;
    }
    // The animator sits on the gem's first child, not on the gem itself. With no frame run after
    // ShowGems, the value read is the offset the gem was given.
    static float Phase(const GemPath& path, int child) {
        const Transform* gem = path.transform().GetChild(child);
        return gem->GetChild(0)->gameObject()->GetComponent<Animator>()->normalizedTime();
    }
};

TEST_F(GemPathTest, ShowsTheFirstGemsOfTheAmountEachABitLaterInItsBob) {
    GemPath* path = MakeRow(12);
    path->amount = 5;
    path->ShowGems();
    EXPECT_EQ(Shown(*path), (std::vector<int>{0, 1, 2, 3, 4}));
    // Each gem starts a tenth of a cycle after the one before: children 0 to 4 read 0, 0.1, 0.2,
    // 0.3 and 0.4.
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(Phase(*path, i), 0.1f * i, 1e-6f) << "child " << i;
}

TEST_F(GemPathTest, FromTheFarEndTheLastChildrenShowInReverseOrder) {
    GemPath* path = MakeRow(12);
    path->amount = 5;
    path->spawnFirstGemFar = true;
    path->ShowGems();
    EXPECT_EQ(Shown(*path), (std::vector<int>{7, 8, 9, 10, 11}));
    // Here k counts from the far end: child 11 is first with phase 0, child 10 has 0.1, and child
    // 7 is last with 0.4.
    for (int k = 0; k < 5; ++k)
        EXPECT_NEAR(Phase(*path, 11 - k), 0.1f * k, 1e-6f) << "child " << 11 - k;
}

TEST_F(GemPathTest, AnAmountBeyondTheRowShowsItAllAndAChangedAmountShowsAgain) {
    GemPath* path = MakeRow(6);
    path->amount = 9;
    path->ShowGems();
    EXPECT_EQ(Shown(*path), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // Lowering the amount must also hide gems already on: children 2 to 5 go off here, and an
    // amount of 0 then hides the remaining two.
    path->SetGemAmount(2);
    EXPECT_EQ(path->amount, 2);
    EXPECT_EQ(Shown(*path), (std::vector<int>{0, 1}));
    path->SetGemAmount(0);
    EXPECT_TRUE(Shown(*path).empty());
}

TEST_F(GemPathTest, EachSlotPutsTheRowAtItsXAndOtherKeepsTheTemplates) {
    struct Case {
        PathPos slot;
        float x;
    };
    // No slot's x equals the template's 0.4, so a row that failed to move cannot pass as Left,
    // Center or Right, while Other must stay at 0.4.
    for (Case c : {Case{PathPos::Left, -0.7f}, Case{PathPos::Center, 0.1f},
                   Case{PathPos::Right, 0.9f}, Case{PathPos::Other, 0.4f}}) {
        GemPath* path = MakeRow(3, 0.4f);
        path->pathPosition = c.slot;
        path->pathConfiguration = {-0.7f, 0.1f, 0.9f};
        path->PositionGems();
        const Vec3 p = path->transform().position();
        EXPECT_FLOAT_EQ(p.x, c.x) << static_cast<int>(c.slot);
        EXPECT_FLOAT_EQ(p.y, 0.2f);
        EXPECT_FLOAT_EQ(p.z, 30);
    }
}

TEST_F(GemPathTest, TheDefaultSlotsAreALeftRowAtTheConfigurationsDefaults) {
    // A bare component without a game object is enough here, as only its field defaults are read.
    const GemPath path;
    EXPECT_EQ(path.pathPosition, PathPos::Left);
    EXPECT_FALSE(path.spawnFirstGemFar);
    EXPECT_FLOAT_EQ(path.pathConfiguration.leftPos, -1.25f);
    EXPECT_FLOAT_EQ(path.pathConfiguration.centerPos, 0);
    EXPECT_FLOAT_EQ(path.pathConfiguration.rightPos, 1.25f);
}

TEST_F(GemPathTest, WhenItFirstRunsItShowsItsGemsAndTakesItsSlot) {
    GemPath* path = MakeRow(4);
    path->amount = 3;
    path->pathPosition = PathPos::Right;
    // The first frame does the work of both ShowGems and PositionGems: three of four gems are on,
    // and x goes from 0.4 to the default right slot, 1.25.
    engine.RunFrames(1);
    EXPECT_EQ(Shown(*path), (std::vector<int>{0, 1, 2}));
    EXPECT_FLOAT_EQ(path->transform().position().x, 1.25f);
}

// --- the chooser ---

class GemPathGeneratorTest : public GemPathTest {
  protected:
    void SetUp() override {
        // Filled before it wakes, as the scene builder fills it.
        GameObject* go = engine.CreateGameObject("Chooser");
        go->SetActive(false);
        generator = go->AddComponent<FRGemPathGenerator>();
        // One template per table, named after it.
        auto one = [this](const char* name) {
            // With a single template in a table the random draw has one possible outcome, so the
            // name drawn tells which table was used.
            return FRGemPathGenerator::Templates{engine.CreatePrototype(name)};
        };
        generator->flipPaths = one("flip");
        generator->bigGapPaths = one("bigGap");
        generator->posePaths = one("pose");
        generator->doubleFlipPaths = one("doubleFlip");
        generator->jumpingJacksPaths = one("jumpingJacks");
        generator->cartwheelPaths = one("cartwheel");
        generator->breakdancePaths = one("breakdance");
        generator->legsUpPaths = one("legsUp");
        // Three templates here, unlike the other tables, so that the bonus test can follow the
        // random choice itself.
        generator->bonusPaths = {engine.CreatePrototype("bonusA"), engine.CreatePrototype("bonusB"),
                                 engine.CreatePrototype("bonusC")};
        go->SetActive(true);
        level = MakeLevel({});
        engine.RunFrames(1);
    }
    // A null path becomes "none", a name no template bears, so drawing nothing can be compared
    // like any other result.
    std::string Drawn() {
        const GameObject* path = generator->GetRandomPath();
        return path ? path->name() : "none";
    }
    FRGemPathGenerator* generator = nullptr;
    Level* level = nullptr;
};

TEST_F(GemPathGeneratorTest, EightMovesHaveTablesAndTheOthersDrawNothing) {
    const std::map<PlayerMode, std::string> tables = {
        {PlayerMode::Simple_flip, "flip"},           {PlayerMode::Simple_Big_gab, "bigGap"},
        {PlayerMode::Simple_Pose, "pose"},           {PlayerMode::Double_hand_stand, "doubleFlip"},
        {PlayerMode::Jumping_Jacks, "jumpingJacks"}, {PlayerMode::Cartwheel, "cartwheel"},
        {PlayerMode::Breakdance2, "breakdance"},     {PlayerMode::Legs_Up, "legsUp"}};
    // The bonus rows are not among these eight; they are chosen by the level's flag, not by its
    // move.
    EXPECT_EQ(generator->paths().size(), 8u);
    // The loop covers every mode, so one missing from the map above must draw nothing rather than
    // fall back on another table.
    for (int m = 0; m < kPlayerModeCount; ++m) {
        const auto mode = static_cast<PlayerMode>(m);
        level->playerMode = mode;
        const auto it = tables.find(mode);
        EXPECT_EQ(Drawn(), it == tables.end() ? "none" : it->second)
            << PlayerModeUtils::ModeName(mode);
    }
}

TEST_F(GemPathGeneratorTest, ABonusLevelDrawsItsOwnRowsWhateverItsMoveWithTheSharedGenerator) {
    level->isBonusLevel = true;
    // Simple_flip has a table of its own and Kick has none; on a bonus level both must give the
    // same bonus rows.
    for (PlayerMode mode : {PlayerMode::Simple_flip, PlayerMode::Kick}) {
        level->playerMode = mode;
        Random::InitState(17);
        std::vector<std::string> drawn;
        for (int i = 0; i < 6; ++i)
            drawn.push_back(Drawn());
        // Replaying the seed shows that each draw takes exactly one Range(0, 3) from the shared
        // generator. An extra random call inside GetRandomPath would shift the sequence and break
        // the match.
        Random::InitState(17);
        const char* names[] = {"bonusA", "bonusB", "bonusC"};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(drawn[static_cast<size_t>(i)], names[Random::Range(0, 3)]) << i;
    }
}

TEST_F(GemPathGeneratorTest, AnEmptyTableOrNoLevelGivesNoRow) {
    level->isBonusLevel = true;
    generator->bonusPaths.clear();
    EXPECT_EQ(Drawn(), "none");
    engine.Destroy(level->gameObject());
    // The frame lets the destruction take effect, so the next draw finds no level.
    engine.RunFrames(1);
    // The capture opens only now, so the error it holds comes from the draw without a level and
    // not from the empty table before it.
    ScopedLogCapture log;
    EXPECT_EQ(Drawn(), "none");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no Level in the scene"));
}

}  // namespace
}  // namespace pp::testing
