#pragma once
// Rumble through SDL's haptic facility, the first device that can rumble. Each kind of pulse is
// its own strength and length, so a success does not feel like a bump.

#include <memory>
#include <string>

#include "platform/haptics/HapticDevice.h"

namespace pp {

struct RumblePulse {
    float strength = 0;  // 0..1
    unsigned milliseconds = 0;
};
RumblePulse RumbleFor(HapticKind kind);

class SdlHapticDevice final : public HapticDevice {
  public:
    // Null, with `why` set, when there is no device that can rumble.
    static std::unique_ptr<SdlHapticDevice> Open(std::string& why);
    ~SdlHapticDevice() override;
    SdlHapticDevice(const SdlHapticDevice&) = delete;
    SdlHapticDevice& operator=(const SdlHapticDevice&) = delete;

    void Pulse(HapticKind kind) override;

  private:
    explicit SdlHapticDevice(void* haptic) : haptic_(haptic) {}
    void* haptic_;  // SDL_Haptic
};

// SDL rumble where a device exists; otherwise a RecordingHapticDevice that logs each pulse.
std::unique_ptr<HapticDevice> OpenHapticOutput();

}  // namespace pp
