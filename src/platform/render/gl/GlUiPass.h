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

    // A stretch of a quad along one axis: screen pixels `from`..`to` showing the picture's
    // pixels `at0`..`at1`.
    struct Span {
        float from, to, at0, at1;
    };
    // Cuts the stretch of a quad at `from`, `length` long, showing `uv0`..`uv1` of a picture
    // `size` pixels long that keeps `slice` pixels each side, into the pieces over which its
    // stored texels follow the picture in a straight line: 1 to 3, into `out`.
    static int SliceSpans(float from, float length, float uv0, float uv1, int size, int slice,
                          Span out[3]);

  private:
    struct Piece {
        GLuint texture;
        const UiQuad* quad;  // its colour and clip
    };
    void AddQuad(const UiQuad& q, GLuint texture, Vec2 x, Vec2 y, Vec2 u, Vec2 v);
    ImageTextures& images_;
    Program program_;
    GLint screenLocation_ = -1;
    QuadStream quads_;
    std::vector<float> vertices_;
    std::vector<Piece> pieces_;  // one a drawn quad, in the order of `vertices_`
};

}  // namespace pp::gl
