/*
 * Checks that the haptics switch is kept in Prefs under HapticActive and that level results and
 * direct calls give pulses while it is on. The tests store a value first where they need one,
 * because the component reads it as the hub is built. They then drive levelManager or the manager
 * and compare the pulses recorded by haptics, in order.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/prefs/PrefsStore.h"
#include "services/HapticsManager.h"
#include "services/ServicesFixture.h"

namespace pp::testing {
namespace {

class HapticsManagerTest : public ServicesTest {
  protected:
    HapticsManager* MakeHubWithHaptics(int level = 1) {
        HapticsManager* haptic = nullptr;
        MakeHub(level, [&](GameObject*) { haptic = hub->managers.haptics; });
        return haptic;
    }
};

// One stored value, nullopt for a key that was never written, and the switch state it must give.
struct SwitchCase {
    std::optional<int> stored;
    bool active;
};

// Read with default 0 (off), on when not 0, written back as 1 or 0 when the component wakes.
TEST_F(HapticsManagerTest, AwakeReadsAndWritesBackHapticActive) {
    const std::vector<SwitchCase> cases = {
        {std::nullopt, false}, {0, false}, {1, true}, {7, true}, {-3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stored " << (c.stored ? *c.stored : 999));
        // The fixture is rebuilt by hand so that a value written back by one case is not read by
        // the next. The calls stay paired: the framework's own SetUp came before the loop and its
        // TearDown follows the last case.
        TearDown();
        SetUp();
        if (c.stored) Prefs::SetInt("HapticActive", *c.stored);
        HapticsManager* haptic = MakeHubWithHaptics();
        EXPECT_EQ(haptic->HapticActive(), c.active);
        ASSERT_TRUE(Prefs::HasKey("HapticActive"));
        EXPECT_EQ(Prefs::GetInt("HapticActive", 99), c.active ? 1 : 0);
    }
}

TEST_F(HapticsManagerTest, FreshInstallWritesBothSwitchesWithTheirDefaults) {
    MakeHubWithHaptics();
    SoundManager::Initialize();
    EXPECT_EQ(Prefs::GetInt("SoundActive", 99), 1);
    EXPECT_EQ(Prefs::GetInt("HapticActive", 99), 0);
}

TEST_F(HapticsManagerTest, WinAndLoseGivePulsesOnlyWhenOn) {
    HapticsManager* haptic = MakeHubWithHaptics();
    // Nothing was stored, so the switch is off and neither the win nor the direct call may pulse.
    levelManager->LevelFinished(true);
    haptic->MediumHaptic();
    EXPECT_TRUE(haptics->pulses().empty());

    haptic->ChangeHapticValue();
    EXPECT_EQ(Prefs::GetInt("HapticActive", 99), 1);
    levelManager->LevelFinished(true);
    levelManager->LevelFinished(false);
    haptic->MediumHaptic();
    haptic->SoftHaptic();
    const std::vector<HapticKind> expected = {HapticKind::Success, HapticKind::Failure,
                                              HapticKind::MediumImpact, HapticKind::SoftImpact};
    EXPECT_EQ(haptics->pulses(), expected);
}

TEST_F(HapticsManagerTest, DestroyedManagerNoLongerPulses) {
    Prefs::SetInt("HapticActive", 1);
    HapticsManager* haptic = MakeHubWithHaptics();
    engine->Destroy(haptic);
    // Gives the engine a frame to carry out the removal before the level ends.
    engine->RunFrames(1);
    levelManager->LevelFinished(true);
    EXPECT_TRUE(haptics->pulses().empty());
}

}  // namespace
}  // namespace pp::testing
