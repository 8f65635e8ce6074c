/*
 * Turns float samples into a 16-bit mono WAV image and parses WAV files back into floats. Writing
 * builds the whole file in memory, header first, and then puts it on disk in one go; reading loads
 * the whole file and walks its chunks until it reaches the sample data. Both directions use the
 * little-endian helpers, so the byte order does not depend on the host. No state is kept between
 * calls.
 */
#include "platform/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace pp {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

void Put16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}
void Put32(std::string& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<uint16_t>(v >> 16));
}
uint16_t Get16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t Get32(const unsigned char* p) {
    return Get16(p) | (static_cast<uint32_t>(Get16(p + 2)) << 16);
}

}  // namespace

bool WriteWav(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate,
              std::string& error) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own 8-byte tag and length, so the 44-byte header counts as 36:
    // 100 samples make 200 data bytes and a size of 236.
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, kFormatPcm);
    Put16(out, 1);  // mono
    Put32(out, static_cast<uint32_t>(sampleRate));
    Put32(out, static_cast<uint32_t>(sampleRate) * 2);
    Put16(out, 2);   // bytes per frame
    Put16(out, 16);  // bits
    out += "data";
    Put32(out, dataBytes);
    for (float s : samples) {
        // Clamping first keeps the product inside the int16_t range: 1.0 gives 32767, -1.0 gives
        // -32767, and 0.5 gives 16383.5, rounded to 16384.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file || !file.write(out.data(), static_cast<std::streamsize>(out.size()))) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

std::optional<WavData> ReadWav(const std::filesystem::path& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open " + path.string();
        return std::nullopt;
    }
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    // The size is tested first so that the comparisons stay inside a short or empty file.
    if (size < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0) {
        error = path.string() + " is not a WAV file";
        return std::nullopt;
    }
    WavData wav;
    int bits = 0;
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= size;) {
        const uint32_t chunk = Get32(p + at + 4);
        const size_t body = at + 8;
        if (std::memcmp(p + at, "fmt ", 4) == 0 && chunk >= 16 && body + 16 <= size) {
            uint16_t format = Get16(p + body);
            if (format == kFormatExtensible && chunk >= 40 && body + 40 <= size)
                format = Get16(p + body + 24);  // the sub-format's first two bytes
            wav.channels = Get16(p + body + 2);
            wav.sampleRate = static_cast<int>(Get32(p + body + 4));
            bits = Get16(p + body + 14);
            if (format != kFormatPcm || bits != 16 || wav.channels < 1) {
                error = path.string() + ": only 16-bit PCM is read";
                return std::nullopt;
            }
            haveFormat = true;
        } else if (std::memcmp(p + at, "data", 4) == 0) {
            // Samples cannot be interpreted before the format is known, so data ahead of it ends
            // in the "no PCM data" error.
            if (!haveFormat) break;
            const size_t available = size - body;
            // Clearing the low bit drops half a sample at the end: with 1001 bytes available and a
            // larger declared size, 1000 are read as 500 samples.
            const size_t bytesToRead = std::min<size_t>(chunk, available) & ~size_t{1};
            wav.samples.resize(bytesToRead / 2);
            for (size_t i = 0; i < wav.samples.size(); ++i)
                wav.samples[i] = static_cast<int16_t>(Get16(p + body + 2 * i)) / 32768.0f;
            return wav;
        }
        // Chunks are padded to an even length and the pad byte is not in their size, so a 5-byte
        // body advances by 6.
        at = body + chunk + (chunk & 1);
    }
    error = path.string() + ": no PCM data";
    return std::nullopt;
}

}  // namespace pp
