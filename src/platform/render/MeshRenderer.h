#pragma once
// Draws a mesh with a material. sharedMaterial is shared with every renderer using it;
// material() gives this renderer its own copy on first use, so writes stay local.

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace pp {

// A renderer's material: one shared with other renderers, or the renderer's own, which a copy of
// the renderer copies in turn, so two renderers never write into one own material.
class RendererMaterial {
  public:
    RendererMaterial() = default;
    explicit RendererMaterial(MaterialRef shared) : material_(std::move(shared)) {}
    RendererMaterial(const RendererMaterial& o)
        : material_(o.own_ && o.material_ ? std::make_shared<Material>(*o.material_) : o.material_),
          own_(o.own_) {}
    RendererMaterial& operator=(const RendererMaterial&) = delete;

    const MaterialRef& get() const { return material_; }
    bool own() const { return own_; }
    void Share(MaterialRef m) {
        material_ = std::move(m);
        own_ = false;
    }
    // The own material, copied from the shared one the first time.
    Material& Own();

  private:
    MaterialRef material_;
    bool own_ = false;
};

class MeshRenderer : public Cloneable<MeshRenderer> {
  public:
    bool castShadows = true;

    MeshRenderer() = default;
    MeshRenderer(MeshRef mesh, MaterialRef material)
        : mesh_(std::move(mesh)), material_(std::move(material)) {}

    const MeshRef& mesh() const { return mesh_; }
    void SetMesh(MeshRef mesh) { mesh_ = std::move(mesh); }

    const MaterialRef& sharedMaterial() const { return material_.get(); }
    void SetSharedMaterial(MaterialRef m) { material_.Share(std::move(m)); }
    // This renderer's own material (copied from the shared one the first time).
    Material& material() { return material_.Own(); }
    bool hasOwnMaterial() const { return material_.own(); }

  private:
    MeshRef mesh_;
    RendererMaterial material_;
};

}  // namespace pp
