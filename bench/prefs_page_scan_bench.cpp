// The cost of reading a damaged save's rows from its pages: a played save whose first page is
// gone (every page size is tried), and a file made so that every cell claims the same long
// overflow chain, which the scan must give up on soon rather than copy it for each cell.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/prefs/PrefsPageScan.h"
#include "platform/prefs/PrefsStore.h"

namespace {

namespace fs = std::filesystem;

std::string PlayedSaveWithoutFirstPage() {
    const fs::path dir =
        fs::temp_directory_path() / fmt::format("posepass-scan-bench-{}", getpid());
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        auto store = pp::PrefsStore::OpenFile(dir / "prefs.db");
        store->SetInt("KEY_CURRENT_LEVEL", 37);
        for (int i = 0; i < 400; ++i)
            store->SetString(fmt::format("SKIN_SEEN_{:03}", i), std::string(80, 'a'));
    }
    std::ifstream in(dir / "prefs.db", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove_all(dir);
    bytes.replace(0, 4096, std::string(4096, '\0'));
    return bytes;
}

void Put32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

// 1 MiB of 512-byte pages: the first half leaves whose cells each claim a 1 MB payload going
// on at page 1025, the second half a chain through every page after it. (A payload of this
// size keeps the least a 512-byte page keeps, 39 bytes, on the leaf.)
std::string EveryCellClaimsOneChain() {
    constexpr std::size_t kPage = 512;
    constexpr std::uint32_t kPages = 2048;
    std::string bytes(kPage * kPages, '\0');
    for (std::uint32_t page = 2; page <= kPages / 2; ++page) {
        std::string& b = bytes;
        const std::size_t base = (page - 1) * kPage;
        constexpr int kCells = 9;
        constexpr std::size_t kCellSize = 50;
        b[base] = 0x0D;
        b[base + 4] = kCells;
        for (int c = 0; c < kCells; ++c) {
            const std::size_t cell = kPage - kCellSize * (c + 1);
            b[base + 8 + 2 * c] = static_cast<char>(cell >> 8);
            b[base + 9 + 2 * c] = static_cast<char>(cell & 0xff);
            // The payload size as a varint, the rowid, then the part kept on the page.
            constexpr std::uint32_t kPayload = 1'000'233;
            b[base + cell] = static_cast<char>(0x80 | (kPayload >> 14));
            b[base + cell + 1] = static_cast<char>(0x80 | ((kPayload >> 7) & 0x7f));
            b[base + cell + 2] = static_cast<char>(kPayload & 0x7f);
            b[base + cell + 3] = static_cast<char>(c + 1);
            // A record header: a 64-byte text key, a 3-byte kind, an integer value.
            b[base + cell + 4] = 5;
            b[base + cell + 5] = static_cast<char>(0x81);
            b[base + cell + 6] = 0x0d;
            b[base + cell + 7] = 0x13;
            b[base + cell + 8] = 0x01;
            Put32(b, base + cell + 4 + 39, kPages / 2 + 1);
        }
    }
    for (std::uint32_t page = kPages / 2 + 1; page < kPages; ++page)
        Put32(bytes, (page - 1) * kPage, page + 1);
    return bytes;
}

void BM_ScanPlayedSaveWithoutFirstPage(benchmark::State& state) {
    const std::string bytes = PlayedSaveWithoutFirstPage();
    std::size_t rows = 0;
    for (auto _ : state) {
        const pp::PageScan scan = pp::ScanPrefsPages(bytes, "");
        rows = scan.rows.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["file_kb"] = static_cast<double>(bytes.size()) / 1024;
}
BENCHMARK(BM_ScanPlayedSaveWithoutFirstPage)->Unit(benchmark::kMillisecond);

void BM_ScanCellsClaimingOneChain(benchmark::State& state) {
    const std::string bytes = EveryCellClaimsOneChain();
    for (auto _ : state) {
        const pp::PageScan scan = pp::ScanPrefsPages(bytes, "");
        benchmark::DoNotOptimize(scan.lost);
    }
    state.counters["file_kb"] = static_cast<double>(bytes.size()) / 1024;
}
BENCHMARK(BM_ScanCellsClaimingOneChain)->Unit(benchmark::kMillisecond);

}  // namespace
