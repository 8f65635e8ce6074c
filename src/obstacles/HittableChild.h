#pragma once
// A part of a smashable obstacle (a limb of a person, a leg of a table): a ray that meets the part
// has met the obstacle it names.

#include "platform/scene/Component.h"

namespace pp {

class ICollided;

class HittableChild : public Cloneable<HittableChild> {
  public:
    ICollided* hittableObstacle = nullptr;  // the obstacle this part belongs to
};

}  // namespace pp
