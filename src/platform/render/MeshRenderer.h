#pragma once
// Draws a mesh with a material. sharedMaterial is shared with every renderer using it;
// material() gives this renderer its own copy on first use, so writes stay local.

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace pp {

class MeshRenderer : public Cloneable<MeshRenderer> {
  public:
    bool castShadows = true;

    MeshRenderer() = default;
    MeshRenderer(MeshRef mesh, MaterialRef material)
        : mesh_(std::move(mesh)), shared_(std::move(material)) {}
    // A clone gets its own copy of an own material, never the original's.
    MeshRenderer(const MeshRenderer& o)
        : Cloneable(o),
          castShadows(o.castShadows),
          mesh_(o.mesh_),
          shared_(o.ownsCopy_ && o.shared_ ? std::make_shared<Material>(*o.shared_) : o.shared_),
          ownsCopy_(o.ownsCopy_) {}

    const MeshRef& mesh() const { return mesh_; }
    void SetMesh(MeshRef mesh) { mesh_ = std::move(mesh); }

    const MaterialRef& sharedMaterial() const { return shared_; }
    void SetSharedMaterial(MaterialRef m) {
        shared_ = std::move(m);
        ownsCopy_ = false;
    }
    // This renderer's own material (copied from the shared one the first time).
    Material& material();
    bool hasOwnMaterial() const { return ownsCopy_; }

  private:
    MeshRef mesh_;
    MaterialRef shared_;
    bool ownsCopy_ = false;
};

}  // namespace pp
