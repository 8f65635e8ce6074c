#pragma once
// An off-screen image a camera renders into. The GL backend owns the GPU side; when `readBack`
// is set it copies the pixels into `pixels` (RGBA8, rows top first) after each render, which is
// how a CPU consumer (a silhouette test, a screenshot) sees them. The null backend leaves it be.

#include <cstdint>
#include <memory>
#include <vector>

namespace pp {

class RenderTexture {
  public:
    RenderTexture(int width, int height) : width_(width), height_(height) {}
    int width() const { return width_; }
    int height() const { return height_; }

    bool readBack = false;
    std::vector<uint8_t> pixels;  // width × height × 4 after a read-back
    uint64_t renderedFrames = 0;  // bumped by the backend after each render into it

  private:
    int width_, height_;
};

using RenderTextureRef = std::shared_ptr<RenderTexture>;

}  // namespace pp
