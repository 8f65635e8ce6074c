#pragma once
// Builds one vertex-coloured mesh out of many coloured boxes, so a room full of furniture is one
// object and one draw call instead of hundreds.

#include <string>

#include "platform/render/Mesh.h"

namespace pp {

class MeshBatch {
  public:
    // An axis-aligned box, flat-shaded, in the batch's local space.
    void Box(Vec3 min, Vec3 max, Color color);
    // A box turned by `yawDeg` about the vertical axis through its centre.
    void TurnedBox(Vec3 center, Vec3 size, float yawDeg, Color color);
    // A box narrowing (or widening) upward: a rectangle of half sizes `bottomHalf` (x, z) at
    // `base`, one of `topHalf` `height` above it. Pine crowns, roofs, dunes, a pyramid's point.
    void Frustum(Vec3 base, Vec2 bottomHalf, Vec2 topHalf, float height, Color color);
    // A bar from point `a` to point `b`, in any direction, `width` across (level) and `height`
    // thick: slanted tubes, leaning trunks, drooping leaves.
    void Beam(Vec3 a, Vec3 b, float width, float height, Color color);
    // A level rectangle facing up at height `y`: a floor's top where nothing shows the sides
    // (a sixth of a box's vertices).
    void FlatTop(float x0, float z0, float x1, float z1, float y, Color color);
    bool empty() const { return mesh_->vertices.empty(); }
    // The finished mesh (normals and bounds computed); the batch starts over.
    MeshRef Finish(std::string name);

  private:
    MeshRef mesh_ = std::make_shared<Mesh>();
};

}  // namespace pp
