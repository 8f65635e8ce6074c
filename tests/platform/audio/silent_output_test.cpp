// A machine without a sound card or a rumble motor plays a long session on silent outputs: they
// must keep nothing of what was played, or memory grows with every clip and pulse.
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/haptics/RecordingHapticDevice.h"
#include "platform/haptics/SdlHapticDevice.h"
#include "platform/scene/Log.h"

namespace pp {
namespace {

// Half an hour of effects, one every tenth of a second, each a quarter of a second long.
void PlayASession(AudioDevice& device, double& now) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "blip";
    clip->length = 0.25f;
    for (int i = 0; i < 18000; ++i) {
        now += 0.1;
        device.Play({clip});
    }
}

TEST(SilentOutput, SilentSoundOutputsKeepNothingOfAClipOnceItEnded) {
    PreferSilentOpenAlDriver();
    ScopedLogCapture quiet;
    struct Case {
        const char* name;
        std::unique_ptr<AudioDevice> device;
    };
    Case cases[] = {{"no sound card", OpenAudioOutput({"no such output"})},
                    {"none installed", nullptr}};
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioDevice* device = c.device ? c.device.get() : Audio::Install(nullptr);
        auto* silent = dynamic_cast<NullAudioDevice*>(device);
        ASSERT_NE(silent, nullptr);
        double now = 0;
        silent->SetClock([&] { return now; });
        PlayASession(*silent, now);
        EXPECT_TRUE(silent->played().empty());
        // The clip started last and the two before it still play.
        EXPECT_EQ(silent->trackedVoices(), 3u);
    }
}

TEST(SilentOutput, HapticsWithoutAMotorKeepNoPulse) {
    ScopedLogCapture quiet;
    std::unique_ptr<HapticDevice> output = OpenHapticOutput();
    HapticDevice* none = Haptics::Install(nullptr);
    for (HapticDevice* device : {output.get(), none}) {
        auto* recording = dynamic_cast<RecordingHapticDevice*>(device);
        if (!recording) continue;  // a real motor
        for (int i = 0; i < 10000; ++i)
            recording->Pulse(HapticKind::SoftImpact);
        EXPECT_TRUE(recording->pulses().empty());
        EXPECT_TRUE(recording->recorded().empty());
    }
}

}  // namespace
}  // namespace pp
