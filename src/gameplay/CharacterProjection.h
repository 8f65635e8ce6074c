#pragma once
// The tinted silhouette of the character shown on the front wall. Its look is two parameters of
// the silhouette's material: "_Color" and "_ColorMask" (the mask names which tint is showing).
// The silhouette itself is drawn from the scene (a FlatSilhouette sharing the material); this
// component only sets the tint, which the stencil handler sets from every pass test, so the
// player sees whether the pose fits before the wall arrives.

#include <map>
#include <string>

#include "platform/math/Math.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"

namespace pp {

class CharacterProjection : public Cloneable<CharacterProjection> {
  public:
    // The silhouette's material; made on first use if the scene gave none.
    MaterialRef imageMaterial;
    Color _defaultColor{1, 1, 1, 1};
    Color _collidedColor{1, 0.3f, 0.3f, 1};
    Color _nonCollidedColor{0.3f, 1, 0.4f, 1};
    std::map<std::string, float> colorMasks{{"Black", 15.0f}, {"Green", 11.5f}, {"Red", 7.0f}};

    // Neutral look: "_Color" = default colour, "_ColorMask" = the "Black" mask.
    void ResetState();
    // Collided: collided colour and the "Red" mask; clean: non-collided colour and "Green".
    void SetState(bool collided);

  protected:
    void Start() override { ResetState(); }

  private:
    Material& ImageMaterial();
};

}  // namespace pp
