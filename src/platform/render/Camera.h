#pragma once
// A perspective camera at its object's transform, looking along the object's +z. Without a
// target it draws to the window; with one it draws into that render texture. `depth` orders
// cameras (lower first). Cleared to the scene's sky gradient when `clearToSky` and the scene has
// a sky, else to `background`.

#include "platform/math/Math.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/Component.h"

namespace pp {

class Camera : public Cloneable<Camera> {
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.1f;
    float farClip = 200.0f;
    bool clearToSky = true;
    Color background{0.19f, 0.3f, 0.47f, 1};
    int depth = 0;
    uint32_t cullingMask = 0xffffffffu;  // layers drawn
    RenderTextureRef target;             // null: the window
};

}  // namespace pp
