/*
 * A collider shaped as a ball, whose shape key holds the unscaled radius because scale is applied
 * to the shape separately.
 */
#pragma once

#include "platform/physics/Collider.h"

namespace pp {

class SphereCollider : public Cloneable<SphereCollider, Collider> {
  public:
    float radius = 0.5f;

  private:
    void Describe(ShapeKey& key) const override { key.values[0] = radius; }
    btCollisionShape* CreateShape(ColliderNative& native) const override;
    void ApplyScale(ColliderNative& native, Vec3 scale) const override;
};

}  // namespace pp
