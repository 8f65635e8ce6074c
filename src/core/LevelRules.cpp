/*
 * Computes the numbers that shape a level from its index and the tables passed in, without reading
 * or changing any shared state. A wall's seed takes two steps: LevelSeedPrefix pads the level
 * index, then WallSeed appends the wall number, so level 12, wall 3 gives "120000" + "30", or
 * 12000030.
 */
#include "core/LevelRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pp {
namespace {

std::string PadRight(std::string text, size_t width) {
    if (text.size() < width) text.append(width - text.size(), '0');
    return text;
}

}  // namespace

std::string LevelSeedPrefix(int levelIndex) {
    return PadRight(std::to_string(levelIndex), 6);
}

int32_t WallSeed(const std::string& prefix, int wallNumber) {
    const std::string digits = prefix + PadRight(std::to_string(wallNumber), 2);
    // Accumulated by hand: a seed text too long for int32 must not throw or wrap unpredictably.
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    int64_t value = 0;
    bool negative = false;
    for (char c : digits) {
        if (c == '-') {
            negative = true;
            continue;
        }
        value = value * 10 + (c - '0');
        // Folding after each digit keeps value at or below kMax, so the next multiplication by 10
        // cannot overflow int64.
        if (value > kMax) value %= kMax;
    }
    return static_cast<int32_t>(negative ? -value : value);
}

int WallCountForLevel(const std::vector<int>& stencilAmounts, int maxAmount, int levelIndex) {
    // The signed cast makes an empty table end at -1, so every index falls through to maxAmount.
    const int tableEnd = static_cast<int>(stencilAmounts.size()) - 1;
    if (levelIndex >= 0 && levelIndex < tableEnd) return stencilAmounts[levelIndex];
    return maxAmount;
}

float SpeedFactorForLevel(int levelIndex, int maxSpeedAtLevel) {
    return std::min(2.0f,
                    static_cast<float>(levelIndex) / static_cast<float>(maxSpeedAtLevel) + 1.0f);
}

int RoundHalfToEven(float value) {
    const float lower = std::floor(value);
    const float diff = value - lower;
    int result = static_cast<int>(lower);
    // Testing for nonzero also catches negative odd values, whose remainder is -1: -2.5 floors to
    // -3 and becomes -2.
    if (diff > 0.5f || (diff == 0.5f && result % 2 != 0)) ++result;
    return result;
}

}  // namespace pp
