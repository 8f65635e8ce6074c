#pragma once
// Meshes of a wall from its solid outline: the render mesh (a slab whose face edges are
// bevelled, so the hole's edge catches the light) and the collider mesh (the plain slab, its
// face and back triangulated in horizontal bands so that rays through the hole stay cheap).
// The face is at local z 0, facing the player (-z); the back at +thickness.

#include <cstdint>
#include <vector>

#include "platform/geometry/Polygons.h"
#include "platform/render/Mesh.h"

namespace pp {

struct WallMeshes {
    MeshRef render;
    MeshRef collider;
};

WallMeshes BuildWallMeshes(const std::vector<Region>& solid, float thickness, float bevel);

}  // namespace pp
