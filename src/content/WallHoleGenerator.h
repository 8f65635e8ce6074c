#pragma once
// Cuts a wall's hole from the character itself: the rig is posed at slide values around the
// wall's own value, every shown body part is projected along the rays' direction (+z) onto the
// wall plane, the covered area is grown by a margin and taken out of the panel. Whatever rig
// and poses the character has, the hole follows them.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "content/SilhouetteGrid.h"
#include "core/PlayerMode.h"
#include "platform/geometry/Polygons.h"
#include "platform/render/Mesh.h"

namespace pp {

class GameObject;
class MeshRenderer;
class Transform;

struct WallSize {
    float width = 4.0f;       // wider than the view across the track at the judging line
    float height = 3.2f;      // above a jump of a 1.75 m character
    float thickness = 0.25f;  // the face at local z 0, the back at +thickness
};

struct HoleSettings {
    float sweep = 0.025f;          // slide values v - sweep .. v + sweep are cut
    float sweepStep = 0.025f / 3;  // between the poses cut (the margin covers what lies between)
    float margin = 0.03f;          // the body's clearance all round
    float cell = 0.01f;            // grid resolution
    float smoothing = 0.002f;      // largest deviation of the outline from the grown shape
};

// The character the holes are cut from: its root's frame is the wall's (x across, y up, the
// floor at y 0); `characters` are the root's children that carry an Animator, in order.
struct SilhouetteRig {
    GameObject* player = nullptr;
    std::vector<GameObject*> characters;
};

// The rig under `player` (children with an Animator).
SilhouetteRig FindSilhouetteRig(GameObject* player);

// Puts the shown characters into the pose of `mode` at slide value `s`.
using PoseFunction = std::function<void(const SilhouetteRig&, PlayerMode, float s)>;
// The game's own way: the mode's state on each animator, "flipTime" = s, evaluated at once.
void PoseWithAnimators(const SilhouetteRig& rig, PlayerMode mode, float s);

// The characters shown in `mode`: the first, and every other one in a two-character mode.
std::vector<GameObject*> ShownCharacters(const SilhouetteRig& rig, PlayerMode mode);

struct WallShape {
    std::vector<Outline> hole;  // grown silhouette, enclosed gaps filled
    std::vector<Region> solid;  // the panel minus the hole
};

class WallHoleGenerator {
  public:
    WallHoleGenerator(SilhouetteRig rig, PoseFunction pose, HoleSettings settings = {},
                      WallSize size = {});

    // The wall of `mode` at slide value `v`. Leaves the rig in the last pose cut (v + sweep).
    WallShape Generate(PlayerMode mode, float v);
    // The covered cells of the last Generate (before growing), for looking at.
    const SilhouetteGrid& grid() const { return grid_; }
    const WallSize& size() const { return size_; }
    const HoleSettings& settings() const { return settings_; }

  private:
    // What the fill needs of a part's mesh, worked out once per mesh.
    struct MeshOutline {
        MeshRef mesh;
        bool convex = false;            // closed and convex: its outline is its corners' hull
        std::vector<uint32_t> corners;  // its distinct vertices
    };
    struct Part {
        Transform* transform;
        const MeshOutline* outline;
        // Inside a part fixed to it by this identity transform (its own or the other's): it
        // is not stamped while the link stays the identity.
        const Transform* coveredBy;
    };
    // Deeper than any rounding of the projection.
    static constexpr float kCoverMargin = 1e-4f;
    void Select(PlayerMode mode);
    void Stamp();
    const MeshOutline& OutlineOf(const MeshRef& mesh);
    bool Covers(const MeshOutline& outer, const MeshOutline& inner);

    SilhouetteRig rig_;
    PoseFunction pose_;
    HoleSettings settings_;
    WallSize size_;
    SilhouetteGrid grid_;
    std::vector<Part> parts_;
    std::vector<std::unique_ptr<MeshOutline>> outlines_;
    std::vector<std::pair<std::pair<const MeshOutline*, const MeshOutline*>, bool>> covering_;
    std::vector<Vec2> projected_, hull_;
};

}  // namespace pp
