#include "platform/audio/AudioDevice.h"

#include "platform/audio/NullAudioDevice.h"

namespace pp {

VoiceId NewVoiceId() {
    static VoiceId last = 0;
    return ++last;
}

namespace {
std::unique_ptr<AudioDevice>& Slot() {
    static std::unique_ptr<AudioDevice> device;
    return device;
}
}  // namespace

AudioDevice* Audio::Install(std::unique_ptr<AudioDevice> device) {
    Slot() = device ? std::move(device) : std::make_unique<NullAudioDevice>(false);
    return Slot().get();
}

AudioDevice& Audio::Device() {
    // The same silent output as installing none, which keeps no record of what it played.
    if (!Slot()) Install(nullptr);
    return *Slot();
}

}  // namespace pp
