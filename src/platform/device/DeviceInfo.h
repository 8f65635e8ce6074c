#pragma once
// The figures a device is rated by (memory, processor, graphics), read from the machine or fed
// by a test. The graphics memory is only known once a renderer has asked its driver; until one
// reports it (or where the driver does not tell), it is estimated from the system memory.

#include <memory>
#include <string>
#include <string_view>

namespace pp {

struct DeviceFigures {
    int systemMemoryMb = 0;
    bool multithreadedRendering = false;  // frames drawn on a thread of their own
    int processorFrequencyMhz = 0;
    int processorCount = 0;
    int graphicsMemoryMb = 0;
    // Where the graphics memory figure came from ("GL_NVX_gpu_memory_info", "estimate", ...).
    std::string graphicsMemorySource;
};

class DeviceInfo {
  public:
    virtual ~DeviceInfo() = default;
    virtual DeviceFigures Read() const = 0;
};

// The machine's own figures on Linux: memory from sysinfo (else /proc/meminfo), the highest
// processor frequency from /sys (else /proc/cpuinfo), the processors online, and the graphics
// memory the renderer reported or an estimate.
class LinuxDeviceInfo final : public DeviceInfo {
  public:
    DeviceFigures Read() const override;
};

// A table's figures, as they are.
class FixedDeviceInfo final : public DeviceInfo {
  public:
    explicit FixedDeviceInfo(DeviceFigures figures) : figures_(std::move(figures)) {}
    DeviceFigures Read() const override { return figures_; }

  private:
    DeviceFigures figures_;
};

namespace Device {
// The source the rating reads (the machine's unless a test installed another).
const DeviceInfo& Info();
void Install(std::unique_ptr<DeviceInfo> info);  // null: the machine's again
// What the renderer learnt from its driver, in megabytes (0 or less: it could not tell).
void ReportGraphicsMemory(int megabytes, std::string source);
void ForgetGraphicsMemory();
}  // namespace Device

// The readers' parsing, on the files' text (0 where the text does not hold the figure).
int MemTotalMbFromMeminfo(std::string_view meminfo);
int HighestMhzFromCpuinfo(std::string_view cpuinfo);
int MhzFromKhzFile(std::string_view text);
// Where no driver tells: a shared-memory GPU, or a software renderer, draws on a quarter of it.
int EstimatedGraphicsMemoryMb(int systemMemoryMb);

}  // namespace pp
