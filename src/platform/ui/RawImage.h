#pragma once
// Shows a render texture (a camera's view) in the element's rectangle.

#include "platform/math/Math.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/Component.h"

namespace pp {

class RawImage : public Cloneable<RawImage> {
  public:
    RenderTextureRef texture;
    Color color{1, 1, 1, 1};
    Vec2 uvMin{0, 0}, uvMax{1, 1};
};

}  // namespace pp
