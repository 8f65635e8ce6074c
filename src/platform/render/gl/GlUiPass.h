#pragma once
// Draws the interface's quads over the scene: images uploaded once per version, render
// textures shown straight from their framebuffer, runs of quads with one texture in one call.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/gl/GlQuadStream.h"
#include "platform/render/gl/GlShader.h"
#include "platform/render/gl/GlTargets.h"
#include "platform/ui/UiDrawList.h"

namespace pp::gl {

class UiPass {
  public:
    explicit UiPass(GlCounters& counters);
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    bool Build(bool es, std::string& error);
    void Draw(const UiDrawList& list, int width, int height, const TargetCache& targets);
    void Sweep();

  private:
    struct GpuImage {
        GLuint texture = 0;
        int width = 0, height = 0;
        uint64_t version = 0;
        std::weak_ptr<UiImage> owner;
    };
    GLuint TextureOf(const UiImageRef& image);

    GlCounters& counters_;
    Program program_;
    GLint screenLocation_ = -1;
    QuadStream quads_;
    GLuint white_ = 0;
    std::unordered_map<const UiImage*, GpuImage> images_;
    std::vector<float> vertices_;
    std::vector<GLuint> quadTextures_;
};

}  // namespace pp::gl
