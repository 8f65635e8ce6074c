#pragma once
// How the obstacle behaviours find their parts and what they meet. A template's references
// between its own objects would point into the template once it is cloned, so an obstacle built
// by content names its parts instead and each behaviour finds them under itself when it wakes.

#include <string_view>

namespace pp {

class Collider;
class Component;
class GameObject;
class ICollided;
class Transform;

// Children an obstacle's behaviour looks for, by name.
inline constexpr std::string_view kObstaclePiecesName = "Pieces";  // the loose pieces' parent
inline constexpr std::string_view kObstacleCleanName = "Clean";    // a breakable, whole
inline constexpr std::string_view kObstacleBrokenName = "Broken";  // a breakable, in bits
inline constexpr std::string_view kIdleParticlesName = "IdleParticles";
inline constexpr std::string_view kCollisionParticlesName = "CollisionParticles";

// The first object named `name` at or below `root`, depth first, hidden ones included.
Transform* FindInTree(Transform& root, std::string_view name);

// Whether `reference` lies in a template: a live obstacle's reference copied from its template
// points there, and is looked up again under the live obstacle instead.
bool InTemplate(const Component* reference);
bool InTemplate(const GameObject* reference);
bool InTemplate(const Transform* reference);

// The smashable obstacle a ray met through `collider`: the thing itself, or the obstacle a
// part of it names. nullptr for a wall or anything else.
ICollided* ObstacleOf(const Collider* collider);
// Whether rays meeting this object meet an obstacle (it carries the contract or is a part).
bool IsObstacleSurface(const GameObject& object);

// Whether `object` belongs to the runner: it or one of its parents is tagged "Player" (a
// contact reports the limb that touched, the tag is on the character's root).
bool IsPartOfPlayer(const GameObject* object);

}  // namespace pp
