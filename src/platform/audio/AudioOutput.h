#pragma once
// Opening the sound output the game plays through.

#include <memory>
#include <string>

#include "platform/audio/AudioDevice.h"

namespace pp {

struct AudioOutputOptions {
    std::string deviceName;  // empty: the system's default output
};

// The sound card through OpenAL. When there is none the game runs silent: a NullAudioDevice
// comes back and one warning says why. Never fails.
std::unique_ptr<AudioDevice> OpenAudioOutput(const AudioOutputOptions& options = {});

// For headless runs and tests: OpenAL's own null output (no sound card needed), unless the
// environment already chose OpenAL's drivers. Takes effect only before OpenAL's first use.
void PreferSilentOpenAlDriver();

}  // namespace pp
