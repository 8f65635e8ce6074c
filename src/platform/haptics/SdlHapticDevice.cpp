/*
 * Plays pulses as timed rumbles on an SDL haptic device. OpenHapticOutput tries
 * SdlHapticDevice::Open and falls back to a logging device, so its caller always gets something to
 * install. An open device holds one start of SDL's haptic subsystem, which its destructor gives
 * back.
 */
#include "platform/haptics/SdlHapticDevice.h"

#include <SDL.h>

#include "platform/haptics/RecordingHapticDevice.h"
#include "platform/scene/Log.h"

namespace pp {

RumblePulse RumbleFor(HapticKind kind) {
    switch (kind) {
        case HapticKind::MediumImpact:
            return {0.55f, 35};
        case HapticKind::SoftImpact:
            return {0.3f, 20};
        case HapticKind::Success:
            return {0.6f, 90};
        case HapticKind::Failure:
            return {0.9f, 200};
    }
    // Reached only by a value outside the enum: zero strength for zero milliseconds.
    return {};
}

std::unique_ptr<SdlHapticDevice> SdlHapticDevice::Open(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        why = std::string("haptics unavailable: ") + SDL_GetError();
        return nullptr;
    }
    const int count = SDL_NumHaptics();
    for (int i = 0; i < count; ++i) {
        // A device has to be opened before it can be asked about rumble, so each one that fails
        // the test is closed again.
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (!haptic) continue;
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0)
            return std::unique_ptr<SdlHapticDevice>(new SdlHapticDevice(haptic));
        SDL_HapticClose(haptic);
    }
    // No object exists to give the subsystem back, so it is done here.
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    why = count == 0 ? "no haptic device" : "no haptic device can rumble";
    return nullptr;
}

SdlHapticDevice::~SdlHapticDevice() {
    // The device must be closed while its subsystem is still running.
    SDL_HapticClose(static_cast<SDL_Haptic*>(haptic_));
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlHapticDevice::Pulse(HapticKind kind) {
    const RumblePulse pulse = RumbleFor(kind);
    SDL_HapticRumblePlay(static_cast<SDL_Haptic*>(haptic_), pulse.strength, pulse.milliseconds);
}

std::unique_ptr<HapticDevice> OpenHapticOutput() {
    std::string why;
    if (auto device = SdlHapticDevice::Open(why)) return device;
    Log::Info("Haptic pulses are recorded, not felt: {}", why);
    // Recording is off so that the pulse lists do not grow while nobody reads them.
    return std::make_unique<RecordingHapticDevice>(/*log=*/true, /*record=*/false);
}

}  // namespace pp
