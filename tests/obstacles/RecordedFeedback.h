#pragma once
// The sound and haptic outputs of a test, recorded, and put back to silent ones that keep nothing
// when the test ends.

#include <vector>

#include "platform/audio/NullAudioDevice.h"
#include "platform/haptics/RecordingHapticDevice.h"
#include "services/SoundManager.h"

namespace pp::testing {

struct RecordedFeedback {
    RecordedFeedback()
        : audio(Audio::Install<NullAudioDevice>()),
          haptics(Haptics::Install<RecordingHapticDevice>()) {}
    ~RecordedFeedback() {
        Audio::Install<NullAudioDevice>(false);
        Haptics::Install<RecordingHapticDevice>(false, false);
    }
    RecordedFeedback(const RecordedFeedback&) = delete;
    RecordedFeedback& operator=(const RecordedFeedback&) = delete;

    // Plays of any of `clips`.
    int Plays(const std::vector<AudioClipRef>& clips) const {
        int n = 0;
        for (const AudioClipRef& clip : clips)
            n += audio->PlayCount(clip->name);
        return n;
    }
    int NonPerfectSounds() const { return Plays(SoundManager::GameSoundData().nonPerfectObstacle); }
    int PerfectSounds() const { return Plays({SoundManager::GameSoundData().perfectObstacle}); }
    // The medium pulses (a gem picked up on the way gives a soft one).
    int MediumPulses() const {
        int n = 0;
        for (HapticKind kind : haptics->pulses())
            n += kind == HapticKind::MediumImpact;
        return n;
    }

    NullAudioDevice* audio;
    RecordingHapticDevice* haptics;
};

}  // namespace pp::testing
