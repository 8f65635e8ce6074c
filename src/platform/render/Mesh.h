#pragma once
// Triangle mesh data on the CPU. Renderers upload it; colliders read it.

#include <atomic>
#include <cstdint>
#include <functional>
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

    Bounds bounds() const {
        Realize();
        return bounds_;
    }
    void RecalculateBounds();
    // Flat or smooth normals from the triangles (per vertex, area-weighted).
    void RecalculateNormals();
    // Bumped on every change that a renderer's uploaded copy must follow.
    uint64_t version() const { return version_; }
    void MarkChanged() { ++version_; }

    // A mesh only drawn (the scenery) can be made when first needed: `build` fills it the first
    // time `Realize` or `bounds()` is called, so a run where nothing draws never makes it. Every
    // reader of the data (the renderer's upload, a collider) calls `Realize` first.
    void BuildLater(std::function<void(Mesh&)> build);
    void Realize() const;
    bool Realized() const { return !pending_.load(std::memory_order_acquire); }

  private:
    mutable std::function<void(Mesh&)> build_;
    mutable std::atomic<bool> pending_{false};
    Bounds bounds_{};
    uint64_t version_ = 1;
};

using MeshRef = std::shared_ptr<Mesh>;

}  // namespace pp
