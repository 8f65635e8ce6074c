/*
 * Measures peak, RMS, length and trailing silence of a run in one pass.
 */
#include "platform/audio/AudioLevels.h"

#include <cmath>

namespace pp {

SoundLevels MeasureLevels(const std::vector<float>& samples, int sampleRate,
                          float silenceThreshold) {
    SoundLevels levels;
    // All figures stay zero here, which also keeps the divisions below away from zero.
    if (samples.empty() || sampleRate <= 0) return levels;
    double sumSquares = 0;
    size_t lastLoud = 0;
    bool anyLoud = false;
    for (size_t i = 0; i < samples.size(); ++i) {
        const float a = std::fabs(samples[i]);
        if (a > levels.peak) levels.peak = a;
        sumSquares += static_cast<double>(samples[i]) * samples[i];
        if (a >= silenceThreshold) {
            lastLoud = i;
            anyLoud = true;
        }
    }
    const double rate = sampleRate;
    levels.rms = static_cast<float>(std::sqrt(sumSquares / samples.size()));
    levels.seconds = static_cast<float>(samples.size() / rate);
    // With 1000 samples at rate 1000 and the last loud one at index 899, quiet is 100 and the tail
    // 0.1 s.
    const size_t quiet = anyLoud ? samples.size() - 1 - lastLoud : samples.size();
    levels.silentTail = static_cast<float>(quiet / rate);
    return levels;
}

}  // namespace pp
