#pragma once
// A component that plays a clip at its object's position through the installed audio device.

#include "platform/audio/AudioDevice.h"
#include "platform/scene/Component.h"

namespace pp {

class AudioSource : public Cloneable<AudioSource> {
  public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);  // a copy does not take over the voice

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
    VoiceId voice_ = 0;
};

}  // namespace pp
