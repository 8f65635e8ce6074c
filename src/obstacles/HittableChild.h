#pragma once
// A part of a hittable obstacle (a limb of a person, a leg of a sofa): a ray that meets the part
// has met the obstacle it names, and the runner entering the part's trigger runs into it.

#include "platform/scene/Component.h"

namespace pp {

class HittableObstacle;

class HittableChild : public Cloneable<HittableChild> {
  public:
    // The obstacle this part belongs to; left unset, the nearest one above the part when it
    // wakes (a template's parts cannot point at their clone's obstacle).
    HittableObstacle* hittableObstacle = nullptr;

    void OnTriggerEnter(Collider* other) override;

  protected:
    void Awake() override;
};

}  // namespace pp
