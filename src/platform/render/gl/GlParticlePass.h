#pragma once
// Particle systems as camera-facing soft round quads, blended over the scene.

#include <string>
#include <vector>

#include "platform/render/RenderQueue.h"
#include "platform/render/gl/GlQuadStream.h"
#include "platform/render/gl/GlShader.h"

namespace pp {
class ParticleSystem;
}

namespace pp::gl {

class ParticlePass {
  public:
    explicit ParticlePass(GlCounters& counters) : quads_(counters, {3, 4, 2}) {}
    bool Build(bool es, std::string& error);
    void Draw(const std::vector<ParticleSystem*>& systems, const CameraView& view);
    // One particle over the bound target with the state of a real draw (see GlRenderer::WarmUp).
    void WarmUp(const CameraView& view);

  private:
    void Send(const CameraView& view);
    Program program_;
    GLint viewProjection_ = -1;
    QuadStream quads_;
    std::vector<float> vertices_;
};

}  // namespace pp::gl
