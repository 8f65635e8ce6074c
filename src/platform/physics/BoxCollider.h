/*
 * A box whose three edge lengths go into its shape key, so that editing one outdates the built
 * shape.
 */
#pragma once

#include "platform/physics/Collider.h"

namespace pp {

class BoxCollider : public Cloneable<BoxCollider, Collider> {
  public:
    Vec3 size{1, 1, 1};

  private:
    void Describe(ShapeKey& key) const override {
        key.values[0] = size.x;
        key.values[1] = size.y;
        key.values[2] = size.z;
    }
    btCollisionShape* CreateShape(ColliderNative& native) const override;
};

}  // namespace pp
