// Runs as its own program: OpenAL reads its configuration once per process, and this one points
// it at the wave-file output, which must not leak into the other tests.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

#include "content/SoundContent.h"
#include "platform/audio/AudioLevels.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/OpenAlAudioDevice.h"
#include "platform/audio/WavFile.h"
#include "platform/prefs/PrefsStore.h"
#include "services/SoundManager.h"
#include "support/GameSceneFixture.h"

namespace pp {
namespace {

namespace fs = std::filesystem;

// Plays the perfect-passage sound in a running level and returns what reached the output.
WavData CaptureAPassage(bool soundOn, const fs::path& wavFile) {
    GameScene scene;
    Prefs::SetInt("SoundActive", soundOn ? 1 : 0);
    Audio::Install(OpenAudioOutput());
    EXPECT_NE(dynamic_cast<OpenAlAudioDevice*>(&Audio::Device()), nullptr);
    scene.LoadAndStart();
    const AudioClipRef clip = SoundManager::GameSoundData().perfectObstacle;
    EXPECT_NE(clip, nullptr);
    SoundManager::PlaySfx(clip);
    scene.RunFrames(2);
    // The wave writer runs in real time.
    const float seconds = (clip ? clip->length : 0) + 0.3f;
    std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int>(seconds * 1000)));
    Audio::Install(nullptr);  // closes the output, which finishes the file
    std::string error;
    auto wav = ReadWav(wavFile, error);
    EXPECT_TRUE(wav.has_value()) << error;
    return wav ? *wav : WavData{};
}

TEST(SoundCapture, APassageSoundReachesTheOutputOnlyWhenSoundIsOn) {
    const fs::path dir =
        fs::temp_directory_path() / ("posepass-capture-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path wavFile = dir / "out.wav";
    const fs::path conf = dir / "alsoft.conf";
    std::ofstream(conf) << "[general]\ndrivers = wave\nchannels = mono\nsample-type = int16\n"
                           "frequency = 44100\ndither = false\n\n[wave]\nfile = "
                        << wavFile.string() << "\n";
    // Before OpenAL's first call; a driver list from the environment would override the file.
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    unsetenv("ALSOFT_DRIVERS");

    const WavData off = CaptureAPassage(false, wavFile);
    EXPECT_EQ(off.channels, 1);
    EXPECT_GT(off.samples.size(), 44100u / 4);  // the output ran, and stayed silent
    EXPECT_EQ(MeasureLevels(off.samples, off.sampleRate).peak, 0.0f);

    const WavData on = CaptureAPassage(true, wavFile);
    const SoundLevels heard = MeasureLevels(on.samples, on.sampleRate);
    const AudioClipRef played = GameSounds().perfectObstacle;
    const SoundLevels clip = MeasureLevels(played->Samples(), played->sampleRate);
    std::cout << "captured peak " << heard.peak << " (clip " << clip.peak << "), rms " << heard.rms
              << ", " << heard.seconds << " s\n";
    // A flat voice at full volume reaches a mono output as it is.
    EXPECT_NEAR(heard.peak, clip.peak, 0.02f * clip.peak);
    EXPECT_GT(heard.rms, 0.01f);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace pp
