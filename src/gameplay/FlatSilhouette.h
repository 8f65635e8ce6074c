#pragma once
// A live silhouette of a body on this object's plane: every mesh under `source` is drawn again,
// squashed along world z onto the plane (its x and y kept), following the body's pose every
// frame. All parts share one material, so a tint of that material tints the whole silhouette.
// Put it after the body in the scene: the body's animators pose it in their LateUpdate, and
// this one copies the pose in its own.

#include <vector>

#include "platform/render/Material.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/ObjectPtr.h"
#include "platform/scene/PerInstance.h"

namespace pp {

class MeshRenderer;
class Transform;

class FlatSilhouette : public Cloneable<FlatSilhouette> {
  public:
    ObjectPtr<Transform> source;  // the body (its root)
    MaterialRef material;         // shared by every part

    // How much of the body's depth is left: enough to keep the parts' drawing order stable,
    // too little to see.
    static constexpr float kDepthScale = 0.001f;

    // One per mesh renderer found under `source`, shown while that renderer is.
    struct Part {
        Handle<MeshRenderer> from;
        MeshRenderer* to = nullptr;
    };
    const std::vector<Part>& parts() const { return live_.parts; }

  protected:
    void Awake() override;
    void LateUpdate() override;

  private:
    // Makes one part per mesh renderer of the body, once (and again if one of them goes).
    void CollectParts();
    void Follow(const Part& part) const;

    struct Live {
        Transform* flat = nullptr;  // the squashing parent of the parts
        std::vector<Part> parts;
    };
    PerInstance<Live> live_;
};

}  // namespace pp
