#pragma once
// A live silhouette of a body on this object's plane: the body's tree of transforms is mirrored
// under a parent squashed along world z, every mesh of it drawn again there, so the silhouette
// keeps the body's x and y and lies flat on the plane. Each frame the mirror copies the local
// poses and the shown state of the body's tree, which is all it costs. All parts share one
// material, so a tint of that material tints the whole silhouette.
// Put it after the body in the scene: the body's animators pose it in their LateUpdate, and
// this one copies the pose in its own.

#include <vector>

#include "platform/render/Material.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/ObjectPtr.h"
#include "platform/scene/PerInstance.h"

namespace pp {

class GameObject;
class MeshRenderer;
class Transform;

class FlatSilhouette : public Cloneable<FlatSilhouette> {
  public:
    ObjectPtr<Transform> source;  // the body: a root of the scene
    MaterialRef material;         // shared by every part

    // How much of the body's depth is left: enough to keep the parts' drawing order stable,
    // too little to see.
    static constexpr float kDepthScale = 0.001f;

    // A mesh of the body and its copy on the plane.
    struct Part {
        Handle<MeshRenderer> from;
        MeshRenderer* to = nullptr;
    };
    const std::vector<Part>& parts() const { return live_.parts; }

  protected:
    void Awake() override;
    void LateUpdate() override;

  private:
    struct Node {
        Handle<GameObject> from;
        Transform* to = nullptr;
    };
    // Mirrors the body's tree once (and again if a piece of it goes).
    void Build();
    void Mirror(Transform& from, Transform& to);

    struct Live {
        Transform* flat = nullptr;  // the squashing parent of the mirror
        std::vector<Node> nodes;    // the body's transforms, root first
        std::vector<Part> parts;
    };
    PerInstance<Live> live_;
};

}  // namespace pp
