#include "gameplay/CharacterProjection.h"

#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

namespace pp {

Material* CharacterProjection::ImageMaterial() const {
    auto* renderer = GetComponent<MeshRenderer>();
    return renderer ? &renderer->material() : nullptr;
}

void CharacterProjection::ResetState() {
    if (Material* m = ImageMaterial()) {
        m->SetColor("_Color", defaultColor_);
        m->SetFloat("_ColorMask", colorMasks["Black"]);
    }
}

void CharacterProjection::SetState(bool collided) {
    if (Material* m = ImageMaterial()) {
        m->SetColor("_Color", collided ? collidedColor_ : nonCollidedColor_);
        m->SetFloat("_ColorMask", collided ? colorMasks["Red"] : colorMasks["Green"]);
    }
}

}  // namespace pp
