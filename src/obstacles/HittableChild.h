#pragma once
// A part of a hittable obstacle (a limb of a person, a leg of a sofa): a ray that meets the part
// has met the obstacle it names, and the runner entering the part's trigger runs into it.

#include "platform/scene/Component.h"
#include "platform/scene/ObjectPtr.h"

namespace pp {

class HittableObstacle;

class HittableChild : public Cloneable<HittableChild> {
  public:
    ObjectPtr<HittableObstacle> hittableObstacle;  // the obstacle this part belongs to

    void OnTriggerEnter(Collider* other) override;
};

}  // namespace pp
