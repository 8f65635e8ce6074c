/*
 * Runs the OpenAL device on an output that needs no sound card and follows voices from Play until
 * they end, counting the sources and buffers in use. It then checks the silent fallback for an
 * output that cannot open, and how the SoundManager pool behaves on the OpenAL device. Voices here
 * end in real time, so these tests sleep or poll where engine frames would not help. Tests that
 * install a device globally must remove it again before they finish.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/OpenAlAudioDevice.h"
#include "platform/scene/Log.h"
#include "services/SoundManager.h"
#include "support/GameSceneFixture.h"

namespace pp {
namespace {

// OpenAL's null output mixes in real time with no sound card.
class OpenAlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The driver choice has to be made before the device is opened, because OpenAL reads its
        // configuration once per process.
        PreferSilentOpenAlDriver();
        std::string error;
        device = OpenAlAudioDevice::Open("", error);
        ASSERT_NE(device, nullptr) << error;
    }

    static AudioClipRef Tone(const char* name, float seconds) {
        auto clip = std::make_shared<AudioClip>();
        clip->name = name;
        clip->sampleRate = 44100;
        // The sample count follows from the length, so 0.05 s at 44100 Hz gives 2205 samples. The
        // length field is set to match further down.
        clip->samples.resize(static_cast<size_t>(seconds * clip->sampleRate));
        for (size_t i = 0; i < clip->samples.size(); ++i)
            clip->samples[i] = 0.5f * static_cast<float>(std::sin(i * 0.06));
        clip->length = seconds;
        return clip;
    }

    // Waits, in real time, until `done` or two seconds have passed.
    static bool WaitFor(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!done()) {
            // The condition is tested before the clock, so one that already holds succeeds at
            // once, and a voice that does not end fails the test instead of hanging it.
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    std::unique_ptr<OpenAlAudioDevice> device;
};

TEST_F(OpenAlTest, AVoicePlaysForItsClipAndThenEnds) {
    const VoiceId voice = device->Play({Tone("short", 0.05f)});
    EXPECT_TRUE(device->IsPlaying(voice));
    EXPECT_TRUE(WaitFor([&] { return !device->IsPlaying(voice); }));

    const VoiceId looped = device->Play({Tone("loop", 0.05f), {}, 1, 1, 0, true});
    // The wait is three times the length of the clip, so a voice that ignored the loop flag would
    // have ended by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_TRUE(device->IsPlaying(looped));
    device->Stop(looped);
    EXPECT_FALSE(device->IsPlaying(looped));
    EXPECT_FALSE(device->IsPlaying(0));
}

TEST_F(OpenAlTest, VoicesWithNothingToHearHaveEndedAtOnce) {
    auto empty = std::make_shared<AudioClip>();
    empty->name = "empty";
    empty->sampleRate = 44100;
    const std::vector<VoiceParams> cases = {
        {nullptr},                     // no clip
        {empty},                       // a clip without samples (a placeholder)
        {Tone("t", 0.5f), {}, 1, 0},   // pitch 0
        {Tone("t", 0.5f), {}, 1, -1},  // negative pitch
    };
    for (const VoiceParams& params : cases) {
        const VoiceId voice = device->Play(params);
        // Even a voice that cannot sound gets a nonzero id, so a caller can query it like any
        // other. It must not take up a source.
        EXPECT_NE(voice, 0u);
        EXPECT_FALSE(device->IsPlaying(voice));
    }
    EXPECT_EQ(device->SourceCount(), 0u);
}

TEST_F(OpenAlTest, EndedVoicesGiveBackTheirSourcesAndDroppedClipsTheirBuffers) {
    AudioClipRef clip = Tone("a", 0.03f);
    for (int i = 0; i < 4; ++i) {
        // At pitch 1.5 the 0.03 s clip lasts about 0.02 s. Waiting for each voice to end lets the
        // next one reuse its source, so four plays need one source and, sharing a clip, one
        // buffer.
        const VoiceId voice = device->Play({clip, {1, 2, 3}, 0.5f, 1.5f, 1});
        ASSERT_TRUE(WaitFor([&] { return !device->IsPlaying(voice); }));
    }
    EXPECT_EQ(device->SourceCount(), 1u);
    EXPECT_EQ(device->BufferCount(), 1u);

    const VoiceId a = device->Play({clip});
    const VoiceId b = device->Play({Tone("b", 1)});
    EXPECT_TRUE(device->IsPlaying(b));
    EXPECT_EQ(device->SourceCount(), 2u);
    ASSERT_TRUE(WaitFor([&] { return !device->IsPlaying(a); }));
    // A buffer can go only when neither a caller nor a voice holds its clip. This drops the test's
    // own reference to "a", and stopping the other voice releases "b", which was passed as a
    // temporary.
    clip.reset();
    device->Stop(b);
    device->Play({Tone("c", 0.03f)});
    EXPECT_EQ(device->BufferCount(), 1u);  // only "c" is still held
}

// Past the output's voice limit a sound is skipped, once reported, and nothing breaks.
TEST_F(OpenAlTest, MoreVoicesThanTheOutputHasAreSkipped) {
    ScopedLogCapture log;
    const AudioClipRef clip = Tone("long", 2);
    std::vector<VoiceId> voices;
    // The clip lasts 2 s so that early voices are still sounding when the later ones are refused.
    // The exact limit belongs to the output, hence the loose bounds below.
    for (int i = 0; i < 300; ++i)
        voices.push_back(device->Play({clip}));
    int playing = 0;
    for (VoiceId v : voices)
        playing += device->IsPlaying(v) ? 1 : 0;
    EXPECT_GE(playing, 16);
    EXPECT_LT(playing, 300);
    EXPECT_EQ(log.entries().size(), 1u);
    for (VoiceId v : voices)
        device->Stop(v);
    // Once the others are stopped, a new voice must start, so reaching the limit does no lasting
    // harm.
    EXPECT_TRUE(device->IsPlaying(device->Play({clip})));
}

// No output: the game plays on, silent, after one warning.
TEST(AudioOutput, AnOutputThatCannotOpenLeavesTheGameSilentWithOneWarning) {
    PreferSilentOpenAlDriver();
    ScopedLogCapture log;
    std::unique_ptr<AudioDevice> output = OpenAudioOutput({"no such output"});
    ASSERT_NE(dynamic_cast<NullAudioDevice*>(output.get()), nullptr);
    // This has to stop the test on failure, since the next line reads the first entry.
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, LogLevel::Warning);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "the game runs silent"));

    Audio::Install(std::move(output));
    GameScene scene;
    scene.LoadAndStart();
    SoundManager::PlaySfx(SoundManager::GameSoundData().perfectObstacle);
    scene.RunFrames(120);
    SoundManager::PlaySfx(SoundManager::GameSoundData().gemCollect);
    // One source is enough for both sounds only if the first has ended by the second, so the
    // silent device must still let its voices run out.
    EXPECT_EQ(SoundManager::PoolSize(), 1u);
    Audio::Install(nullptr);
}

// The pool's rules hold on a real output: it grows only while every source still sounds, and
// sources whose sound has run out are taken again.
TEST_F(OpenAlTest, SoundPoolGrowsOnlyWhileEverySourceSounds) {
    // Installing the device moves ownership away from the fixture, so a plain pointer is kept for
    // the counts. It must not be used after the final Install(nullptr).
    OpenAlAudioDevice* output = device.get();
    Audio::Install(std::move(device));
    GameScene scene;
    scene.Load();
    scene.RunFrames(1);
    // The scene load made every clip of the game and handed it to the output.
    EXPECT_EQ(output->BufferCount(), SoundManager::GameSoundData().AllClips().size());
    const AudioClipRef clip = Tone("quarter", 0.25f);
    for (int i = 0; i < 10; ++i)
        SoundManager::PlaySfx(clip);
    EXPECT_EQ(SoundManager::PoolSize(), 10u);
    SoundManager::PlaySfx(clip);
    EXPECT_EQ(SoundManager::PoolSize(), 11u);
    EXPECT_EQ(output->SourceCount(), 11u);

    // The sleep is more than twice the 0.25 s clip, so all eleven voices have run out. The next
    // eleven plays must then take the existing sources and add none.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    for (int i = 0; i < 11; ++i)
        SoundManager::PlaySfx(clip);
    EXPECT_EQ(SoundManager::PoolSize(), 11u);
    EXPECT_EQ(output->SourceCount(), 11u);
    Audio::Install(nullptr);
}

}  // namespace
}  // namespace pp
