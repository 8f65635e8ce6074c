#pragma once
// Cuts a wall's hole from the character itself: the rig is posed at slide values around the
// wall's own value, every shown body part is projected along the rays' direction (+z) onto the
// wall plane, the covered area is grown by a margin and taken out of the panel. Whatever rig
// and poses the character has, the hole follows them. The posing touches the scene (the main
// thread's); the cut from the poses taken is plain data (content/WallCutter).

#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "content/WallCutter.h"
#include "core/PlayerMode.h"

namespace pp {

class GameObject;
class Transform;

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

class WallHoleGenerator {
  public:
    WallHoleGenerator(SilhouetteRig rig, PoseFunction pose, HoleSettings settings = {},
                      WallSize size = {});

    // The poses the wall of `mode` at slide value `v` is cut from (main thread: it poses the
    // rig). Leaves the rig in the last pose taken (v + sweep).
    WallPoses Capture(PlayerMode mode, float v);
    // The wall of `mode` at slide value `v`: Capture, then cut here.
    WallShape Generate(PlayerMode mode, float v);
    // The covered cells of the last Generate (before growing), for looking at.
    const SilhouetteGrid& grid() const { return cutter_.grid(); }
    const WallSize& size() const { return cutter_.size(); }
    const HoleSettings& settings() const { return cutter_.settings(); }

  private:
    struct Outlined {
        MeshRef mesh;
        std::shared_ptr<const PartOutline> outline;
    };
    struct Part {
        Transform* transform;
        const Outlined* outlined;
        // Inside a part fixed to it by this identity transform (its own or the other's): it
        // is not stamped while the link stays the identity.
        const Transform* coveredBy;
    };
    // Deeper than any rounding of the projection.
    static constexpr float kCoverMargin = 1e-4f;
    void Select(PlayerMode mode);
    const Outlined& OutlineOf(const MeshRef& mesh);
    bool Covers(const Outlined& outer, const Outlined& inner);

    SilhouetteRig rig_;
    PoseFunction pose_;
    WallCutter cutter_;
    std::vector<Part> parts_;
    std::deque<Outlined> outlines_;  // parts point into it
    std::vector<std::pair<std::pair<const Outlined*, const Outlined*>, bool>> covering_;
};

}  // namespace pp
