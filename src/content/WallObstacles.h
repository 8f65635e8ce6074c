#pragma once
// The obstacles of each environment in front of the wall templates. In every group a crashable
// stands in the body's path where it can, its back against the wall under the hole, where the
// rays meet it through the hole and fever smashes it; beyond the hole, on the side the group's
// small prop leaves free, stands a piece of furniture, or on one wall of each move a person. The
// rays meet an obstacle in the path only where the hole is behind it, so it never hides the wall
// a pose must miss.

#include "collections/Environment.h"

namespace pp {

class Transform;
struct WallShape;

// Fills the group of `environment` of the wall of move number `move`, variant `variant` (1 ..),
// whose hole is `shape`; the group's prop stands at x `propX`.
void PlaceWallObstacles(Transform& group, Environment environment, const WallShape& shape,
                        int variant, int move, float propX);

}  // namespace pp
