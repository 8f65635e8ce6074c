/*
 * Notes pulses instead of playing them, stamped by a replaceable clock; recording and logging are
 * switched separately.
 */
#include "platform/haptics/RecordingHapticDevice.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"

namespace pp {

RecordingHapticDevice::RecordingHapticDevice(bool log, bool record)
    : clock_([] {
          // The engine is looked up at each pulse, so the device may be built before any engine
          // exists.
          return Engine::HasCurrent() ? Engine::Current().time().realtimeSinceStartup : 0.0;
      }),
      log_(log),
      record_(record) {}

void RecordingHapticDevice::Pulse(HapticKind kind) {
    const double at = clock_();
    if (record_) {
        pulses_.push_back(kind);
        recorded_.push_back({kind, at});
    }
    if (log_) Log::Info("Haptic pulse {} at {:.3f} s", ToString(kind), at);
}

}  // namespace pp
