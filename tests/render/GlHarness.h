#pragma once
// A hidden window with a GL context and the GL renderer, for tests of the real drawing path.
// Skips the test when this machine cannot make a context.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/PngFile.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/window/Window.h"

namespace pp {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

struct Frame {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    Rgb At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
};

class GlHarness {
  public:
    // Opens the window; check `ready()` (the GTEST_SKIP must come from the test body).
    explicit GlHarness(bool es = false) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WindowOptions options;
        options.preferEs = es;
        options.hidden = true;
        options.vsync = false;
        window_ = Window::Open(options, error_);
        if (window_) renderer_ = GlRenderer::Create(window_->es(), error_);
    }
    bool ready() const { return window_ && renderer_; }
    const std::string& error() const { return error_; }
    GlRenderer& renderer() { return *renderer_; }
    Window& window() { return *window_; }

    // Draws `engine`'s scene from now on, at its render stage.
    void Attach(Engine& engine) {
        engine.AddHook(FrameStage::Render, [this, &engine](float dt) {
            renderer_->RenderFrame(engine, window_->drawableWidth(), window_->drawableHeight(), dt);
        });
    }
    // The frame after the next engine frame; `name` also lands in $POSEPASS_RENDER_TEST_OUT.
    Frame Capture(Engine& engine, const char* name) {
        renderer_->RequestCapture();
        engine.Frame(1.0f / 60.0f);
        Frame f;
        renderer_->TakeCapture(f.rgba, f.width, f.height);
        if (const char* dir = std::getenv("POSEPASS_RENDER_TEST_OUT")) {
            const std::string path = std::string(dir) + "/" + name + ".png";
            std::string error;
            if (!WritePng(path, f.width, f.height, f.rgba, error))
                ADD_FAILURE() << "could not write " << path << ": " << error;
        }
        return f;
    }

  private:
    std::string error_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<GlRenderer> renderer_;
};

#define PP_REQUIRE_GL(harness) \
    if (!(harness).ready()) GTEST_SKIP() << "no GL context: " << (harness).error()

}  // namespace pp
