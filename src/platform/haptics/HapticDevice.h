#pragma once
// The platform's haptic facility: four kinds of pulse, never a plain vibration in their place.
// Installed class-wide; until one is installed a silent device that keeps nothing is used.

#include <memory>
#include <string_view>
#include <utility>

namespace pp {

enum class HapticKind { MediumImpact, SoftImpact, Success, Failure };

std::string_view ToString(HapticKind kind);

class HapticDevice {
  public:
    virtual ~HapticDevice() = default;
    virtual void Pulse(HapticKind kind) = 0;
};

class Haptics {
  public:
    static HapticDevice* Install(std::unique_ptr<HapticDevice> device);
    template <class T, class... A>
    static T* Install(A&&... args) {
        auto device = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = device.get();
        Install(std::unique_ptr<HapticDevice>(std::move(device)));
        return raw;
    }
    static HapticDevice& Device();
};

}  // namespace pp
