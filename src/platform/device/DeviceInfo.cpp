/*
 * Collects the memory, processor and graphics figures of a Linux machine, falling back from one
 * system source to the next when a figure comes out as zero. The parsers take text instead of
 * paths, which lets them run on any sample. Process-wide state sits in two function-local statics:
 * the installed source, and the reported graphics memory with its lock. A report has to arrive
 * before Read is called to appear in that result.
 */
#include "platform/device/DeviceInfo.h"

#include <sys/sysinfo.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <mutex>
#include <sstream>
#include <utility>

namespace pp {
namespace {

std::string ReadSmallFile(const char* path) {
    std::ifstream in(path);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Skips blanks and colons, then parses the leading number and ignores what follows it: "MemTotal:
// 2048 kB" read from index 9 gives 2048. Text without a number there gives 0, which callers treat
// as unknown.
double NumberAfter(std::string_view line, size_t from) {
    while (from < line.size() && (line[from] == ' ' || line[from] == '\t' || line[from] == ':'))
        ++from;
    double value = 0;
    const char* begin = line.data() + from;
    const auto [end, error] = std::from_chars(begin, line.data() + line.size(), value);
    return error == std::errc() && end != begin ? value : 0;
}

// Passes on each line without its newline, including a last line that has none. Empty text makes
// no calls.
template <class F>
void EachLine(std::string_view text, F f) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        f(text.substr(start, end - start));
        start = end + 1;
    }
}

struct Reported {
    // Guards the figure and its source together, so that a reader cannot pair one report's number
    // with another's name.
    std::mutex lock;
    int graphicsMemoryMb = 0;
    std::string source;
};
Reported& Graphics() {
    static Reported reported;
    return reported;
}

std::unique_ptr<DeviceInfo>& Installed() {
    static std::unique_ptr<DeviceInfo> info;
    return info;
}

}  // namespace

// The file counts in kB, and the division is truncated: 16303428 kB gives 15921 MB.
int MemTotalMbFromMeminfo(std::string_view meminfo) {
    int mb = 0;
    EachLine(meminfo, [&](std::string_view line) {
        if (line.starts_with("MemTotal:"))
            mb = static_cast<int>(NumberAfter(line, sizeof("MemTotal:") - 1) / 1024.0);
    });
    return mb;
}

// Cores can run at different speeds, so the largest line wins; "cpu MHz : 2899.998" rounds to
// 2900.
int HighestMhzFromCpuinfo(std::string_view cpuinfo) {
    double mhz = 0;
    EachLine(cpuinfo, [&](std::string_view line) {
        if (!line.starts_with("cpu MHz")) return;
        const size_t colon = line.find(':');
        if (colon != std::string_view::npos) mhz = std::max(mhz, NumberAfter(line, colon));
    });
    return static_cast<int>(std::lround(mhz));
}

// 3600000 kHz gives 3600. A file that could not be opened arrives as empty text and gives 0, which
// sends Read on to /proc/cpuinfo.
int MhzFromKhzFile(std::string_view text) {
    return static_cast<int>(std::lround(NumberAfter(text, 0) / 1000.0));
}

int EstimatedGraphicsMemoryMb(int systemMemoryMb) {
    return std::max(0, systemMemoryMb / 4);
}

DeviceFigures LinuxDeviceInfo::Read() const {
    DeviceFigures f;
    struct sysinfo info {};
    // totalram is counted in blocks of mem_unit bytes; widening it before the multiplication keeps
    // the product from wrapping where long is 32 bits.
    if (sysinfo(&info) == 0)
        f.systemMemoryMb = static_cast<int>(static_cast<unsigned long long>(info.totalram) *
                                            info.mem_unit / (1024ull * 1024ull));
    if (f.systemMemoryMb <= 0)
        f.systemMemoryMb = MemTotalMbFromMeminfo(ReadSmallFile("/proc/meminfo"));

    f.processorFrequencyMhz =
        MhzFromKhzFile(ReadSmallFile("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"));
    if (f.processorFrequencyMhz <= 0)
        f.processorFrequencyMhz = HighestMhzFromCpuinfo(ReadSmallFile("/proc/cpuinfo"));
    // sysconf returns -1 when it cannot tell, so the count is held to at least 1.
    f.processorCount = static_cast<int>(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN)));
    // The game draws its frames on the main thread.
    f.multithreadedRendering = false;

    Reported& graphics = Graphics();
    std::lock_guard<std::mutex> hold(graphics.lock);
    if (graphics.graphicsMemoryMb > 0) {
        f.graphicsMemoryMb = graphics.graphicsMemoryMb;
        f.graphicsMemorySource = graphics.source;
    } else {
        // Needs the system memory filled in above: 8000 MB gives an estimate of 2000.
        f.graphicsMemoryMb = EstimatedGraphicsMemoryMb(f.systemMemoryMb);
        f.graphicsMemorySource = "estimate";
    }
    return f;
}

namespace Device {

const DeviceInfo& Info() {
    static const LinuxDeviceInfo machine;
    const std::unique_ptr<DeviceInfo>& installed = Installed();
    return installed ? *installed : static_cast<const DeviceInfo&>(machine);
}

// Destroys the source installed before, so a reference Info gave to that one must no longer be
// used.
void Install(std::unique_ptr<DeviceInfo> info) {
    Installed() = std::move(info);
}

void ReportGraphicsMemory(int megabytes, std::string source) {
    Reported& graphics = Graphics();
    std::lock_guard<std::mutex> hold(graphics.lock);
    // A negative figure is stored as 0, which Read takes as nothing reported.
    graphics.graphicsMemoryMb = std::max(0, megabytes);
    graphics.source = std::move(source);
}

void ForgetGraphicsMemory() {
    ReportGraphicsMemory(0, {});
}

}  // namespace Device
}  // namespace pp
