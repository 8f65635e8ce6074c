#pragma once
// The OpenGL backend (GL 3.3 core or GL ES 3.0): the scene's cameras with lit, fogged meshes
// batched by material, see-through materials back to front, particles as camera-facing quads,
// render textures with read-back, then the interface quads on top. Needs a current context.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/RenderBackend.h"
#include "platform/render/gl/GlCounters.h"

namespace pp {

class GlRenderer final : public RenderBackend {
  public:
    // nullptr with `error` set when the context cannot run our shaders.
    static std::unique_ptr<GlRenderer> Create(bool es, std::string& error);
    ~GlRenderer() override;

    void RenderFrame(Engine& engine, int width, int height, float dt) override;
    // A frame that only clears the window: the baseline the frame figures compare against.
    void RenderEmptyFrame(int width, int height);
    // One quad over the whole window with the lit shader the level's meshes use: what filling
    // the window once costs, the floor the level frame is measured against.
    void RenderQuadFrame(int width, int height);
    // Waits until the GPU has drawn everything asked so far (frame timing only).
    void Finish();

    // The next rendered frame also lands in `TakeCapture` (RGBA8, rows top first).
    void RequestCapture();
    bool TakeCapture(std::vector<uint8_t>& rgba, int& width, int& height);

    const GlCounters& counters() const;
    std::string description() const;  // driver, version

  private:
    GlRenderer();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace pp
