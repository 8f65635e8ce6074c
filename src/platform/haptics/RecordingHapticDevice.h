#pragma once
// Haptics for machines without a motor: every pulse is recorded with its time, and written to
// the log at information level when logging is on.

#include <functional>
#include <vector>

#include "platform/haptics/HapticDevice.h"

namespace pp {

class RecordingHapticDevice final : public HapticDevice {
  public:
    struct Recorded {
        HapticKind kind;
        double at;  // seconds on the clock
    };

    explicit RecordingHapticDevice(bool log = false, bool record = true);

    // Seconds; by default the current engine's real time.
    void SetClock(std::function<double()> clock) { clock_ = std::move(clock); }

    void Pulse(HapticKind kind) override;

    const std::vector<HapticKind>& pulses() const { return pulses_; }
    const std::vector<Recorded>& recorded() const { return recorded_; }
    void Clear() {
        pulses_.clear();
        recorded_.clear();
    }

  private:
    std::function<double()> clock_;
    bool log_;
    bool record_;
    std::vector<HapticKind> pulses_;
    std::vector<Recorded> recorded_;
};

}  // namespace pp
