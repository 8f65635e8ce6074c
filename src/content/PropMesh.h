#pragma once
// A low-poly, flat-shaded, vertex-coloured mesh put together from placed solids: boxes, faceted
// columns and cones, faceted balls. The obstacles and the gem are made of it, one mesh per rigid
// piece, so a whole sofa is one draw and every face keeps its own flat colour.

#include <span>
#include <string>

#include "platform/render/Mesh.h"

namespace pp {

// Where a solid sits in the mesh: scaled first, then turned, then moved.
struct Place {
    Vec3 at{};
    Quat turn = Quat::Identity();
    Vec3 scale = Vec3::One();
};
// A place from a position, Euler degrees and a scale.
inline Place At(Vec3 at, Vec3 eulerDeg = {}, Vec3 scale = Vec3::One()) {
    return {at, Quat::Euler(eulerDeg), scale};
}

class PropMesh {
  public:
    // A box of `size` centred on the place.
    void Box(const Place& place, Vec3 size, Color color);
    // A faceted column standing on its base at the place, `height` up its local y, `sides` flat
    // faces from `bottomRadius` to `topRadius` (0 makes a cone, a point at the top). The side
    // faces take `sideColors` in turn (stripes); both caps take `capColor`.
    void Column(const Place& place, float bottomRadius, float topRadius, float height, int sides,
                std::span<const Color> sideColors, Color capColor);
    void Column(const Place& place, float bottomRadius, float topRadius, float height, int sides,
                Color color) {
        Column(place, bottomRadius, topRadius, height, sides, std::span(&color, 1), color);
    }
    // A faceted ball centred on the place (`rings` bands from pole to pole, `segments` around).
    void Ball(const Place& place, float radius, int rings, int segments, Color color);
    // One flat convex face, corners in order around it.
    void Face(std::span<const Vec3> corners, Color color);

    bool empty() const { return mesh_->vertices.empty(); }
    // The finished mesh (flat normals and bounds computed); the builder starts over.
    MeshRef Finish(std::string name);

  private:
    MeshRef mesh_ = std::make_shared<Mesh>();
};

}  // namespace pp
