#pragma once
// A component that plays a clip at its object's position through the installed audio device.

#include "platform/audio/AudioDevice.h"
#include "platform/scene/Component.h"
#include "platform/scene/PerInstance.h"

namespace pp {

class AudioSource : public Cloneable<AudioSource> {
  public:
    AudioClipRef clip;
    float volume = 1;
    float pitch = 1;
    float spatialBlend = 0;
    bool playOnAwake = true;
    bool loop = false;

    void Play();  // restarts when already playing
    void Stop();
    bool isPlaying() const;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    struct Live {
        VoiceId voice = 0;  // a clone does not take over the voice
    };
    PerInstance<Live> live_;
};

}  // namespace pp
