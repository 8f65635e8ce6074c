#pragma once
// A static triangle mesh. The triangles are copied when the collider enters the world, so later
// edits of the mesh need a disable/enable to be seen.

#include "platform/physics/Collider.h"
#include "platform/render/Mesh.h"

namespace pp {

class MeshCollider : public Cloneable<MeshCollider, Collider> {
  public:
    MeshRef sharedMesh;  // shared with clones; read-only here

  private:
    void Describe(ShapeKey& key) const override {
        key.mesh = sharedMesh.get();
        key.meshVersion = sharedMesh ? sharedMesh->version() : 0;
    }
    btCollisionShape* CreateShape(ColliderNative& native) const override;
};

}  // namespace pp
