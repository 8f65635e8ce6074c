#pragma once
// Rates the device once per program start into a quality tier and applies it: the renderer's
// preset (the tier is its index), the frame rate the window aims at and the physics step.

#include <array>
#include <string>

#include "platform/device/DeviceInfo.h"
#include "platform/scene/Event.h"

namespace pp {

enum class DeviceQuality { LOW = 0, MEDIUM = 1, HIGH = 2 };

const char* DeviceQualityName(DeviceQuality quality);

// One rating: the figures read, their score (0 to 9) and the tier.
struct QualityRating {
    DeviceFigures figures;
    int score = 0;
    DeviceQuality tier = DeviceQuality::LOW;
    // The six lines the rating reports ("Ram Memory: 6144", ..., "Result: 1 MEDIUM").
    std::array<std::string, 6> lines;
};

class QualityManager {
  public:
    static constexpr int c_RamLowLimit = 3000;
    static constexpr int c_RamHighLimit = 4000;
    static constexpr int c_CpuLowLimit = 2112;
    static constexpr int c_CpuHighLimit = 2600;
    static constexpr int c_CpuCountLowLimit = 6;
    static constexpr int c_CpuCountHighimit = 8;
    static constexpr int c_GpuLowSizeLimit = 1024;
    static constexpr int c_GpuHighSizeLimit = 2048;

    static constexpr int kHighFrameRate = 60;
    static constexpr float kHighFixedStep = 0.02f;
    static constexpr int kLowFrameRate = 30;
    static constexpr float kLowFixedStep = 0.0325f;

    // Raised after each rating with its six lines, when it has subscribers.
    static inline Event<const std::array<std::string, 6>&> OnUpdateAutoQuality;

    // Reads the device (Device::Info()) and rates it.
    static DeviceQuality GetQualityLevel();
    // The rating of these figures, with no event.
    static QualityRating Rate(const DeviceFigures& figures);
    // Rates the device and applies the tier (the preloader does this once per start).
    static DeviceQuality AutoUpdateQuality();
    // Applies a tier as if the device had been rated so.
    static void Apply(DeviceQuality tier);

    // The last rating made this run, or null before the first (the debug overlay shows it).
    static const QualityRating* LastRating();
    static void Reset();  // no rating, no subscribers, the default settings (tests)
};

}  // namespace pp
