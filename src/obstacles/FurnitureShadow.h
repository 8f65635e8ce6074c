#pragma once
// The soft shadow under a piece of furniture or a person. It only marks the shadow's renderer and
// the light it answers to: the shadow is drawn as it was built, whatever the quality setting.

#include "platform/scene/Component.h"
#include "platform/scene/ObjectPtr.h"

namespace pp {

class MeshRenderer;
class Light;

class FurnitureShadow : public Cloneable<FurnitureShadow> {
  public:
    ObjectPtr<MeshRenderer> meshRenderer;
    ObjectPtr<Light> light;
};

}  // namespace pp
