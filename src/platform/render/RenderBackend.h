#pragma once
// What draws a frame of the scene. The window driver owns a GL backend; headless runs and tests
// use the null one, which touches no GPU and needs no display.

#include <memory>

namespace pp {

class Engine;

class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    // Draws every active camera of `engine`'s scene, then the interface, into a window whose
    // drawable is `width` x `height` pixels. `dt` advances the particle effects.
    virtual void RenderFrame(Engine& engine, int width, int height, float dt) = 0;
};

class NullRenderBackend final : public RenderBackend {
  public:
    void RenderFrame(Engine&, int, int, float) override {}
};

}  // namespace pp
