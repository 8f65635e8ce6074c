#pragma once
// Blocks of memory kept for reuse by the libraries that allocate as the game runs: the physics
// creates and drops a pair cache and its arrays each time two bodies' bounds meet or part, the
// save's statements size their buffers on every write. Freed blocks go on a list by size class
// and serve the next request of that class, so once a run has met its busiest moment these
// libraries take nothing more from the heap. Blocks past the largest class go to the heap as
// ever. Thread-safe: the wall cutter's worker uses the physics library too.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

namespace pp {

class BlockPool {
  public:
    static constexpr size_t kLargestClass = 16384;

    BlockPool() = default;
    ~BlockPool();
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    // Null only when the heap is out of memory. A size of 0 gets the smallest block.
    void* Allocate(size_t size);
    // Keeps the contents up to the smaller of the two sizes; null (and `p` untouched) when the
    // heap is out of memory.
    void* Reallocate(void* p, size_t size);
    void Free(void* p);  // null is ignored
    // What the block can hold, at least the size it was asked for.
    static size_t UsableSize(const void* p);
    // The size of block a request of `size` gets.
    static size_t RoundUp(size_t size);

    uint64_t heapAllocations() const;  // blocks taken from the heap so far
    size_t keptBlocks() const;         // free blocks waiting for reuse

  private:
    mutable std::mutex mutex_;
    // One list a size class, linked through the free blocks themselves: keeping a block takes
    // no memory of its own.
    void* free_[32] = {};
    uint64_t heapAllocations_ = 0;
    size_t kept_ = 0;
};

// The one pool the physics and the save allocate from.
BlockPool& LibraryBlockPool();

// A standard allocator over the kept blocks, for the lists a physics record fills each time it
// joins the world.
template <class T>
struct KeptBlockAllocator {
    using value_type = T;
    KeptBlockAllocator() = default;
    template <class U>
    KeptBlockAllocator(const KeptBlockAllocator<U>&) {}
    T* allocate(size_t n) {
        if (void* p = LibraryBlockPool().Allocate(n * sizeof(T))) return static_cast<T*>(p);
        throw std::bad_alloc();
    }
    void deallocate(T* p, size_t) { LibraryBlockPool().Free(p); }
    template <class U>
    bool operator==(const KeptBlockAllocator<U>&) const {
        return true;
    }
};
template <class T>
using KeptVector = std::vector<T, KeptBlockAllocator<T>>;

// Gives a class's `new` and `delete` the kept blocks.
#define PP_KEPT_BLOCKS_NEW                                               \
    static void* operator new(size_t size) {                             \
        if (void* p = ::pp::LibraryBlockPool().Allocate(size)) return p; \
        throw std::bad_alloc();                                          \
    }                                                                    \
    static void operator delete(void* p) {                               \
        ::pp::LibraryBlockPool().Free(p);                                \
    }

}  // namespace pp
