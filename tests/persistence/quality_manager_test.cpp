// The device rating: figures to a score and a tier, the six lines it reports, and what a tier
// sets (the renderer's preset, the frame rate, the physics step).
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <string>
#include <vector>

#include "persistence/QualityManager.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/QualitySettings.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Time.h"
#include "platform/ui/Text.h"
#include "util/DebugCanvas.h"

namespace pp {
namespace {

// Ratings, the installed device and the reported graphics memory are reached through class names
// and so outlive a test. TearDown puts them back, because several tests begin by expecting that
// nothing has been rated or reported yet.
class QualityTest : public ::testing::Test {
  protected:
    void TearDown() override {
        QualityManager::Reset();
        Device::Install(nullptr);
        Device::ForgetGraphicsMemory();
    }
};

// The four int arguments go in the order memory, MHz, processors, graphics, with the bool second;
// swapping two of them would still compile. Fields not set here keep the defaults of
// DeviceFigures.
DeviceFigures F(int memoryMb, bool multithreaded, int mhz, int processors, int graphicsMb) {
    DeviceFigures f;
    f.systemMemoryMb = memoryMb;
    f.multithreadedRendering = multithreaded;
    f.processorFrequencyMhz = mhz;
    f.processorCount = processors;
    f.graphicsMemoryMb = graphicsMb;
    return f;
}

struct DeviceCase {
    const char* name;
    DeviceFigures figures;
    int score;
    DeviceQuality tier;
};

// Memory, clock, cores and graphics memory each add 0, 1 or 2, and multithreaded rendering adds 1,
// so 9 is full marks. The mid phone gets 1 for memory, 0 for 2000 MHz, 2 for eight cores and 1 for
// graphics, which makes 4. Only 9 rates HIGH in this table; 4 and 8 are MEDIUM, and 3 or less is
// LOW.
TEST_F(QualityTest, EachDeviceScoresItsFiguresAndRoundsToItsTier) {
    // memory MB, multithreaded rendering, MHz, processors, graphics MB
    const std::vector<DeviceCase> cases = {
        {"full marks", F(6144, true, 2800, 8, 4096), 9, DeviceQuality::HIGH},
        {"mid phone", F(3584, false, 2000, 8, 1536), 4, DeviceQuality::MEDIUM},
        {"one short of high", F(6144, false, 2800, 8, 4096), 8, DeviceQuality::MEDIUM},
        {"three is low", F(4000, true, 2112, 6, 1024), 3, DeviceQuality::LOW},
        {"nothing", F(1024, false, 1000, 2, 256), 0, DeviceQuality::LOW},
        // Each figure just above its low limit scores 1, and at its high limit 2.
        {"just above the low limits", F(3001, false, 2113, 7, 1025), 4, DeviceQuality::MEDIUM},
        {"at the high limits", F(4000, false, 2600, 8, 2048), 8, DeviceQuality::MEDIUM},
        {"just below the high limits", F(3999, false, 2599, 7, 2047), 4, DeviceQuality::MEDIUM},
        {"seven cores score one", F(0, false, 0, 7, 0), 1, DeviceQuality::LOW},
        {"six cores score nothing", F(0, false, 0, 6, 0), 0, DeviceQuality::LOW},
    };
    for (const DeviceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The same figures take two routes: Rate gets them directly, while GetQualityLevel reads
        // them from the installed device. Both must agree, and the second must leave its result in
        // LastRating.
        Device::Install(std::make_unique<FixedDeviceInfo>(c.figures));
        const QualityRating rating = QualityManager::Rate(c.figures);
        EXPECT_EQ(rating.score, c.score);
        EXPECT_EQ(rating.tier, c.tier);
        EXPECT_EQ(QualityManager::GetQualityLevel(), c.tier);
        ASSERT_NE(QualityManager::LastRating(), nullptr);
        EXPECT_EQ(QualityManager::LastRating()->score, c.score);
    }
}

TEST_F(QualityTest, TheRatingReportsItsSixLinesToSubscribersOnly) {
    std::vector<std::array<std::string, 6>> raised;
    EXPECT_EQ(QualityManager::LastRating(), nullptr);
    Device::Install(std::make_unique<FixedDeviceInfo>(F(3584, false, 2000, 8, 1536)));
    QualityManager::GetQualityLevel();  // no subscriber: nothing raised, the rating kept
    ASSERT_NE(QualityManager::LastRating(), nullptr);

    // The callback holds a reference to the local vector, so it has to be removed through its
    // token before the test returns.
    const EventToken token = QualityManager::OnUpdateAutoQuality.Add(
        [&](const auto& lines) { raised.push_back(lines); });
    QualityManager::GetQualityLevel();
    ASSERT_EQ(raised.size(), 1u);
    // The number after "Result" is the tier's value, not the score: this device scores 4 but
    // reports 1, and the full-marks device below scores 9 but reports 2.
    EXPECT_EQ(raised[0],
              (std::array<std::string, 6>{"Ram Memory: 3584", "CpuFreq: 2000", "Multithread: False",
                                          "Core: 8", "GpuSize: 1536", "Result: 1 MEDIUM"}));
    EXPECT_EQ(QualityManager::LastRating()->lines, raised[0]);

    // Swapping the device and asking again must raise a second report, which shows that
    // GetQualityLevel rates afresh instead of handing back the kept rating.
    Device::Install(std::make_unique<FixedDeviceInfo>(F(6144, true, 2800, 8, 4096)));
    QualityManager::GetQualityLevel();
    ASSERT_EQ(raised.size(), 2u);
    EXPECT_EQ(raised[1][2], "Multithread: True");
    EXPECT_EQ(raised[1][5], "Result: 2 HIGH");
    QualityManager::OnUpdateAutoQuality.Remove(token);
}

TEST_F(QualityTest, TheDevelopmentOverlayShowsTheLastRating) {
    Engine engine;
    DebugCanvas* overlay = CreateDebugCanvas(engine);
    overlay->refresh = 0;  // a sample, and a read of the rating, every frame
    Device::Install(std::make_unique<FixedDeviceInfo>(F(3584, false, 2000, 8, 1536)));
    QualityManager::GetQualityLevel();
    engine.Frame(1.0f / 60.0f);
    ASSERT_NE(overlay->qualityText.get(), nullptr);
    // The overlay joins the six lines with single spaces into one text.
    EXPECT_EQ(overlay->qualityText->text(),
              "Ram Memory: 3584 CpuFreq: 2000 Multithread: False "
              "Core: 8 GpuSize: 1536 Result: 1 MEDIUM");
    // Dropping the rating must change the text on the next frame, so the overlay has to look the
    // rating up again and cope with there being none.
    QualityManager::Reset();
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(overlay->qualityText->text(), "quality: not rated yet");
}

struct TierCase {
    DeviceFigures figures;
    DeviceQuality tier;
    int frameRate;
    float step;
    bool smoothEdges;
};

TEST_F(QualityTest, ApplyingATierSetsThePresetFrameRateAndPhysicsStep) {
    // These checks must come before the loop, which overwrites the settings. The unrated state is
    // not the HIGH tier: level 2 and 60 frames per second match it, but the step is 1/60 s, about
    // 0.0167, where HIGH sets 0.02.
    EXPECT_EQ(QualitySettings::FixedStep(), 1.0f / 60.0f);  // unrated: the game's own step
    EXPECT_EQ(QualitySettings::TargetFrameRate(), 60);
    EXPECT_EQ(QualitySettings::QualityLevel(), 2);
    Engine engine;
    // The tiers are applied one after another with no reset between them, so each has to overwrite
    // what the one before it set. At 30 frames per second a frame lasts 0.0333 s, and the 0.0325 s
    // step fits just inside it.
    for (const TierCase& c : {
             TierCase{F(6144, true, 2800, 8, 4096), DeviceQuality::HIGH, 60, 0.02f, true},
             TierCase{F(3584, false, 2000, 8, 1536), DeviceQuality::MEDIUM, 30, 0.0325f, true},
             TierCase{F(1024, false, 1000, 2, 256), DeviceQuality::LOW, 30, 0.0325f, false},
         }) {
        SCOPED_TRACE(DeviceQualityName(c.tier));
        Device::Install(std::make_unique<FixedDeviceInfo>(c.figures));
        // AutoUpdateQuality rates the installed device and applies the tier in one call; the
        // checks below read back what it changed.
        EXPECT_EQ(QualityManager::AutoUpdateQuality(), c.tier);
        EXPECT_EQ(QualitySettings::QualityLevel(), static_cast<int>(c.tier));
        EXPECT_EQ(QualitySettings::TargetFrameRate(), c.frameRate);
        EXPECT_EQ(QualitySettings::FixedStep(), c.step);
        // The step has to reach the engine's clock as well as the settings, since the two are read
        // separately.
        EXPECT_EQ(Time::fixedDeltaTime(), c.step);
        EXPECT_EQ(QualitySettings::Preset().smoothEdges, c.smoothEdges);
    }
}

TEST_F(QualityTest, TheLinuxFiguresComeFromTheSystemFiles) {
    // Kilobytes are divided by 1024 and the fraction is dropped: 16303972 / 1024 is 15921.8,
    // giving 15921. Text without the MemTotal line gives 0.
    EXPECT_EQ(MemTotalMbFromMeminfo("MemTotal:       16303972 kB\nMemFree:  1 kB\n"), 15921);
    EXPECT_EQ(MemTotalMbFromMeminfo("MemFree: 12 kB\n"), 0);
    // The highest of the processors' clocks counts, rounded to the nearest MHz, so 2899.998
    // becomes 2900 and the slower first core is ignored.
    EXPECT_EQ(HighestMhzFromCpuinfo("processor\t: 0\ncpu MHz\t\t: 1796.550\n"
                                    "processor\t: 1\ncpu MHz\t\t: 2899.998\nflags : x\n"),
              2900);
    EXPECT_EQ(HighestMhzFromCpuinfo("processor : 0\n"), 0);
    EXPECT_EQ(MhzFromKhzFile("3400000\n"), 3400);
    EXPECT_EQ(MhzFromKhzFile("garbage"), 0);
    EXPECT_EQ(EstimatedGraphicsMemoryMb(8192), 2048);

    const DeviceFigures machine = LinuxDeviceInfo().Read();
    EXPECT_EQ(machine.processorCount, static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN)));
    const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
    // The figure is in whole megabytes, so it may differ from the exact quotient by a fraction;
    // the tolerance of 1 allows for that. The product is formed as a double to keep it from
    // overflowing a narrow long.
    EXPECT_NEAR(machine.systemMemoryMb, static_cast<double>(pages) * pageSize / (1 << 20), 1.0);
    EXPECT_FALSE(machine.multithreadedRendering);
    // No renderer has told: an estimate from the memory; once one has, its figure.
    EXPECT_EQ(machine.graphicsMemorySource, "estimate");
    EXPECT_EQ(machine.graphicsMemoryMb, EstimatedGraphicsMemoryMb(machine.systemMemoryMb));
    // A reported figure stays in force for later reads, so TearDown has to forget it or the
    // estimate checks would depend on test order.
    Device::ReportGraphicsMemory(3072, "GLX_MESA_query_renderer");
    const DeviceFigures told = LinuxDeviceInfo().Read();
    EXPECT_EQ(told.graphicsMemoryMb, 3072);
    EXPECT_EQ(told.graphicsMemorySource, "GLX_MESA_query_renderer");
    // Repeated calls must return the same object rather than build a new one each time.
    EXPECT_EQ(&Device::Info(), &Device::Info());
}

}  // namespace
}  // namespace pp
