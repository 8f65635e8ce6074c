#pragma once

#include "platform/physics/Collider.h"

namespace pp {

class CapsuleCollider : public Cloneable<CapsuleCollider, Collider> {
  public:
    float radius = 0.5f;
    float height = 2.0f;  // end to end, caps included
    int axis = 1;         // 0 = x, 1 = y, 2 = z

  private:
    void Describe(ShapeKey& key) const override {
        key.values[0] = radius;
        key.values[1] = height;
        key.values[2] = static_cast<float>(axis);
    }
    btCollisionShape* CreateShape(ColliderNative& native) const override;
};

}  // namespace pp
