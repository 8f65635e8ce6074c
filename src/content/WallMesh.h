#pragma once
// Meshes of a wall from its solid outline: the render mesh (a slab whose face edges are
// bevelled, so the hole's edge catches the light) and the collider mesh (the plain slab, its
// face cut in trapezoids along the outline so that rays through the hole stay cheap).
// The face is at local z 0, facing the player (-z); the back at +thickness.

#include <cstdint>
#include <vector>

#include "platform/geometry/Polygons.h"
#include "platform/render/Mesh.h"

namespace pp {

// Triangles over `region` (outer counter-clockwise, holes clockwise; fixed up if not), as
// indices into `points`, which receives the outer loop then each hole's points. The triangles
// run counter-clockwise.
std::vector<uint32_t> TriangulateRegion(const Region& region, std::vector<Vec2>& points);

struct WallMeshes {
    MeshRef render;
    MeshRef collider;
};

WallMeshes BuildWallMeshes(const std::vector<Region>& solid, float thickness, float bevel);

}  // namespace pp
