/*
 * Simulates playback without sound: Play gives each voice an end time on the clock, and IsPlaying
 * compares that time with the clock again. No timer runs, so an ended voice stays listed until a
 * later Play or a Stop removes it.
 */
#include "platform/audio/NullAudioDevice.h"

#include <algorithm>

#include "platform/scene/Engine.h"

namespace pp {

// Without a current engine the default clock stands at 0, so a voice with a positive length plays
// until stopped.
NullAudioDevice::NullAudioDevice(bool record)
    : clock_([] {
          return Engine::HasCurrent() ? Engine::Current().time().realtimeSinceStartup : 0.0;
      }),
      record_(record) {
    voices_.reserve(32);
}

void NullAudioDevice::SetHoldPlaying(bool hold) {
    if (hold_ && !hold) {
        // Released voices end now, as if their clips had run out while held.
        const double now = clock_();
        for (Voice& voice : voices_)
            if (voice.endsAt < 0 || voice.endsAt > now) voice.endsAt = now;
    }
    hold_ = hold;
}

int NullAudioDevice::PlayCount(const std::string& clipName) const {
    return static_cast<int>(std::count_if(played_.begin(), played_.end(),
                                          [&](const Played& p) { return p.clipName == clipName; }));
}

VoiceId NullAudioDevice::Play(const VoiceParams& params) {
    const double now = clock_();
    if (record_) played_.push_back({params.clip ? params.clip->name : std::string(), params, now});
    const VoiceId id = NewVoiceId();
    double endsAt = now;  // no clip: nothing to play
    // A 3 s clip at pitch 1.5 started at 10 ends at 12. A pitch of zero or less leaves endsAt at
    // now, so that voice has already ended.
    if (hold_ || (params.clip && params.loop))
        endsAt = -1;
    else if (params.clip && params.pitch > 0)
        endsAt = now + params.clip->length / params.pitch;
    // Voices that have ended are forgotten so a long run does not grow the list.
    std::erase_if(voices_, [now](const Voice& v) { return v.endsAt >= 0 && v.endsAt <= now; });
    voices_.push_back({id, endsAt});
    return id;
}

const NullAudioDevice::Voice* NullAudioDevice::Find(VoiceId voice) const {
    for (const Voice& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

bool NullAudioDevice::IsPlaying(VoiceId voice) const {
    const Voice* v = Find(voice);
    // Strictly greater, so a voice whose end equals now counts as ended, matching the cleanup in
    // Play.
    return v && (v->endsAt < 0 || v->endsAt > clock_());
}

void NullAudioDevice::Stop(VoiceId voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

}  // namespace pp
