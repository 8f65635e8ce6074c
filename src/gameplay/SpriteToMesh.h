#pragma once
// Extrudes a 2D outline into a closed prism mesh along z: a front cap, a back cap and the sides.

#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Mesh.h"

namespace pp {

class Outline2D;

class SpriteToMesh {
  public:
    // The outline's points extruded between z = min(frontDistance, 0) and max(backDistance, 0).
    static MeshRef Generate(const Outline2D& outline, float frontDistance, float backDistance);
    // Generate, but the same points and distances give back the mesh made for them while it is
    // still in use (the gates of a level share a few poses); callers must not edit it.
    static MeshRef Shared(const Outline2D& outline, float frontDistance, float backDistance);
    static MeshRef CreateMesh(const std::vector<Vec2>& poly, float frontDistance,
                              float backDistance);
};

}  // namespace pp
