/*
 * Keeps the one haptic device that the whole program shares. Install replaces it and Device hands
 * it out, putting a silent one in place on first use if there is none.
 */
#include "platform/haptics/HapticDevice.h"

#include "platform/haptics/RecordingHapticDevice.h"

namespace pp {

std::string_view ToString(HapticKind kind) {
    switch (kind) {
        case HapticKind::MediumImpact:
            return "MediumImpact";
        case HapticKind::SoftImpact:
            return "SoftImpact";
        case HapticKind::Success:
            return "Success";
        case HapticKind::Failure:
            return "Failure";
    }
    return "Unknown";
}

namespace {
std::unique_ptr<HapticDevice>& Slot() {
    static std::unique_ptr<HapticDevice> device;
    return device;
}
}  // namespace

// The slot owns the device and the returned pointer does not. Installing again destroys the
// previous device, so pointers and references to it must not be kept.
HapticDevice* Haptics::Install(std::unique_ptr<HapticDevice> device) {
    Slot() = device ? std::move(device) : std::make_unique<RecordingHapticDevice>(false, false);
    return Slot().get();
}

HapticDevice& Haptics::Device() {
    // The same silent device as installing none, which keeps no pulse.
    if (!Slot()) Install(nullptr);
    return *Slot();
}

}  // namespace pp
