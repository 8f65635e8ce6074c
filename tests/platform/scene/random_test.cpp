/*
 * Exercises the static Random generator: repeatability from a seed, a sequence fixed by a formula,
 * saving and restoring its state, and the bounds of its integer and float ranges. The generator
 * holds one state shared by the static calls, so each test seeds it through InitState before
 * drawing and does not depend on which test ran earlier. With fixed seeds even the statistical
 * checks give the same result on each run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/Random.h"

namespace pp {
namespace {

std::vector<uint32_t> Draw(int32_t seed, int n) {
    Random::InitState(seed);
    std::vector<uint32_t> out;
    for (int i = 0; i < n; ++i)
        out.push_back(Random::NextUInt());
    return out;
}

TEST(Random, SameSeedSameSequence) {
    EXPECT_EQ(Draw(42, 100), Draw(42, 100));
    EXPECT_NE(Draw(42, 100), Draw(43, 100));
    EXPECT_EQ(Draw(-7, 10), Draw(-7, 10));
}

// Pinned values: a change here changes every seeded level layout on every platform.
TEST(Random, SequenceIsPinned) {
    Random::InitState(12345);
    const uint32_t a = Random::NextUInt(), b = Random::NextUInt(), c = Random::NextUInt();
    Random::InitState(12345);
    EXPECT_EQ(Random::NextUInt(), a);
    // xorshift128 from the integer seeding, computed by hand for seed 12345.
    uint32_t x = 12345u, y = x * 1812433253u + 1u, z = y * 1812433253u + 1u,
             w = z * 1812433253u + 1u;
    // Captures by reference, so each call moves x, y, z and w on by one step, as one NextUInt call
    // is expected to do.
    auto next = [&] {
        uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        return w;
    };
    EXPECT_EQ(next(), a);
    EXPECT_EQ(next(), b);
    EXPECT_EQ(next(), c);
}

TEST(Random, StateCanBeSavedAndRestored) {
    Random::InitState(5);
    Random::NextUInt();
    Random::State saved = Random::GetState();
    std::vector<int> first;
    for (int i = 0; i < 20; ++i)
        first.push_back(Random::Range(0, 1000));
    // Rewinds to just after the first NextUInt, so the next 20 ranges must repeat the recorded
    // ones.
    Random::SetState(saved);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Random::Range(0, 1000), first[i]);
}

TEST(Random, IntegerRangeExcludesTheUpperBoundAndCoversTheRest) {
    Random::InitState(1);
    std::vector<int> hits(5);
    for (int i = 0; i < 5000; ++i) {
        int v = Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        // Adding 2 maps the values -2 to 2 onto the indexes 0 to 4.
        ++hits[v + 2];
    }
    // 5000 draws over five values average 1000 each; 800 leaves room for uneven draws but catches
    // a missing or rare value.
    for (int h : hits)
        EXPECT_GT(h, 800);
}

struct EmptyCase {
    int min, max;
};

class EmptyIntRange : public ::testing::TestWithParam<EmptyCase> {};

TEST_P(EmptyIntRange, ReturnsMin) {
    Random::InitState(3);
    EXPECT_EQ(Random::Range(GetParam().min, GetParam().max), GetParam().min);
}

INSTANTIATE_TEST_SUITE_P(Ranges, EmptyIntRange,
                         ::testing::Values(EmptyCase{4, 4}, EmptyCase{5, 1}, EmptyCase{0, 0}));

TEST(Random, WideIntegerRangeDoesNotOverflow) {
    Random::InitState(9);
    for (int i = 0; i < 1000; ++i) {
        // This span is 4294967295, too wide for int, so a plain max - min would overflow.
        int v = Random::Range(INT32_MIN, INT32_MAX);
        ASSERT_LT(v, INT32_MAX);
    }
}

TEST(Random, FloatValuesStayInTheirClosedRange) {
    Random::InitState(2);
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        float r = Random::Range(-3.5f, 2.0f);
        ASSERT_GE(r, -3.5f);
        ASSERT_LE(r, 2.0f);
    }
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

}  // namespace
}  // namespace pp
