#pragma once
// 16-bit PCM WAV files: writing a clip out to listen to, reading back what an output captured.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pp {

struct WavData {
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;  // interleaved, -1..1
};

// Mono samples (clamped to -1..1) as a 16-bit file. False, with `error` set, when it cannot.
bool WriteWav(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate,
              std::string& error);

// A 16-bit PCM file (plain or extensible header). A data chunk whose size was never filled in
// (a writer stopped early) is read to the end of the file.
std::optional<WavData> ReadWav(const std::filesystem::path& path, std::string& error);

}  // namespace pp
