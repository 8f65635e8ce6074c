#pragma once
// A line of text standing in the world (a gate's "x3"). It is drawn as a quad in its object's
// local x/y plane, centred on the object, facing -z (the camera), depth-tested against the scene
// and faded by its fog. The line is rasterized with the interface's fonts, only by a renderer
// that draws it (a headless run never opens a font), and again only when the text, its style or
// its raster size change; the same image is refilled then, so the GPU texture is updated in place.

#include <cstdint>
#include <string>

#include "platform/math/Math.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"
#include "platform/scene/PerInstance.h"
#include "platform/ui/UiFonts.h"

namespace pp {

class WorldText : public Cloneable<WorldText> {
  public:
    std::string text;
    TextStyle style;      // font, weight, fill and outline, baked into the image
    float height = 0.5f;  // world height of the line's box (ascent to descent), metres
    int pixelSize = 96;   // the font's size in the image
    Color tint{1, 1, 1, 1};

    // The current text's image, rasterized first if anything it depends on changed; null when
    // there is nothing to draw (no text, no font).
    const UiImageRef& Image();
    // The quad's width and height in metres for the last image (0 x 0 without one).
    Vec2 Size() const;
    // Whether Image() would hand back the image it holds, without rasterizing.
    bool Current() const;
    // A box in the object's space that holds the quad whatever the line (before it is
    // rasterized, its width is not known): wide enough for glyphs twice as wide as tall.
    Bounds Reach() const;
    // Times the text was rasterized (tests check the cache).
    uint64_t rasterizations() const { return live_.rasterizations; }

  private:
    struct Key {
        std::string text;
        TextStyle style;
        int pixelSize = 0;
        friend bool operator==(const Key&, const Key&) = default;
    };

    // The image and what it was made from; a clone rasterizes its own, so clones of one
    // template show texts of their own.
    struct Live {
        UiImageRef image;  // kept across texts, so its texture is too
        bool shown = false;
        bool rasterized = false;
        Key key;
        uint64_t rasterizations = 0;
    };
    PerInstance<Live> live_;
};

}  // namespace pp
