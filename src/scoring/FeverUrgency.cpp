/*
 * Loops a sound between the fever manager's start and stop events. Begin and End share voice_,
 * where 0 means that no loop is held.
 */
#include "scoring/FeverUrgency.h"

#include "core/Hub.h"
#include "platform/audio/AudioResources.h"
#include "scoring/FeverManager.h"
#include "services/SoundManager.h"

namespace pp {

void FeverUrgency::Awake() {
    IGameManager* hub = Hub();
    class FeverManager* fever = hub ? hub->FeverManager() : nullptr;
    if (!fever) return;
    fever->OnFeverStart.Add(this, [this] { Begin(); });
    fever->OnFeverStop.Add(this, [this] { End(); });
}

void FeverUrgency::Begin() {
    // Stops a loop still held from an earlier start; overwriting voice_ would leave it playing
    // with no id to stop it.
    End();
    if (!SoundManager::SoundActive() || !AudioResources::Has(LOOP_PATH)) return;
    VoiceParams params;
    params.clip = AudioResources::Load(LOOP_PATH);
    params.volume = volume;
    params.loop = true;
    voice_ = Audio::Device().Play(params);
}

void FeverUrgency::End() {
    if (voice_) Audio::Device().Stop(voice_);
    voice_ = 0;
}

bool FeverUrgency::IsPlaying() const {
    return voice_ && Audio::Device().IsPlaying(voice_);
}

void FeverUrgency::OnDestroy() {
    End();
}

}  // namespace pp
