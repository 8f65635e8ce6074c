/*
 * Checks the sound switch kept in Prefs and the pool of audio sources behind PlaySfx. Most tests
 * call Initialize first, play clips, and then compare the pool size with what audio recorded. A
 * source is busy while its clip lasts, or for as long as the test holds playback. The pool belongs
 * to the current engine, survives a scene load and starts empty again with a new engine.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/GameObject.h"
#include "services/ServicesFixture.h"
#include "services/SoundManager.h"

namespace pp::testing {
namespace {

using SoundManagerTest = ServicesTest;

struct SwitchCase {
    std::optional<int> stored;  // nullopt: a fresh install
    bool active;
};

// Read with default 1, on when not 0, and always written back as 1 or 0.
TEST_F(SoundManagerTest, InitializeReadsAndWritesBackSoundActive) {
    const std::vector<SwitchCase> cases = {
        {std::nullopt, true}, {0, false}, {1, true}, {5, true}, {-1, true},
    };
    for (const auto& c : cases) {
        // The 999 is just a label in the trace for the case with nothing stored.
        SCOPED_TRACE(::testing::Message() << "stored " << (c.stored ? *c.stored : 999));
        // A new store for each case, or the value written back by the case before would be read in
        // place of a fresh install.
        Prefs::Install(PrefsStore::OpenInMemory());
        if (c.stored) Prefs::SetInt("SoundActive", *c.stored);
        SoundManager::Initialize();
        EXPECT_EQ(SoundManager::SoundActive(), c.active);
        ASSERT_TRUE(Prefs::HasKey("SoundActive"));
        // The fallback 99 differs from both valid results, so a missing value cannot pass for a
        // stored one.
        EXPECT_EQ(Prefs::GetInt("SoundActive", 99), c.active ? 1 : 0);
    }
}

TEST_F(SoundManagerTest, ToggleStoresTheSwitch) {
    SoundManager::Initialize();
    SoundManager::ChangeSoundValue();
    EXPECT_FALSE(SoundManager::SoundActive());
    EXPECT_EQ(Prefs::GetInt("SoundActive", 99), 0);
    SoundManager::ChangeSoundValue();
    EXPECT_EQ(Prefs::GetInt("SoundActive", 99), 1);
}

TEST_F(SoundManagerTest, SoundOffCreatesNoSource) {
    Prefs::SetInt("SoundActive", 0);
    SoundManager::Initialize();
    for (int i = 0; i < 3; ++i)
        SoundManager::PlaySfx(SoundManager::GameSoundData().gemCollect);
    // No source and no holder object exist: with sound off, PlaySfx must stop before it touches
    // the pool.
    EXPECT_EQ(SoundManager::PoolSize(), 0u);
    EXPECT_EQ(engine->Find("AudioSources"), nullptr);
    EXPECT_TRUE(audio->played().empty());
}

TEST_F(SoundManagerTest, SwitchingOffCutsWhatStillPlays) {
    SoundManager::Initialize();
    // Keeps both clips playing, so they cannot end by themselves before the switch is turned off.
    audio->SetHoldPlaying(true);
    SoundManager::PlaySfx(SoundManager::GameSoundData().onVictory);
    SoundManager::PlaySfx(SoundManager::GameSoundData().gemCollect);
    GameObject* parent = engine->Find("AudioSources");
    ASSERT_NE(parent, nullptr);
    // Counts the sources under the holder that are playing. Each child is expected to carry an
    // AudioSource, as the result is used without a null check.
    auto playing = [parent] {
        int n = 0;
        for (Transform* child : parent->transform().children())
            if (child->gameObject()->GetComponent<AudioSource>()->isPlaying()) ++n;
        return n;
    };
    EXPECT_EQ(playing(), 2);
    SoundManager::SetSoundActive(false);
    EXPECT_EQ(playing(), 0);
    // Switching off stops the sources but keeps them in the pool for later use.
    EXPECT_EQ(SoundManager::PoolSize(), 2u);
    EXPECT_EQ(Prefs::GetInt("SoundActive", 99), 0);
}

TEST_F(SoundManagerTest, PoolGrowsOnlyWhenEverySourceIsBusy) {
    SoundManager::Initialize();
    audio->SetHoldPlaying(true);
    const auto clip = SoundManager::GameSoundData().perfectObstacle;
    // Ten calls with every source held busy need ten sources, and the eleventh call needs one
    // more.
    for (int i = 0; i < 10; ++i)
        SoundManager::PlaySfx(clip);
    EXPECT_EQ(SoundManager::PoolSize(), 10u);
    SoundManager::PlaySfx(clip);
    EXPECT_EQ(SoundManager::PoolSize(), 11u);

    audio->SetHoldPlaying(false);  // every source free again
    for (int i = 0; i < 5; ++i)
        SoundManager::PlaySfx(clip);
    EXPECT_EQ(SoundManager::PoolSize(), 11u);
    // 10 held, 1 that made the pool grow and 5 on reused sources make 16 plays, so none was
    // dropped.
    EXPECT_EQ(audio->PlayCount(clip->name), 16);

    GameObject* parent = engine->Find("AudioSources");
    ASSERT_NE(parent, nullptr);
    // The holder has one child for each source in the pool.
    EXPECT_EQ(parent->transform().children().size(), 11u);
}

TEST_F(SoundManagerTest, SourcesFreeUpWhenTheirClipEnds) {
    SoundManager::Initialize();
    const auto clip = SoundManager::GameSoundData().onVictory;  // 1.5 s
    SoundManager::PlaySfx(clip);
    SoundManager::PlaySfx(clip);
    EXPECT_EQ(SoundManager::PoolSize(), 2u);
    // Two seconds is longer than the 1.5 of the clip, so both sources are free and the next two
    // calls must not grow the pool.
    engine->RunFrames(120);  // two seconds
    SoundManager::PlaySfx(clip);
    SoundManager::PlaySfx(clip);
    EXPECT_EQ(SoundManager::PoolSize(), 2u);
}

TEST_F(SoundManagerTest, ScanReusesAFreeSourceFurtherOnInsteadOfGrowing) {
    SoundManager::Initialize();
    const auto longClip = MakeClip("long", 10);
    const auto shortClip = MakeClip("short", 0.1f);
    // The order matters: the free source has to lie between two busy ones, so that the search must
    // step over a busy source to find it.
    SoundManager::PlaySfx(longClip);
    SoundManager::PlaySfx(shortClip);
    SoundManager::PlaySfx(longClip);
    ASSERT_EQ(SoundManager::PoolSize(), 3u);
    // Thirty frames are half a second, past the 0.1 of the short clip and far from the 10 of the
    // long ones.
    engine->RunFrames(30);  // the short one has ended; the search starts on a busy source
    SoundManager::PlaySfx(longClip);
    EXPECT_EQ(SoundManager::PoolSize(), 3u);
    SoundManager::PlaySfx(longClip);  // now all three are busy
    EXPECT_EQ(SoundManager::PoolSize(), 4u);
}

TEST_F(SoundManagerTest, PlaySfxPassesItsSettings) {
    SoundManager::Initialize();
    SoundManager::PlaySfx(SoundManager::GameSoundData().gemCollect, 0.5f, 1.25f, true, {1, 2, 3});
    SoundManager::PlaySfx(nullptr);  // a missing clip is handed on unchanged
    ASSERT_EQ(audio->played().size(), 2u);
    const auto& p = audio->played()[0];
    EXPECT_EQ(p.clipName, "gemCollect");
    EXPECT_FLOAT_EQ(p.params.volume, 0.5f);
    EXPECT_FLOAT_EQ(p.params.pitch, 1.25f);
    // The true passed above makes the sound fully spatial, and the y checked next is the middle
    // value of the position.
    EXPECT_FLOAT_EQ(p.params.spatialBlend, 1);
    EXPECT_FLOAT_EQ(p.params.position.y, 2);
    EXPECT_EQ(audio->played()[1].params.clip, nullptr);
}

TEST_F(SoundManagerTest, VictoryAndDefeatSoundsAtTheEndOfALevel) {
    // The hub comes first because it provides the levelManager that raises the level results.
    MakeHub(1);
    SoundManager::Initialize();
    levelManager->LevelFinished(true);
    EXPECT_EQ(audio->PlayCount("onVictory"), 1);
    EXPECT_EQ(audio->PlayCount("onDefeat"), 0);
    levelManager->LevelFinished(false);
    EXPECT_EQ(audio->PlayCount("onDefeat"), 1);
}

// The holder of the pool outlives a level: a reload keeps every source and the next search
// goes on from where the last one stopped.
TEST_F(SoundManagerTest, PoolSurvivesASceneLoad) {
    SoundManager::Initialize();
    // The sources are held busy across the load, so the size of 3 checked after it cannot come
    // from sources being reused.
    audio->SetHoldPlaying(true);
    const auto clip = SoundManager::GameSoundData().gemCollect;
    for (int i = 0; i < 3; ++i)
        SoundManager::PlaySfx(clip);
    GameObject* parent = engine->Find("AudioSources");
    ASSERT_NE(parent, nullptr);
    engine->LoadSceneNow(LevelManager::kSceneName);
    engine->RunFrames(1);
    SoundManager::Initialize();
    // The same object as before, not a new one under the same name, although Initialize ran a
    // second time.
    EXPECT_EQ(engine->Find("AudioSources"), parent);
    EXPECT_EQ(SoundManager::PoolSize(), 3u);
    audio->SetHoldPlaying(false);
    SoundManager::PlaySfx(clip);
    EXPECT_EQ(SoundManager::PoolSize(), 3u);
}

TEST_F(SoundManagerTest, PoolStartsOverWithANewEngine) {
    SoundManager::Initialize();
    audio->SetHoldPlaying(true);
    SoundManager::PlaySfx(SoundManager::GameSoundData().onSwipe);
    EXPECT_EQ(SoundManager::PoolSize(), 1u);
    // The old engine is destroyed before the new one is built. Assigning the new one directly
    // would construct it while the old one was still alive.
    engine.reset();
    engine = std::make_unique<Engine>();
    // The pool must not keep sources that went away with the old engine, and the next sound builds
    // a new one.
    EXPECT_EQ(SoundManager::PoolSize(), 0u);
    SoundManager::PlaySfx(SoundManager::GameSoundData().onSwipe);
    EXPECT_EQ(SoundManager::PoolSize(), 1u);
}

TEST_F(SoundManagerTest, PickDrawsFromTheListOrNothing) {
    EXPECT_EQ(GameSoundData::Pick({}), nullptr);
    const auto list = GameSoundData::Placeholder().nonPerfectObstacle;
    ASSERT_FALSE(list.empty());
    // Drawn repeatedly, since a single pick could not show that the others also stay within the
    // list.
    for (int i = 0; i < 20; ++i) {
        const auto picked = GameSoundData::Pick(list);
        EXPECT_NE(std::find(list.begin(), list.end(), picked), list.end());
    }
}

}  // namespace
}  // namespace pp::testing
