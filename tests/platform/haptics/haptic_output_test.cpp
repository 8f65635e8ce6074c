/*
 * Haptic pulses are followed from the caller to where they end up on a machine without a motor.
 * One test opens the output as the program does and reads the log; its outcome depends on the
 * hardware, so it skips where a real device answers. The other drives a recorder directly with a
 * clock of its own, which makes the recorded times exact.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/haptics/RecordingHapticDevice.h"
#include "platform/haptics/SdlHapticDevice.h"
#include "platform/scene/Log.h"

namespace pp {
namespace {

// Without a rumble motor the pulses are still taken: recorded and logged, never an error.
TEST(HapticOutput, WithoutAMotorPulsesAreRecordedAndLogged) {
    // Capture starts before the output is opened, because the message about recording is logged
    // during the opening.
    ScopedLogCapture log;
    std::unique_ptr<HapticDevice> output = OpenHapticOutput();
    ASSERT_NE(output, nullptr);
    if (!dynamic_cast<RecordingHapticDevice*>(output.get()))
        GTEST_SKIP() << "this machine has a rumble device";
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Haptic pulses are recorded, not felt"));
    output->Pulse(HapticKind::Success);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Haptic pulse Success"));
    for (const LogEntry& e : log.entries())
        EXPECT_EQ(e.level, LogLevel::Info) << e.message;
}

TEST(HapticOutput, RecordedPulsesKeepTheirKindAndTime) {
    RecordingHapticDevice device;
    double now = 1.5;
    // The clock reads `now` by reference at each pulse, so changing the variable moves the time.
    device.SetClock([&] { return now; });
    device.Pulse(HapticKind::MediumImpact);
    now = 2.25;
    device.Pulse(HapticKind::Failure);
    ASSERT_EQ(device.recorded().size(), 2u);
    EXPECT_EQ(device.recorded()[0].kind, HapticKind::MediumImpact);
    EXPECT_DOUBLE_EQ(device.recorded()[0].at, 1.5);
    EXPECT_EQ(device.recorded()[1].kind, HapticKind::Failure);
    EXPECT_DOUBLE_EQ(device.recorded()[1].at, 2.25);
    const std::vector<HapticKind> kinds = {HapticKind::MediumImpact, HapticKind::Failure};
    EXPECT_EQ(device.pulses(), kinds);
}

}  // namespace
}  // namespace pp
