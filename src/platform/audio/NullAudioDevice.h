#pragma once
// Silent audio output. A voice "plays" for its clip's length divided by its pitch on the clock
// (by default the current engine's real time), and every play is recorded for tests.

#include <functional>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace pp {

class NullAudioDevice final : public AudioDevice {
  public:
    struct Played {
        std::string clipName;  // empty for a null clip
        VoiceParams params;
        double at = 0;
    };

    // `record` false: plays are not kept (the default device of a long run).
    explicit NullAudioDevice(bool record = true);

    // Seconds; used to tell when voices end.
    void SetClock(std::function<double()> clock) { clock_ = std::move(clock); }
    // While held, every started voice keeps playing until Stop or release.
    void SetHoldPlaying(bool hold);

    const std::vector<Played>& played() const { return played_; }
    // Voices the device still keeps track of (ended ones are forgotten at the next play).
    size_t trackedVoices() const { return voices_.size(); }
    void ClearPlayed() { played_.clear(); }
    int PlayCount(const std::string& clipName) const;

    VoiceId Play(const VoiceParams& params) override;
    bool IsPlaying(VoiceId voice) const override;
    void Stop(VoiceId voice) override;

  private:
    struct Voice {
        VoiceId id;
        double endsAt;  // negative: until stopped
    };
    const Voice* Find(VoiceId voice) const;
    std::function<double()> clock_;
    bool record_;
    bool hold_ = false;
    // A handful play at once: a flat list, with room kept, so a play allocates nothing.
    std::vector<Voice> voices_;
    std::vector<Played> played_;
};

}  // namespace pp
