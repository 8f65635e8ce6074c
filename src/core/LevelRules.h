#pragma once
// The arithmetic of a level that must stay stable across plays: wall seeds, wall counts, speed
// factor and the rounding of the share of walls. Pure functions, so they are easy to pin down.

#include <cstdint>
#include <string>
#include <vector>

namespace pp {

// The x1..x10 glass gates after the last wall of a regular level: one gate per multiplier.
inline constexpr int kGateCount = 10;

// The level index in decimal, padded on the right with '0' to at least 6 characters.
std::string LevelSeedPrefix(int levelIndex);
// The prefix followed by the wall number padded on the right with '0' to at least 2 characters,
// read as an integer. A text beyond the int32 range (only level indexes in the millions reach
// it) is folded back into it instead of failing, so such levels still get a stable seed.
int32_t WallSeed(const std::string& prefix, int wallNumber);
// stencilAmounts[index] when index < size − 1, else maxAmount.
int WallCountForLevel(const std::vector<int>& stencilAmounts, int maxAmount, int levelIndex);
// min(2, index ÷ maxSpeedAtLevel + 1).
float SpeedFactorForLevel(int levelIndex, int maxSpeedAtLevel);
// Nearest integer, a half going to the even neighbour (3.5 → 4, 10.5 → 10).
int RoundHalfToEven(float value);

}  // namespace pp
