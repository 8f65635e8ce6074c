#pragma once
// The level index and the other stored counters: they saturate instead of wrapping, and a stored
// level index outside what the game can reach is brought back into range when it is loaded.

#include <algorithm>
#include <climits>
#include <cstdint>

namespace pp {

// Far beyond any real progress; keeps every level-index computation far from overflow.
inline constexpr int kMaxLevelIndex = 1'000'000;

inline int SaturatingAdd(int a, int b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX));
}

inline int SaturatingMultiply(int a, int b) {
    int product = 0;
    if (!__builtin_mul_overflow(a, b, &product)) return product;
    return (a < 0) == (b < 0) ? INT_MAX : INT_MIN;
}

// The stored index clamped to 0..kMaxLevelIndex.
inline int SaneLevelIndex(int stored) {
    return std::clamp(stored, 0, kMaxLevelIndex);
}

}  // namespace pp
