#pragma once
// The player object of the game scene: root "Player" (tag "Player") with the Player component,
// child 0 "Character1" and child 1 "Character2" (inactive; shown in the two-character mode).
// Each character is a 1.75 m box-and-capsule figure with an Animator holding the state of every
// move, a bone hierarchy under "Hips" and "RayGenPoint" markers on the limbs.

#include "platform/math/Math.h"

namespace pp {

class Engine;
class GameObject;
class Transform;

constexpr float kCharacterHeight = 1.75f;
// Distance between the two characters of a two-character mode.
constexpr float kCharacterSpacing = 0.9f;

// A live player object under `parent` at local `position`. Character 2 stands to the right.
GameObject* BuildPlayer(Engine& engine, Transform* parent = nullptr, Vec3 position = {});

}  // namespace pp
