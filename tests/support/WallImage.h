#pragma once
// A picture of a wall for looking at: the solid face in the wall's colour, the covered cells
// of the silhouette in grey, the hole's outline in red and the markers at the wall's own value
// in green. 100 pixels a metre.

#include <string>
#include <vector>

#include "content/WallHoleGenerator.h"
#include "content/WallMesh.h"

namespace pp {

bool WriteWallImage(const std::string& path, const WallShape& shape, const WallMeshes& meshes,
                    const SilhouetteGrid* grid, const std::vector<Vec2>& markers,
                    WallSize size = {}, float pixelsPerMetre = 100);

}  // namespace pp
