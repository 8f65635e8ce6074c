#pragma once
// Haptics for machines without a motor: every pulse is recorded, and written to the log at
// information level when logging is on.

#include <vector>

#include "platform/haptics/HapticDevice.h"

namespace pp {

class RecordingHapticDevice final : public HapticDevice {
  public:
    explicit RecordingHapticDevice(bool log = false, bool record = true)
        : log_(log), record_(record) {}

    void Pulse(HapticKind kind) override;

    const std::vector<HapticKind>& pulses() const { return pulses_; }
    void Clear() { pulses_.clear(); }

  private:
    bool log_;
    bool record_;
    std::vector<HapticKind> pulses_;
};

}  // namespace pp
