#include "platform/memory/BlockPool.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace pp {

namespace {

// Each block starts with a header that says its size class, or its size for a block the pool
// does not keep; 16 bytes keep what follows aligned as the heap aligns.
struct alignas(16) Header {
    size_t size;  // the usable size
    uint32_t sizeClass;
};
constexpr uint32_t kUnpooled = ~0u;

// Classes 16, 24, 32, 48, 64, 96 ... up to kLargestClass: at most a third of a block unused.
constexpr size_t ClassSize(uint32_t c) {
    const size_t base = size_t{16} << (c / 2);
    return c % 2 ? base + base / 2 : base;
}
constexpr uint32_t kClasses = [] {
    uint32_t c = 0;
    while (ClassSize(c) < BlockPool::kLargestClass)
        ++c;
    return c + 1;
}();
static_assert(ClassSize(kClasses - 1) == BlockPool::kLargestClass);
static_assert(kClasses <= 32);

uint32_t ClassOf(size_t size) {
    uint32_t c = 0;
    while (ClassSize(c) < size)
        ++c;
    return c;
}

Header* HeaderOf(const void* p) {
    return static_cast<Header*>(const_cast<void*>(p)) - 1;
}

void* TakeFromHeap(size_t usable, uint32_t sizeClass) {
    auto* h = static_cast<Header*>(std::malloc(sizeof(Header) + usable));
    if (!h) return nullptr;
    h->size = usable;
    h->sizeClass = sizeClass;
    return h + 1;
}

void*& NextOf(void* block) {
    return *static_cast<void**>(block);
}

}  // namespace

BlockPool::~BlockPool() {
    for (void* head : free_)
        while (head) {
            void* next = NextOf(head);
            std::free(HeaderOf(head));
            head = next;
        }
}

size_t BlockPool::RoundUp(size_t size) {
    return size > kLargestClass ? size : ClassSize(ClassOf(size));
}

void* BlockPool::Allocate(size_t size) {
    if (size > kLargestClass) {
        std::lock_guard lock(mutex_);
        ++heapAllocations_;
        return TakeFromHeap(size, kUnpooled);
    }
    const uint32_t c = ClassOf(size);
    std::lock_guard lock(mutex_);
    if (void* p = free_[c]) {
        free_[c] = NextOf(p);
        --kept_;
        return p;
    }
    ++heapAllocations_;
    return TakeFromHeap(ClassSize(c), c);
}

void BlockPool::Free(void* p) {
    if (!p) return;
    Header* h = HeaderOf(p);
    if (h->sizeClass == kUnpooled) {
        std::free(h);
        return;
    }
    std::lock_guard lock(mutex_);
    NextOf(p) = free_[h->sizeClass];
    free_[h->sizeClass] = p;
    ++kept_;
}

void* BlockPool::Reallocate(void* p, size_t size) {
    if (!p) return Allocate(size);
    const size_t had = UsableSize(p);
    if (size <= had) return p;
    void* q = Allocate(size);
    if (!q) return nullptr;
    std::memcpy(q, p, std::min(had, size));
    Free(p);
    return q;
}

size_t BlockPool::UsableSize(const void* p) {
    return p ? HeaderOf(p)->size : 0;
}

uint64_t BlockPool::heapAllocations() const {
    std::lock_guard lock(mutex_);
    return heapAllocations_;
}

size_t BlockPool::keptBlocks() const {
    std::lock_guard lock(mutex_);
    return kept_;
}

BlockPool& LibraryBlockPool() {
    // Never destroyed: the libraries may free blocks from their own static destructors.
    static BlockPool* pool = new BlockPool();
    return *pool;
}

}  // namespace pp
