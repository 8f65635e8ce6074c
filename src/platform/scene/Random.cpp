#include "platform/scene/Random.h"

namespace pp {

namespace {

// Integer-only seeding (a multiplicative spread of the seed), so every platform agrees.
Random::State Seeded(int32_t seed) {
    Random::State s;
    s.x = static_cast<uint32_t>(seed);
    s.y = s.x * 1812433253u + 1u;
    s.z = s.y * 1812433253u + 1u;
    s.w = s.z * 1812433253u + 1u;
    return s;
}

// A fixed start so runs that never seed are still reproducible.
Random::State g_state = Seeded(0);

}  // namespace

void Random::InitState(int32_t seed) {
    g_state = Seeded(seed);
}

uint32_t Random::NextUInt() {
    State& s = g_state;
    uint32_t t = s.x ^ (s.x << 11);
    s.x = s.y;
    s.y = s.z;
    s.z = s.w;
    s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
    return s.w;
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
    return static_cast<int>(static_cast<int64_t>(min) + NextUInt() % span);
}

float Random::Value() {
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) {
    float v = min + (max - min) * Value();
    // Rounding may step a hair outside; keep the promise of a closed range.
    float lo = min < max ? min : max, hi = min < max ? max : min;
    return v < lo ? lo : (v > hi ? hi : v);
}

Random::State Random::GetState() {
    return g_state;
}

void Random::SetState(State s) {
    if ((s.x | s.y | s.z | s.w) == 0) s = Seeded(0);  // all-zero would stick at zero forever
    g_state = s;
}

}  // namespace pp
