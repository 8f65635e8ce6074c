#pragma once
// The sound output: plays one-shot or looping voices and says whether they still play.
// Installed class-wide; until one is installed a NullAudioDevice is used, so the game always
// runs, silent when there is no sound card.

#include <cstdint>
#include <memory>
#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/math/Math.h"

namespace pp {

using VoiceId = uint64_t;  // 0 = no voice

// A fresh id, unique across devices, so a source never mistakes another device's voice for its own.
VoiceId NewVoiceId();

struct VoiceParams {
    AudioClipRef clip;  // may be null: the voice then ends at once
    Vec3 position{};
    float volume = 1;
    float pitch = 1;
    float spatialBlend = 0;  // 0 flat, 1 fully positional
    bool loop = false;
};

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    virtual VoiceId Play(const VoiceParams& params) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void Stop(VoiceId voice) = 0;
    // Readies a clip for playing (an output that mixes real samples makes and uploads them
    // here), so its first play costs no more than the next ones.
    virtual void Preload(const AudioClipRef& clip) { (void)clip; }
};

class Audio {
  public:
    static AudioDevice* Install(std::unique_ptr<AudioDevice> device);
    template <class T, class... A>
    static T* Install(A&&... args) {
        auto device = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = device.get();
        Install(std::unique_ptr<AudioDevice>(std::move(device)));
        return raw;
    }
    static AudioDevice& Device();
};

}  // namespace pp
