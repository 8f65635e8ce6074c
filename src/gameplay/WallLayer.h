#pragma once
// A wall and the obstacles standing in front of it change layer together: the rays see the
// front wall's obstacles, and not those of the walls further down the row, which the rays would
// otherwise meet through the front wall's hole.

namespace pp {

class GameObject;

// Puts the wall's root on `layer`, and every shown object below it that a ray would meet as an
// obstacle (it carries the obstacle contract, or is a part of an obstacle). Loose pieces and
// decor keep their own layer.
void SetWallLayer(GameObject& wall, int layer);

}  // namespace pp
