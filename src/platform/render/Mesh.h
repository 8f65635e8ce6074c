#pragma once
// Triangle mesh data on the CPU. Renderers upload it; colliders read it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace pp {

struct Bounds {
    Vec3 min{}, max{};
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
};

class Mesh {
  public:
    std::string name;
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<Color> colors;  // optional per-vertex tint
    std::vector<uint32_t> indices;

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
