#pragma once
// What the rays and the contacts meet, as the obstacles see it.

namespace pp {

class Collider;
class GameObject;
class ICollided;

// The smashable obstacle a ray met through `collider`: the thing itself, or the obstacle a
// part of it names. nullptr for a wall or anything else.
ICollided* ObstacleOf(const Collider* collider);
// Whether rays meeting this object meet an obstacle (it carries the contract or is a part).
bool IsObstacleSurface(const GameObject& object);

}  // namespace pp
