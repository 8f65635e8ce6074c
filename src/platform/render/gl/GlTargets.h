#pragma once
// Framebuffers: one per render texture, one the size of the window for frames whose pixels are
// read back (screenshots), and one the window's cameras draw into before their edges are
// smoothed onto the window. Created once per size.

#include <memory>
#include <unordered_map>

#include "platform/render/RenderTexture.h"
#include "platform/render/gl/GlApi.h"
#include "platform/render/gl/GlCounters.h"

namespace pp::gl {

struct GpuTarget {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    std::weak_ptr<RenderTexture> owner;
};

class TargetCache {
  public:
    explicit TargetCache(GlCounters& counters) : counters_(counters) {}
    ~TargetCache();
    TargetCache(const TargetCache&) = delete;
    TargetCache& operator=(const TargetCache&) = delete;

    GpuTarget& Get(const RenderTextureRef& texture);
    const GpuTarget* Find(const RenderTexture* texture) const;
    GpuTarget& Capture(int width, int height);
    GpuTarget& Scene(int width, int height);
    void Sweep();

  private:
    void Allocate(GpuTarget& t, int width, int height);
    GlCounters& counters_;
    std::unordered_map<const RenderTexture*, GpuTarget> targets_;
    GpuTarget capture_, scene_;
};

// Reads the bound framebuffer's pixels as RGBA8, rows top first.
void ReadPixelsTopFirst(int width, int height, std::vector<uint8_t>& out);

}  // namespace pp::gl
