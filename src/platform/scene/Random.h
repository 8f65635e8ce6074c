#pragma once
// The one shared seedable generator. Same seed, same sequence, on every platform
// (xorshift128 with integer-only seeding; floats are built from the top 24 bits).

#include <cstdint>

namespace pp {

class Random {
  public:
    struct State {
        uint32_t x, y, z, w;
    };

    static void InitState(int32_t seed);
    // Uniform integer in [min, maxExclusive); returns min when the range is empty.
    static int Range(int min, int maxExclusive);
    // Uniform float in [min, max] (both ends included).
    static float Range(float min, float max);
    // Uniform float in [0, 1].
    static float Value();
    static uint32_t NextUInt();

    static State GetState();
    static void SetState(State s);
};

}  // namespace pp
