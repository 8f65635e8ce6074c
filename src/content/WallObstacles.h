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
struct WallTemplateShape;

// Between an obstacle's back and the wall's face.
constexpr float kObstacleBackGap = 0.03f;
// Furniture beside the hole stands at least this far out from the middle, and this far clear of
// the hole.
constexpr float kAsideNearest = 1.0f;
constexpr float kAsideClearance = 0.15f;
// How far ahead of the body's root a wall is judged (the judging lines of levels.json): a ray
// meets an obstacle's face only from behind it.
constexpr float kJudgedAhead = 0.4f;
// Of a move's five walls, the one a person stands by.
constexpr int kPersonVariant = 3;

// Fills the group of `environment` of the wall cut as `wall`; the group's prop stands at x
// `propX`.
void PlaceWallObstacles(Transform& group, Environment environment, const WallTemplateShape& wall,
                        float propX);

}  // namespace pp
