#include "platform/audio/NullAudioDevice.h"

#include <algorithm>

#include "platform/scene/Engine.h"

namespace pp {

NullAudioDevice::NullAudioDevice(bool record)
    : clock_([] {
          return Engine::HasCurrent() ? Engine::Current().time().realtimeSinceStartup : 0.0;
      }),
      record_(record) {}

void NullAudioDevice::SetHoldPlaying(bool hold) {
    if (hold_ && !hold) {
        // Released voices end now, as if their clips had run out while held.
        const double now = clock_();
        for (auto& [id, voice] : voices_)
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
    if (hold_ || (params.clip && params.loop))
        endsAt = -1;
    else if (params.clip && params.pitch > 0)
        endsAt = now + params.clip->length / params.pitch;
    voices_[id] = {endsAt};
    // Voices that have ended are forgotten so a long run does not grow the table.
    std::erase_if(voices_, [now, id](const auto& v) {
        return v.first != id && v.second.endsAt >= 0 && v.second.endsAt <= now;
    });
    return id;
}

bool NullAudioDevice::IsPlaying(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    return it->second.endsAt < 0 || it->second.endsAt > clock_();
}

void NullAudioDevice::Stop(VoiceId voice) {
    voices_.erase(voice);
}

}  // namespace pp
