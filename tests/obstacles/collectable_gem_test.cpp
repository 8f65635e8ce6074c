// A gem on the track, touched by the real character on the real physics: one pickup, its sound
// and pulse at the touch, the wallet counting it when the flight to the counter ends.

#include "obstacles/CollectableGem.h"

#include <gtest/gtest.h>

#include "content/GemContent.h"
#include "core/SaveKeys.h"
#include "game/GameManager.h"
#include "gameplay/GemContainer.h"
#include "gameplay/Player.h"
#include "obstacles/GemsManager.h"
#include "obstacles/Pickup.h"
#include "platform/anim/Animator.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/haptics/RecordingHapticDevice.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "scoring/StatisticsManager.h"
#include "support/GameSceneFixture.h"

namespace pp {
namespace {

class CollectableGemTest : public GameSceneFixture {
  protected:
    void SetUp() override {
        audio = Audio::Install<NullAudioDevice>();
        haptics = Haptics::Install<RecordingHapticDevice>();
        Saved::Set(SaveKeys::TotalGems, 40);
        Saved::Set(SaveKeys::HapticActive, 1);
        scene.LoadAndStart();
        ASSERT_NE(scene.hub().gemContainer.Get(), nullptr);
        // The level's own rows are cleared: only the gem under test is on the track.
        scene.hub().gemContainer->ClearGems();
        scene.RunFrames(1);
    }

    // A gem on the track at the character's waist, `ahead` metres in front of it: the track
    // brings it to the body.
    CollectableGem* DropGem(float ahead, float x = 0) {
        Transform& track = scene.hub().gemContainer->transform();
        GameObject* gem = scene.engine().Instantiate(*BuildCollectableGem(scene.engine()), &track);
        const Vec3 body = scene.player()->transform().position();
        gem->transform().SetPosition({body.x + x, 1.0f, body.z + ahead});
        return gem->GetComponent<CollectableGem>();
    }

    // Frames until the gem is touched (at most `limit`); -1 when it never is.
    int FramesUntilTouched(const CollectableGem& gem, int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            scene.RunFrames(1);
            if (gem.moveToGemUI) return frame;
        }
        return -1;
    }

    GemsManager& gems() { return *scene.hub().GemsManager(); }
    int Collected() {
        return scene.hub().StatisticsManager()->get(GameStatType::NUMBER_OF_GEMS_COLLECTED)->value;
    }

    NullAudioDevice* audio = nullptr;
    RecordingHapticDevice* haptics = nullptr;
};

TEST_F(CollectableGemTest, TheBodysTouchStartsTheFlightWithItsSoundAndPulse) {
    CollectableGem* gem = DropGem(1.5f);
    Transform& t = gem->transform();
    Animator* floating = t.GetChild(0)->gameObject()->GetComponent<Animator>();
    ASSERT_NE(floating, nullptr);
    ASSERT_TRUE(floating->enabled());
    const Vec3 scale = t.localScale();
    audio->ClearPlayed();
    haptics->Clear();

    ASSERT_GT(FramesUntilTouched(*gem, 60), 0);
    EXPECT_EQ(audio->PlayCount("gemCollect"), 1);
    EXPECT_EQ(haptics->pulses(), std::vector<HapticKind>{HapticKind::SoftImpact});
    EXPECT_FALSE(floating->enabled());
    EXPECT_EQ(t.parent(), nullptr) << "off the track: the track's clearing cannot take it";
    EXPECT_EQ(gems().TotalGems(), 40) << "counted on arrival, not at the touch";

    scene.RunFrames(45);
    EXPECT_FALSE(gem->gameObject()->activeSelf());
    const Vec3 target = gems().gemUIPosition;
    EXPECT_NEAR(t.position().x, target.x, 1e-4f);
    EXPECT_NEAR(t.position().y, target.y, 1e-4f);
    EXPECT_NEAR(t.position().z, target.z, 1e-4f);
    EXPECT_NEAR(t.localScale().x, scale.x * kPickupFlightScale, 1e-5f);
    EXPECT_EQ(gems().TotalGems(), 41);
    EXPECT_EQ(gems().CurrentLevelGemsObtained(), 1);
    EXPECT_EQ(gems().CurrentLevelGemsPickedUp(), 1);
    EXPECT_EQ(Saved::Get(SaveKeys::TotalGems), 41);
}

// The wallet takes the gem when the 0.7 s flight ends, not a frame sooner: the flight's first
// sixtieth of a second runs in the frame of the touch.
TEST_F(CollectableGemTest, TheWalletGrowsWhenTheFlightEndsSevenTenthsOfASecondAfterTheTouch) {
    CollectableGem* gem = DropGem(1.5f);
    ASSERT_GT(FramesUntilTouched(*gem, 60), 0);
    const float touchedAt = scene.engine().time().time;
    int frames = 0;
    while (gems().TotalGems() == 40 && frames < 120) {
        scene.RunFrames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 41);
    EXPECT_NEAR(scene.engine().time().time - touchedAt + 1.0f / 60, kPickupFlightSeconds, 1e-4f);
    EXPECT_EQ(gems().TotalGems(), 41);
}

TEST_F(CollectableGemTest, AGemTouchedTwiceIsCollectedOnce) {
    CollectableGem* gem = DropGem(1.5f);
    ASSERT_GT(FramesUntilTouched(*gem, 60), 0);
    // Another part of the body, and the same one again, while it flies off through the body.
    Collider* part = scene.player()->gameObject()->GetComponentInChildren<Collider>();
    ASSERT_NE(part, nullptr);
    ASSERT_TRUE(part->gameObject()->CompareTag("Player"));
    gem->OnTriggerEnter(part);
    gem->OnTriggerEnter(part);
    scene.RunFrames(60);
    EXPECT_EQ(audio->PlayCount("gemCollect"), 1);
    EXPECT_EQ(gems().TotalGems(), 41);
    EXPECT_EQ(gems().CurrentLevelGemsPickedUp(), 1);
    EXPECT_EQ(Collected(), 1);
}

TEST_F(CollectableGemTest, OnlyTheCharactersBodyPicksAGemUp) {
    CollectableGem* gem = DropGem(1.5f, 1.6f);  // beside the character, clear of its reach
    GameObject* ball = scene.engine().CreateGameObject("Ball");
    Collider* other = ball->AddComponent<SphereCollider>();
    gem->OnTriggerEnter(other);
    gem->OnTriggerEnter(nullptr);
    EXPECT_EQ(FramesUntilTouched(*gem, 60), -1);
    EXPECT_EQ(audio->PlayCount("gemCollect"), 0);
    EXPECT_EQ(gems().TotalGems(), 40);
}

// The level clears the gems left on the track when it is lost for good; one already won and on
// its way to the counter arrives all the same.
TEST_F(CollectableGemTest, AGemInFlightOutlivesTheClearingOfALostLevel) {
    CollectableGem* flying = DropGem(1.5f);
    const Handle<CollectableGem> lying(DropGem(3.0f, 1.6f));
    ASSERT_GT(FramesUntilTouched(*flying, 60), 0);
    scene.hub().EndLevel(false);
    ASSERT_FALSE(scene.levelManager().showRevive);
    scene.RunFrames(1);
    EXPECT_EQ(lying.Get(), nullptr);
    scene.RunFrames(45);
    EXPECT_EQ(gems().TotalGems(), 41);
}

}  // namespace
}  // namespace pp
