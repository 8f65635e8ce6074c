/*
 * Scores five device figures, turns the sum into a tier and puts that tier into the quality
 * settings. GetQualityLevel rates, remembers and reports but changes no setting; Apply changes the
 * settings without rating; AutoUpdateQuality does one after the other. The last rating sits in a
 * single static that the overlay's reader, the event and LastRating share.
 */
#include "persistence/QualityManager.h"

#include <cmath>
#include <optional>

#include "platform/device/QualitySettings.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "platform/scene/Time.h"
#include "util/DebugCanvas.h"

namespace pp {
namespace {

std::optional<QualityRating>& Last() {
    static std::optional<QualityRating> rating;
    return rating;
}

// 2 from the high limit on, 1 strictly between the limits, else 0.
int Score(int value, int lowLimit, int highLimit) {
    if (value >= highLimit) return 2;
    return value > lowLimit ? 1 : 0;
}

}  // namespace

const char* DeviceQualityName(DeviceQuality quality) {
    switch (quality) {
        case DeviceQuality::LOW:
            return "LOW";
        case DeviceQuality::MEDIUM:
            return "MEDIUM";
        case DeviceQuality::HIGH:
            return "HIGH";
    }
    return "LOW";
}

QualityRating QualityManager::Rate(const DeviceFigures& f) {
    QualityRating r;
    r.figures = f;
    // Four figures give up to 2 points and multithreading 1, so the sum is at most 9. For example
    // 6144 MB, multithreaded, 2400 MHz, 8 processors and 1024 MB of graphics memory give 2 + 1 + 1
    // + 2 + 0 = 6, which is tier 1, MEDIUM.
    r.score = Score(f.systemMemoryMb, c_RamLowLimit, c_RamHighLimit) +
              (f.multithreadedRendering ? 1 : 0) +
              Score(f.processorFrequencyMhz, c_CpuLowLimit, c_CpuHighLimit) +
              Score(f.processorCount, c_CpuCountLowLimit, c_CpuCountHighimit) +
              Score(f.graphicsMemoryMb, c_GpuLowSizeLimit, c_GpuHighSizeLimit);
    // Halves go to the even neighbour: 3/6 is LOW, 9/6 is HIGH.
    const int tier = static_cast<int>(std::nearbyint(static_cast<double>(r.score) / 6.0));
    // The cast stays inside the enum because 9/6 rounds to 2. If added figures could lift the
    // score above 15, it would give 3, which has no name.
    r.tier = static_cast<DeviceQuality>(tier);
    // The order is fixed, since the overlay's reader picks these lines by index.
    r.lines = {
        "Ram Memory: " + std::to_string(f.systemMemoryMb),
        "CpuFreq: " + std::to_string(f.processorFrequencyMhz),
        std::string("Multithread: ") + (f.multithreadedRendering ? "True" : "False"),
        "Core: " + std::to_string(f.processorCount),
        "GpuSize: " + std::to_string(f.graphicsMemoryMb),
        "Result: " + std::to_string(tier) + " " + DeviceQualityName(r.tier),
    };
    return r;
}

DeviceQuality QualityManager::GetQualityLevel() {
    QualityRating rating = Rate(Device::Info().Read());
    Log::Info("Device rated {} (score {}: {} MB, {} MHz, {} processors, {} MB graphics from {})",
              DeviceQualityName(rating.tier), rating.score, rating.figures.systemMemoryMb,
              rating.figures.processorFrequencyMhz, rating.figures.processorCount,
              rating.figures.graphicsMemoryMb, rating.figures.graphicsMemorySource);
    // Stored before the event below, so a subscriber that asks LastRating sees this rating and not
    // the previous one.
    Last() = std::move(rating);
    // The development overlay shows the last rating's lines.
    SetQualityInfoReader([]() -> std::optional<QualityInfo> {
        // Looked up at each call rather than captured, so the overlay follows later ratings and
        // gets nothing after a Reset.
        const QualityRating* last = QualityManager::LastRating();
        if (!last) return std::nullopt;
        const auto& l = last->lines;
        return QualityInfo{l[0], l[1], l[2], l[3], l[4], l[5]};
    });
    if (OnUpdateAutoQuality.Count() > 0) OnUpdateAutoQuality.Raise(Last()->lines);
    return Last()->tier;
}

void QualityManager::Apply(DeviceQuality tier) {
    QualitySettings::SetQualityLevel(static_cast<int>(tier));
    // Only HIGH gets the faster rate and step; MEDIUM shares LOW's and differs from it in the
    // preset alone.
    const bool high = static_cast<int>(tier) > 1;
    QualitySettings::SetTargetFrameRate(high ? kHighFrameRate : kLowFrameRate);
    QualitySettings::SetFixedStep(high ? kHighFixedStep : kLowFixedStep);
    if (Engine::HasCurrent()) Time::SetFixedDeltaTime(QualitySettings::FixedStep());
}

DeviceQuality QualityManager::AutoUpdateQuality() {
    const DeviceQuality tier = GetQualityLevel();
    Apply(tier);
    return tier;
}

const QualityRating* QualityManager::LastRating() {
    // The pointer leads into the shared static: the next rating overwrites what it shows, and
    // Reset ends it.
    return Last() ? &*Last() : nullptr;
}

void QualityManager::Reset() {
    Last().reset();
    OnUpdateAutoQuality.Clear();
    QualitySettings::Reset();
}

}  // namespace pp
