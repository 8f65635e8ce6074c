#include <gtest/gtest.h>

#include <cstring>

#include "platform/memory/BlockPool.h"

namespace pp {
namespace {

TEST(BlockPoolTest, FreedBlockServesTheNextRequestOfItsClass) {
    BlockPool pool;
    void* a = pool.Allocate(40);
    EXPECT_EQ(BlockPool::UsableSize(a), 48u);
    pool.Free(a);
    EXPECT_EQ(pool.keptBlocks(), 1u);
    // 33 to 48 bytes share a class: the kept block comes back, nothing new from the heap.
    void* b = pool.Allocate(33);
    EXPECT_EQ(b, a);
    EXPECT_EQ(pool.keptBlocks(), 0u);
    EXPECT_EQ(pool.heapAllocations(), 1u);
    // Another class takes its own block.
    void* c = pool.Allocate(49);
    EXPECT_NE(c, a);
    EXPECT_EQ(BlockPool::UsableSize(c), 64u);
    EXPECT_EQ(pool.heapAllocations(), 2u);
    pool.Free(b);
    pool.Free(c);
    pool.Free(nullptr);
    EXPECT_EQ(pool.keptBlocks(), 2u);
}

TEST(BlockPoolTest, SizeClassesRoundUp) {
    struct Case {
        size_t asked, given;
    };
    for (const Case& c : {Case{0, 16}, Case{1, 16}, Case{16, 16}, Case{17, 24}, Case{24, 24},
                          Case{25, 32}, Case{100, 128}, Case{129, 192}, Case{12289, 16384},
                          Case{16384, 16384}, Case{16385, 16385}}) {
        EXPECT_EQ(BlockPool::RoundUp(c.asked), c.given) << c.asked;
        BlockPool pool;
        void* p = pool.Allocate(c.asked);
        EXPECT_EQ(BlockPool::UsableSize(p), c.given) << c.asked;
        // The whole block is the caller's, aligned as the heap aligns.
        std::memset(p, 0xab, c.given);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u) << c.asked;
        pool.Free(p);
    }
}

TEST(BlockPoolTest, LargeBlocksGoBackToTheHeap) {
    BlockPool pool;
    void* big = pool.Allocate(BlockPool::kLargestClass + 1);
    pool.Free(big);
    EXPECT_EQ(pool.keptBlocks(), 0u);
    pool.Free(pool.Allocate(BlockPool::kLargestClass + 1));
    EXPECT_EQ(pool.heapAllocations(), 2u);
}

TEST(BlockPoolTest, ReallocateKeepsTheContents) {
    BlockPool pool;
    auto* p = static_cast<char*>(pool.Allocate(10));
    std::memcpy(p, "0123456789", 10);
    // Within the block it stays where it is.
    EXPECT_EQ(pool.Reallocate(p, 16), p);
    auto* q = static_cast<char*>(pool.Reallocate(p, 20000));
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(std::memcmp(q, "0123456789", 10), 0);
    EXPECT_EQ(BlockPool::UsableSize(q), 20000u);
    EXPECT_EQ(pool.keptBlocks(), 1u);  // the old one, for the next 16-byte request
    auto* r = static_cast<char*>(pool.Reallocate(nullptr, 5));
    EXPECT_EQ(r, p);
    pool.Free(q);
    pool.Free(r);
}

}  // namespace
}  // namespace pp
