#pragma once
// Meshes of a wall from its solid outline: the render mesh (a slab whose face edges are
// bevelled, so the hole's edge catches the light, and whose rim has a shade of its own) and the
// collider mesh (the plain slab, its face cut in trapezoids along the outline so that rays
// through the hole stay cheap). The face is at local z 0, facing the player (-z); the back at
// +thickness.

#include <cstdint>
#include <vector>

#include "platform/geometry/Polygons.h"
#include "platform/render/Mesh.h"

namespace pp {

// Vertex shades of the render mesh, multiplied with the wall's own colour (one mesh serves every
// environment's colour). The face and back show that colour; the bevel along every edge is lit
// a little brighter, catching the light; the rim, the inside of the hole, is much darker, so the
// hole's outline reads against whatever shows through it, a wall of the same colour included.
constexpr Color kWallFaceShade{1, 1, 1, 1};
constexpr Color kWallBevelShade{1.15f, 1.1f, 1.0f, 1};
constexpr Color kWallRimShade{0.42f, 0.36f, 0.34f, 1};

struct WallMeshes {
    MeshRef render;
    MeshRef collider;
};

// The back face of the wall as a panel that hides what stands behind it: the rectangle around
// the outline, open over the box around every point of the outline but the rectangle's corners
// (a hole, or a notch cut into an edge), and around any corner the outline cuts off. Without a
// point inside, the panel is closed.
PanelOccluder WallPanel(const std::vector<Region>& solid, float thickness);

// The render mesh carries its WallPanel.
WallMeshes BuildWallMeshes(const std::vector<Region>& solid, float thickness, float bevel);

}  // namespace pp
