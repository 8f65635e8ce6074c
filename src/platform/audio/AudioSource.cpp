#include "platform/audio/AudioSource.h"

#include "platform/scene/Transform.h"

namespace pp {

AudioSource::AudioSource(const AudioSource& other)
    : Cloneable<AudioSource>(other),
      clip(other.clip),
      volume(other.volume),
      pitch(other.pitch),
      spatialBlend(other.spatialBlend),
      playOnAwake(other.playOnAwake),
      loop(other.loop) {}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Play() {
    AudioDevice& device = Audio::Device();
    if (voice_) device.Stop(voice_);
    voice_ = device.Play({clip, transform().position(), volume, pitch, spatialBlend, loop});
}

void AudioSource::Stop() {
    if (voice_) Audio::Device().Stop(voice_);
    voice_ = 0;
}

bool AudioSource::isPlaying() const {
    return voice_ && Audio::Device().IsPlaying(voice_);
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace pp
