#pragma once
// How loud a run of samples is, and how much of it is silence at the end.

#include <vector>

namespace pp {

struct SoundLevels {
    float peak = 0;        // largest magnitude
    float rms = 0;         // over the whole run
    float seconds = 0;     // length
    float silentTail = 0;  // seconds at the end below the silence threshold
};

SoundLevels MeasureLevels(const std::vector<float>& samples, int sampleRate,
                          float silenceThreshold = 0.01f);

}  // namespace pp
