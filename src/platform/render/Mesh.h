#pragma once
// Triangle mesh data on the CPU. Renderers upload it; colliders read it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace pp {

struct Bounds {
    Vec3 min{}, max{};
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
};

// A flat panel of a mesh that nothing shows through but its openings: the plane z = `z` of the
// mesh's own space, solid over the rectangle `min`..`max` except inside `openMin`..`openMax` (the
// box around every opening; empty when min > max). The renderer skips what such a panel hides
// wholly (the walls and props down the row behind the front wall).
struct PanelOccluder {
    float z = 0;
    Vec2 min{}, max{};
    Vec2 openMin{1, 1}, openMax{0, 0};
};

class Mesh {
  public:
    std::string name;
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<Color> colors;  // optional per-vertex tint
    std::vector<uint32_t> indices;
    std::optional<PanelOccluder> occluder;  // set by content that knows the mesh is such a panel

    Bounds bounds() const { return bounds_; }
    void RecalculateBounds();
    // Flat or smooth normals from the triangles (per vertex, area-weighted).
    void RecalculateNormals();
    // Bumped on every change that a renderer's uploaded copy must follow.
    uint64_t version() const { return version_; }
    void MarkChanged() { ++version_; }

  private:
    Bounds bounds_{};
    uint64_t version_ = 1;
};

using MeshRef = std::shared_ptr<Mesh>;

}  // namespace pp
