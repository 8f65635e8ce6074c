#pragma once
// Draws the interface's quads over the scene: images from the shared texture cache, render
// textures shown straight from their framebuffer, runs of quads with one texture in one call.

#include <string>
#include <vector>

#include "platform/render/gl/GlImageTextures.h"
#include "platform/render/gl/GlQuadStream.h"
#include "platform/render/gl/GlShader.h"
#include "platform/render/gl/GlTargets.h"
#include "platform/ui/UiDrawList.h"

namespace pp::gl {

class UiPass {
  public:
    UiPass(GlCounters& counters, ImageTextures& images);
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    bool Build(bool es, std::string& error);
    void Draw(const UiDrawList& list, int width, int height, const TargetCache& targets);

  private:
    ImageTextures& images_;
    Program program_;
    GLint screenLocation_ = -1;
    QuadStream quads_;
    std::vector<float> vertices_;
    std::vector<GLuint> quadTextures_;
};

}  // namespace pp::gl
