/*
 * Chooses between OpenAL and a NullAudioDevice that keeps no record of plays, so the caller gets a
 * device either way.
 */
#include "platform/audio/AudioOutput.h"

#include <cstdlib>

#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/OpenAlAudioDevice.h"
#include "platform/scene/Log.h"

namespace pp {

std::unique_ptr<AudioDevice> OpenAudioOutput(const AudioOutputOptions& options) {
    // Open fills this when it fails, and only that path reads it.
    std::string error;
    if (auto device = OpenAlAudioDevice::Open(options.deviceName, error)) {
        Log::Info("Sound plays through \"{}\"", device->name());
        return device;
    }
    Log::Warning("No sound: {}; the game runs silent", error);
    return std::make_unique<NullAudioDevice>(false);
}

void PreferSilentOpenAlDriver() {
    setenv("ALSOFT_DRIVERS", "null", /*overwrite=*/0);
}

}  // namespace pp
