#pragma once
// Counts heap allocations by taking the C allocator's own entry points: `operator new` lands in
// malloc, and so do Bullet's aligned arrays, SQLite, the audio and font libraries, which a
// replaced operator new alone never sees. Only the main thread's allocations go into
// g_allocations (the frame's own); a worker cutting walls ahead counts into
// g_otherThreadAllocations. Include it in exactly one source of a benchmark program (each
// bench/*_bench.cpp is its own program); read the counters before and after the measured loop.

#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <cstddef>

inline std::atomic<long> g_allocations{0};
inline std::atomic<long> g_otherThreadAllocations{0};

// Set to a function to hear of every main-thread allocation (a bench tracing where they come
// from); it must not allocate itself.
inline void (*g_onAllocation)() = nullptr;

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* p);
}

namespace allocation_counter {
// Static initialisation runs on the main thread, before main().
inline const pthread_t g_mainThread = pthread_self();

inline void Count() {
    if (pthread_equal(pthread_self(), g_mainThread)) {
        g_allocations.fetch_add(1, std::memory_order_relaxed);
        if (g_onAllocation) g_onAllocation();
    } else
        g_otherThreadAllocations.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace allocation_counter

extern "C" {
void* malloc(size_t size) noexcept {
    allocation_counter::Count();
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) noexcept {
    allocation_counter::Count();
    return __libc_calloc(count, size);
}
// Growing or shrinking a block is an allocation too; a null block is a plain malloc.
void* realloc(void* p, size_t size) noexcept {
    allocation_counter::Count();
    return __libc_realloc(p, size);
}
void* memalign(size_t alignment, size_t size) noexcept {
    allocation_counter::Count();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) noexcept {
    allocation_counter::Count();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) noexcept {
    allocation_counter::Count();
    void* p = __libc_memalign(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
void free(void* p) noexcept {
    __libc_free(p);
}
}
