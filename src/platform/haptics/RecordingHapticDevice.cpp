#include "platform/haptics/RecordingHapticDevice.h"

#include "platform/scene/Log.h"

namespace pp {

void RecordingHapticDevice::Pulse(HapticKind kind) {
    if (record_) pulses_.push_back(kind);
    if (log_) Log::Info("Haptic pulse {}", ToString(kind));
}

}  // namespace pp
