/*
 * Writes the pass-test tint into a single material, which both state changes reach through the
 * same accessor.
 */
#include "gameplay/CharacterProjection.h"

#include <memory>

namespace pp {

Material& CharacterProjection::ImageMaterial() {
    // Made only when none is set, so a material already shared with the drawn silhouette is kept.
    if (!imageMaterial) imageMaterial = std::make_shared<Material>("CharacterProjection");
    return *imageMaterial;
}

void CharacterProjection::ResetState() {
    ImageMaterial().SetColor("_Color", _defaultColor);
    ImageMaterial().SetFloat("_ColorMask", colorMasks["Black"]);
}

void CharacterProjection::SetState(bool collided) {
    ImageMaterial().SetColor("_Color", collided ? _collidedColor : _nonCollidedColor);
    ImageMaterial().SetFloat("_ColorMask", collided ? colorMasks["Red"] : colorMasks["Green"]);
}

}  // namespace pp
