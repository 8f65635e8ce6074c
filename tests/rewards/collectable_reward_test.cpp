// A reward pickup on the track, touched by the real character: its sound and pulse at the touch,
// the reward granted once when it reaches the counter.

#include "rewards/CollectableReward.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/Rewards.h"
#include "core/SaveKeys.h"
#include "gameplay/GemContainer.h"
#include "gameplay/StencilHandler.h"
#include "platform/prefs/PrefsStore.h"

#include <deque>
#include "game/GameManager.h"
#include "gameplay/Player.h"
#include "obstacles/GemsManager.h"
#include "obstacles/Pickup.h"
#include "platform/anim/Animator.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/haptics/RecordingHapticDevice.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Random.h"
#include "support/GameSceneFixture.h"

namespace pp {
namespace {

// A reward that counts its grants.
struct CountedReward : Rewards {
    int granted = 0;
    int Quantity() override { return 1; }
    RewardType Type() const override { return RewardType::Gems; }
    void GetReward(std::optional<std::string>& text, UiImageRef&) override {
        ++granted;
        text = "granted";
    }
};

class CollectableRewardTest : public GameSceneFixture {
  protected:
    void SetUp() override {
        audio = Audio::Install<NullAudioDevice>();
        haptics = Haptics::Install<RecordingHapticDevice>();
        Saved::Set(SaveKeys::HapticActive, 1);
        scene.LoadAndStart();
    }

    // A pickup floating at the character's waist, `ahead` metres in front of it, carried to it
    // by a track of its own at 5 m/s.
    CollectableReward* DropPickup(float ahead) {
        GameObject* pickup = scene.engine().CreateGameObject("Pickup");
        const Vec3 body = scene.player()->transform().position();
        pickup->transform().SetPosition({body.x, 1.0f, body.z + ahead});
        auto* trigger = pickup->AddComponent<SphereCollider>();
        trigger->isTrigger = true;
        trigger->radius = 0.3f;
        pickup->AddComponent<Animator>()->AddState("Float");
        auto* reward = pickup->AddComponent<CollectableReward>();
        reward->reward = own;
        return reward;
    }
    void Carry(CollectableReward& pickup, int frames) {
        for (int i = 0; i < frames && !pickup.moveToRewardUI; ++i) {
            pickup.transform().Translate({0, 0, -5.0f / 60});
            scene.RunFrames(1);
        }
    }

    std::shared_ptr<CountedReward> own = std::make_shared<CountedReward>();
    NullAudioDevice* audio = nullptr;
    RecordingHapticDevice* haptics = nullptr;
};

TEST_F(CollectableRewardTest, TheBodysTouchGrantsItsRewardOnceWhenItReachesTheCounter) {
    CollectableReward* pickup = DropPickup(1.5f);
    audio->ClearPlayed();
    haptics->Clear();
    Carry(*pickup, 60);
    ASSERT_TRUE(pickup->moveToRewardUI);
    EXPECT_EQ(audio->PlayCount("onCollectReward"), 1);
    EXPECT_EQ(haptics->pulses(), std::vector<HapticKind>{HapticKind::MediumImpact});
    EXPECT_FALSE(pickup->GetComponent<Animator>()->enabled());
    EXPECT_EQ(own->granted, 0) << "granted on arrival";
    pickup->OnTriggerEnter(scene.player()->gameObject()->GetComponentInChildren<Collider>());
    scene.RunFrames(41);  // the flight's 0.7 s, its first frame in the frame of the touch
    EXPECT_EQ(own->granted, 1);
    EXPECT_FALSE(pickup->gameObject()->activeSelf());
    EXPECT_EQ(audio->PlayCount("onCollectReward"), 1);
}

TEST_F(CollectableRewardTest, ARandomPickupGrantsOneDrawnFromItsPool) {
    std::vector<std::shared_ptr<CountedReward>> pool = {std::make_shared<CountedReward>(),
                                                        std::make_shared<CountedReward>(),
                                                        std::make_shared<CountedReward>()};
    CollectableReward* pickup = DropPickup(1.5f);
    pickup->randomReward = true;
    pickup->rewardPool.assign(pool.begin(), pool.end());
    Carry(*pickup, 60);
    ASSERT_TRUE(pickup->moveToRewardUI);
    scene.RunFrames(40);
    const Random::State before = Random::GetState();
    Random::SetState(before);
    const int drawn = Random::Range(0, 3);
    Random::SetState(before);
    scene.RunFrames(1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pool[static_cast<size_t>(i)]->granted, i == drawn ? 1 : 0) << i;
    EXPECT_EQ(own->granted, 0);
}

}  // namespace
}  // namespace pp

namespace pp {
namespace {

// Where the game lays its reward pickup: before the middle wall of every third regular level
// (levels 2, 5, 8 ...), at the waist in the track's middle, between that wall's gem row and the
// wall, granting one of the data's two gem rewards; none elsewhere, none in a bonus level.
TEST(RewardPickupOnTheTrack, EveryThirdLevelHasOneBeforeItsMiddleWall) {
    for (int index : {1, 2, 3, 5}) {
        SCOPED_TRACE(index);
        GameScene scene;
        Prefs::SetInt("KEY_CURRENT_LEVEL", index);
        scene.Load();
        scene.RunFrames(1);
        std::vector<CollectableReward*> pickups =
            scene.engine().FindObjectsOfType<CollectableReward>();
        if (index % 3 != 2) {
            EXPECT_TRUE(pickups.empty());
            continue;
        }
        ASSERT_EQ(pickups.size(), 1u);
        CollectableReward& pickup = *pickups[0];
        EXPECT_EQ(pickup.transform().parent(), &scene.hub().gemContainer.Get()->transform());
        const std::deque<GameObject*>& walls = scene.stencilHandler()->Stencils();
        const float wallZ = walls[walls.size() / 2]->transform().position().z;
        const Vec3 at = pickup.transform().position();
        EXPECT_FLOAT_EQ(at.x, 0);
        EXPECT_FLOAT_EQ(at.y, GemContainer::kPickupHeight);
        EXPECT_FLOAT_EQ(at.z, wallZ - GemContainer::kPickupAheadOfWall);
        EXPECT_TRUE(pickup.randomReward);
        ASSERT_EQ(pickup.rewardPool.size(), 2u);
        for (const auto& reward : pickup.rewardPool)
            EXPECT_EQ(reward->Type(), RewardType::Gems);
        EXPECT_TRUE(pickup.GetComponent<Animator>()->IsInState("Float"));
    }
}

// The game's own pickup, touched by the real character on level 3 (index 2): the touch sounds
// and pulses, and on arrival one of the data's gem rewards is granted once, every effect of it
// exact: the wallet and its save, the gems counted as unmultiplied gems of the level, the
// statistic, and the gem reward's own sound.
TEST(RewardPickupOnTheTrack, TheGamesPickupGrantsItsGemsWithEveryEffect) {
    NullAudioDevice* audio = Audio::Install<NullAudioDevice>();
    RecordingHapticDevice* haptics = Haptics::Install<RecordingHapticDevice>();
    GameScene scene;
    Prefs::SetInt("KEY_CURRENT_LEVEL", 2);
    Saved::Set(SaveKeys::HapticActive, 1);
    scene.LoadAndStart();
    std::vector<CollectableReward*> pickups = scene.engine().FindObjectsOfType<CollectableReward>();
    ASSERT_EQ(pickups.size(), 1u);
    CollectableReward& pickup = *pickups[0];
    GemsManager& gems = *scene.hub().GemsManager();
    const int wallet = gems.TotalGems();
    const int unmultiplied = gems.UnMultiplyedGems();
    const int collected = Prefs::GetInt("NUMBER_OF_GEMS_COLLECTED");
    audio->ClearPlayed();
    haptics->Clear();
    // Brought to the body and touched there.
    const Vec3 body = scene.player()->transform().position();
    pickup.transform().SetPosition({body.x, GemContainer::kPickupHeight, body.z});
    pickup.OnTriggerEnter(scene.player()->gameObject()->GetComponentInChildren<Collider>());
    EXPECT_TRUE(pickup.moveToRewardUI);
    EXPECT_EQ(audio->PlayCount("onCollectReward"), 1);
    EXPECT_EQ(haptics->pulses(), std::vector<HapticKind>{HapticKind::MediumImpact});
    EXPECT_EQ(gems.TotalGems(), wallet) << "granted on arrival";
    scene.RunFrames(43);
    ASSERT_FALSE(pickup.gameObject()->activeSelf());
    const int won = gems.TotalGems() - wallet;
    // The data's rewards: 8 to 12 gems, or 20 to 30.
    EXPECT_TRUE((won >= 8 && won <= 12) || (won >= 20 && won <= 30)) << won;
    EXPECT_EQ(Prefs::GetInt("KEY_TOTAL_GEMS"), wallet + won);
    EXPECT_EQ(gems.UnMultiplyedGems(), unmultiplied + won);
    EXPECT_EQ(Prefs::GetInt("NUMBER_OF_GEMS_COLLECTED"), collected + won);
    EXPECT_EQ(audio->PlayCount("onWinGems"), 1);
    EXPECT_EQ(audio->PlayCount("onCollectReward"), 1);
    EXPECT_EQ(haptics->pulses().size(), 1u);
}

}  // namespace
}  // namespace pp
