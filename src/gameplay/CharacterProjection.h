#pragma once
// The tinted silhouette of the character shown on the front wall. Its look is two material
// parameters: "_Color" and "_ColorMask" (the mask picks which tint the silhouette shader keeps).
// The silhouette picture itself comes from the scene; this component only sets the tint.

#include <map>
#include <string>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace pp {

class Material;

class CharacterProjection : public Cloneable<CharacterProjection> {
  public:
    Color defaultColor_{1, 1, 1, 1};
    Color collidedColor_{1, 0.3f, 0.3f, 1};
    Color nonCollidedColor_{0.3f, 1, 0.4f, 1};
    std::map<std::string, float> colorMasks{{"Black", 15.0f}, {"Green", 11.5f}, {"Red", 7.0f}};

    // Neutral look: "_Color" = default colour, "_ColorMask" = the "Black" mask.
    void ResetState();
    // Collided: collided colour and the "Red" mask; clean: non-collided colour and "Green".
    void SetState(bool collided);

  protected:
    void Start() override { ResetState(); }

  private:
    // The material of the MeshRenderer on this object, or null when it has none.
    Material* ImageMaterial() const;
};

}  // namespace pp
