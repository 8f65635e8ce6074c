#pragma once
// A static triangle mesh. Bullet's tree over the triangles is built once per mesh and version,
// kept while the mesh lives and shared by every collider of that mesh; an instance whose world
// scale is not one wraps it in a scaled shape of its own. Editing the mesh (and marking it
// changed) rebuilds the shapes of its colliders at the next physics step.

#include <cstddef>
#include <cstdint>

#include "platform/physics/Collider.h"
#include "platform/render/Mesh.h"

namespace pp {

class MeshCollider : public Cloneable<MeshCollider, Collider> {
  public:
    MeshRef sharedMesh;  // shared with clones; read-only here

    // Trees built over meshes since the program started, and those kept for meshes that live
    // (for the benchmarks and the tests of the sharing).
    static uint64_t treesBuilt();
    static size_t liveTrees();

  private:
    void Describe(ShapeKey& key) const override {
        key.mesh = sharedMesh.get();
        if (sharedMesh) sharedMesh->Realize();  // its version changes as it is made
        key.meshVersion = sharedMesh ? sharedMesh->version() : 0;
    }
    btCollisionShape* CreateShape(ColliderNative& native) const override;
    void ApplyScale(ColliderNative& native, Vec3 scale) const override;
};

}  // namespace pp
