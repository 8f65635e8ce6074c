/*
 * Tracks at most one voice on the installed device: Play replaces it, Stop and destruction end it.
 */
#include "platform/audio/AudioSource.h"

#include "platform/scene/Transform.h"

namespace pp {

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Play() {
    AudioDevice& device = Audio::Device();
    if (live_.voice) device.Stop(live_.voice);
    // The position is read once here, so a playing voice does not follow the object.
    live_.voice = device.Play({clip, transform().position(), volume, pitch, spatialBlend, loop});
}

void AudioSource::Stop() {
    if (live_.voice) Audio::Device().Stop(live_.voice);
    live_.voice = 0;
}

bool AudioSource::isPlaying() const {
    return live_.voice && Audio::Device().IsPlaying(live_.voice);
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace pp
