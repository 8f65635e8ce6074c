#pragma once
// A wall and the obstacles standing in front of it change layer together: the rays see the
// front wall's obstacles, and not those of the walls further down the row, which the rays would
// otherwise meet through the front wall's hole. Only on the rays' layer do the obstacles take
// part in the physics at all: a row of walls then carries only the front wall's obstacles
// through each step, and the others wait outside the physics world.

namespace pp {

class GameObject;

// Puts the wall's root on `layer`, and every shown object at or below it that a ray would meet
// as an obstacle (it carries the obstacle contract, or is a part of an obstacle). On the
// "Stencil" layer their bodies and colliders are switched on, on any other off. Loose pieces and
// decor keep their own layer and state. Also for an obstacle on its own.
void SetWallLayer(GameObject& wall, int layer);

}  // namespace pp
