#pragma once
// What the backend asked of the driver, so tests and benchmarks can see that a steady frame
// creates no GL objects and grows no buffers.

#include <cstdint>

namespace pp {

struct GlCounters {
    uint64_t objectsCreated = 0;     // buffers, vertex arrays, textures, framebuffers
    uint64_t bufferAllocations = 0;  // glBufferData / glTexImage2D storage (re)allocations
    uint64_t meshUploads = 0;        // mesh versions sent to the GPU
    uint64_t drawCalls = 0;          // in the last frame
    uint64_t materialBinds = 0;      // in the last frame
};

}  // namespace pp
