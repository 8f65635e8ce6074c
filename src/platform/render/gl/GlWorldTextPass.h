#pragma once
// Texts in the world as textured quads. They are see-through at their edges, so they take their
// place among the see-through meshes, back to front: the renderer asks for the texts farther
// than each see-through draw before making it, and for the rest at the end.

#include <string>
#include <vector>

#include "platform/render/PanelOcclusion.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/gl/GlImageTextures.h"
#include "platform/render/gl/GlQuadStream.h"
#include "platform/render/gl/GlShader.h"

namespace pp {
class WorldText;
struct RenderSettingsState;
}  // namespace pp

namespace pp::gl {

class WorldTextPass {
  public:
    WorldTextPass(GlCounters& counters, ImageTextures& images)
        : images_(images), quads_(counters, {3, 2}) {}
    bool Build(bool es, std::string& error);

    // Picks the texts `view` shows (rasterizing any that changed), farthest first, and sends
    // their quads. Before the camera's draws: it binds vertex arrays and textures. A text that
    // must be rasterized but lies outside the view or behind one of `panels` waits, and in a
    // frame that rasterizes nothing else one such text is made ahead: the ten gates' labels
    // cost the first frame nothing, and no later frame more than one label.
    void Prepare(const std::vector<WorldText*>& texts, const CameraView& view,
                 const std::vector<ScreenPanel>& panels);
    // Draws the prepared texts farther than `distance` along the view that are not drawn yet;
    // true when it drew (the program and the vertex array changed).
    bool DrawFartherThan(float distance, const CameraView& view, const RenderSettingsState& rs);
    // One text of `image` over the bound target with the state of a real draw (see
    // GlRenderer::WarmUp).
    void WarmUp(const UiImageRef& image, const CameraView& view, const RenderSettingsState& rs);

  private:
    struct Item {
        float distance;
        GLuint texture;
        Color tint;
    };
    struct Placed {
        float distance;
        WorldText* text;
    };
    ImageTextures& images_;
    Program program_;
    GLint viewProjection_ = -1, tint_ = -1, fog_ = -1, fogColor_ = -1;
    QuadStream quads_;
    std::vector<Placed> placed_;  // scratch kept between frames: a steady frame allocates nothing
    std::vector<Item> items_;
    std::vector<float> vertices_;
    size_t next_ = 0;
};

}  // namespace pp::gl
