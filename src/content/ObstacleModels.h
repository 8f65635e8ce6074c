#pragma once
// The things that dress a run's walls and can be smashed, and the gem: procedural models built
// once per engine as prototypes, with their colliders, loose pieces and effects laid out for the
// obstacle behaviours to pick up by name.
//
// What each behaviour finds under an obstacle's root:
//   Hittable   a kinematic Rigidbody on the root; the parts' box colliders below it make its shape.
//   Piled      a BoxCollider on the root around the pile; "Pieces" holds the loose pieces, each a
//              kinematic Rigidbody with its own collider, so the pile stands still until hit.
//   Breakable  a BoxCollider on the root; "Clean" (shown) holds the whole model, "Pieces/Broken"
//              (hidden) the bits it breaks into, kinematic like a pile's.
//   Animated   a BoxCollider and an Animator on the root, playing "Idle", with "OnCollision".
//   Person     "Character", the character rig in its own colours with kinematic ragdoll bones and
//              its Animator (the one to give a behaviour: it sits on "Character", not on the root)
//              playing the person's idle state, with every state of `PersonStateNames()`; some
//              people bring a seat or a prop of their own under "Props".
// Crashable kinds may carry "IdleParticles" (shown, playing on their own) and
// "CollisionParticles" (hidden; showing it plays the burst). Most stand on a soft dark
// "Shadow". Every object of an obstacle is on the walls' waiting layer: whoever moves a wall onto
// the rays' layer moves the obstacles standing in front of its hole with it (SetObstacleLayer).
// Models are turned to read from the runner's camera: most face it (their front is -z), the deer
// and the burpees are seen side on. Their origin is on the floor under their middle.

#include <string>
#include <vector>

#include "collections/Environment.h"

namespace pp {

class Engine;
class GameObject;

enum class ObstacleKind {
    Sofa,
    FloorLamp,
    CushionPile,
    PersonChillingSofa,
    LogPile,
    TreeStump,
    Deer,
    PersonMeditation,
    Parasol,
    DeckChair,
    Sandcastle,
    PersonSitClapping,
    PersonLeaning,
    WeightStack,
    WeightBench,
    PersonBurpees,
    NeonCubes,
    NeonStar,
    NeonArch,
};
constexpr int kObstacleKindCount = 19;

// Which obstacle behaviour the model is laid out for.
enum class ObstacleBehaviour { Hittable, Piled, Breakable, Animated, Person };

// Where the model belongs in front of a wall.
enum class ObstacleRole {
    InPath,  // in the body's path, just in front of the hole: smashed when the body goes through
    Aside,   // beside the hole, as decor a wide pose may still touch
};

struct ObstacleInfo {
    ObstacleKind kind;
    const char* name;  // the prototype's name, "Sofa" ...
    Environment environment;
    ObstacleBehaviour behaviour;
    ObstacleRole role;
    const char* idleState;  // the state its animator plays when placed; "" without an animator
};

// Every kind, in the order of the enumeration.
const std::vector<ObstacleInfo>& ObstacleTable();
const ObstacleInfo& ObstacleInfoOf(ObstacleKind kind);
// The kinds of one environment, in table order.
std::vector<ObstacleKind> ObstaclesOf(Environment environment);

// The prototype of `kind` in `engine` (built on the first call; the same engine gets the same
// prototype back).
GameObject* BuildObstaclePrototype(Engine& engine, ObstacleKind kind);

// The gem: "Gem" carries a trigger SphereCollider; its first child "Float" carries the Animator
// playing "Float" (a slow bob and turn); "Float/Model" draws the one gem mesh every gem shares.
GameObject* BuildGemPrototype(Engine& engine);

// A person's animator states: the fifteen idle animations a person can play, then "FadeAway"
// (shrinks away once it was hit at a wall) and "OnCollision" (knocked over backwards).
const std::vector<std::string>& PersonStateNames();

// Puts `obstacle` and every object below it on `layer`.
void SetObstacleLayer(GameObject& obstacle, int layer);

// Names of the parts the behaviours look for.
constexpr const char* kObstaclePiecesName = "Pieces";
constexpr const char* kObstacleCleanName = "Clean";
constexpr const char* kObstacleBrokenName = "Broken";
constexpr const char* kObstacleModelName = "Model";
constexpr const char* kIdleParticlesName = "IdleParticles";
constexpr const char* kCollisionParticlesName = "CollisionParticles";
constexpr const char* kObstacleShadowName = "Shadow";
constexpr const char* kPersonCharacterName = "Character";
constexpr const char* kGemFloatName = "Float";

}  // namespace pp
