#pragma once
// The cutting of a wall's hole from poses already taken: each pose's parts are projected along
// the rays' direction (+z) onto the wall plane and filled into a grid, the covered area is
// traced, grown by a margin and taken out of the panel. Plain data in and out, nothing of the
// scene: a cutter may work on a thread of its own (one cutter per thread), and the same poses
// give the same wall, to the bit, on any thread.

#include <memory>
#include <vector>

#include "content/SilhouetteGrid.h"
#include "platform/geometry/PlaneMath.h"
#include "platform/geometry/Polygons.h"
#include "platform/math/Math.h"
#include "platform/render/Mesh.h"

namespace pp {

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

struct WallShape {
    std::vector<Outline> hole;         // grown silhouette, enclosed gaps filled
    std::vector<Region> solid;         // the panel minus the hole
    std::vector<LoopIndex> holeIndex;  // one per hole outline, for telling points in the hole
};

// What the cut needs of a part's mesh, worked out once per mesh and never changed after.
struct PartOutline {
    bool convex = false;            // closed and convex: it covers the hull of its corners
    std::vector<Vec3> corners;      // its distinct vertices
    std::vector<Vec3> vertices;     // any other part: its triangles
    std::vector<uint32_t> indices;  // (only where a valid index)
};
std::shared_ptr<const PartOutline> MakePartOutline(const Mesh& mesh);

// One pose of the sweep: where each part to stamp stands, and the frame of the wall.
struct SweepPose {
    struct Part {
        const PartOutline* outline;
        Mat4 world;
    };
    Vec3 origin{};  // the rig's root: the wall's frame
    Quat toRoot = Quat::Identity();
    std::vector<Part> parts;
};

// The poses a wall is cut from, holding the outlines they point to.
struct WallPoses {
    std::vector<SweepPose> poses;
    std::vector<std::shared_ptr<const PartOutline>> outlines;
    std::vector<Vec3> rayPoints;  // the body's ray origins at the wall's own slide value
};

class WallCutter {
  public:
    explicit WallCutter(HoleSettings settings = {}, WallSize size = {});

    WallShape Cut(const WallPoses& poses);
    // The covered cells of the last Cut (before growing), for looking at.
    const SilhouetteGrid& grid() const { return grid_; }
    const HoleSettings& settings() const { return settings_; }
    const WallSize& size() const { return size_; }

  private:
    void Stamp(const SweepPose& pose);

    HoleSettings settings_;
    WallSize size_;
    SilhouetteGrid grid_;
    std::vector<Vec2> projected_, hull_;
};

}  // namespace pp
