// What a level brings into the wallet, with gems picked up by the body on the track: each one
// on its arrival, then what the end of the level adds, the store holding the total at every step.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "content/GemContent.h"
#include "core/SaveKeys.h"
#include "game/GameManager.h"
#include "game/Level.h"
#include "game/LevelManager.h"
#include "gameplay/GemContainer.h"
#include "gameplay/Player.h"
#include "obstacles/CollectableGem.h"
#include "obstacles/GemsManager.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "support/GameSceneFixture.h"

namespace pp {
namespace {

class GemWalletTest : public GameSceneFixture {
  protected:
    // Starts the level at `index` with `wallet` gems stored and only the test's gems on the
    // track; every later change of the wallet is written down with what the store holds then.
    void Start(int index, int wallet) {
        Saved::Set(SaveKeys::CurrentLevel, index);
        Saved::Set(SaveKeys::TotalGems, wallet);
        scene.LoadAndStart();
        scene.hub().gemContainer->ClearGems();
        GemsManager& gems = *scene.hub().GemsManager();
        auto note = [this, &gems] {
            changes.push_back({gems.TotalGems(), Saved::Get(SaveKeys::TotalGems)});
        };
        gems.OnGemsGained.Add(note);
        gems.OnGemsLost.Add(note);
    }

    // `count` gems at the waist in a row in front of the body; the track brings them to it and
    // they fly to the counter.
    void PickUp(int count) {
        Transform& track = scene.hub().gemContainer->transform();
        const Vec3 body = scene.player()->transform().position();
        for (int i = 0; i < count; ++i) {
            GameObject* gem =
                scene.engine().Instantiate(*BuildCollectableGem(scene.engine()), &track);
            gem->transform().SetPosition({body.x, 1.0f, body.z + 1.0f + 0.3f * i});
        }
        scene.RunFrames(90);
        ASSERT_EQ(gems().CurrentLevelGemsPickedUp(), count);
    }

    GemsManager& gems() { return *scene.hub().GemsManager(); }
    // The gates passed: x`gate` at the end.
    void ReachGate(int gate) { scene.level()->currentBonusMultiplier = gate + 1; }

    std::vector<std::pair<int, int>> changes;  // (wallet, store) at every change
};

// The wallet and the store agree after every change, and the wallet went through `totals`.
void ExpectTotals(const std::vector<std::pair<int, int>>& changes, const std::vector<int>& totals) {
    std::vector<int> seen;
    for (auto [wallet, stored] : changes) {
        EXPECT_EQ(stored, wallet);
        seen.push_back(wallet);
    }
    EXPECT_EQ(seen, totals);
}

TEST_F(GemWalletTest, TwelveGemsAtGateFourAddThirtySixMoreAtTheEnd) {
    Start(1, 100);
    PickUp(12);
    ReachGate(4);
    scene.hub().EndLevel(true);
    std::vector<int> totals;
    for (int i = 1; i <= 12; ++i)
        totals.push_back(100 + i);
    totals.push_back(148);  // 12 in the run, 36 more at the end
    ExpectTotals(changes, totals);
    EXPECT_EQ(gems().CurrentLevelGemsObtained(), 12);
}

TEST_F(GemWalletTest, SevenGemsAtGateThreeAddFourteenMoreAtTheEnd) {
    Start(1, 0);
    PickUp(7);
    ReachGate(3);
    scene.hub().EndLevel(true);
    ExpectTotals(changes, {1, 2, 3, 4, 5, 6, 7, 21});
}

TEST_F(GemWalletTest, ALostLevelKeepsWhatWasPickedUpAndAddsNothing) {
    Start(1, 30);
    PickUp(3);
    ReachGate(5);
    scene.hub().EndLevel(false);
    ExpectTotals(changes, {31, 32, 33});
}

// A won bonus level's fixed 50 join the level's gems the multipliers apply to (there are no
// gates on a bonus level, so it stays at x1): never the unmultiplied ones.
TEST_F(GemWalletTest, AWonBonusLevelsFiftyCountAsTheLevelsOwnGems) {
    Saved::Set(SaveKeys::ShowBonusLevel, 1);
    Start(6, 10);
    ASSERT_TRUE(scene.level()->isBonusLevel);
    PickUp(7);
    scene.hub().EndLevel(true);
    ExpectTotals(changes, {11, 12, 13, 14, 15, 16, 17, 67, 67});
    EXPECT_EQ(gems().CurrentLevelGemsObtained(), 57);
    EXPECT_EQ(gems().UnMultiplyedGems(), 0);
    EXPECT_EQ(gems().CurrentLevelGemsPickedUp(), 7);
}

}  // namespace
}  // namespace pp
