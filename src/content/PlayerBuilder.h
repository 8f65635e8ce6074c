#pragma once
// The player object of the game scene: root "Player" (tag "Player") with the Player component,
// child 0 "Character1" and child 1 "Character2" (inactive; shown in the two-character mode).
// Each character is the rig of CharacterRig.h: an Animator holding the pose clip of every move,
// ragdoll bones under "Hips", outfit variants, the skin variants under "Skins" (SkinVariants.h)
// and "RayGenPoint" markers inside the body.

#include "content/CharacterRig.h"
#include "platform/math/Math.h"

namespace pp {

class Engine;
class GameObject;
class Transform;

// Distance between the two characters of a two-character mode.
constexpr float kCharacterSpacing = 0.9f;

// A live player object under `parent` at local `position`, cloned from a prototype built once per
// engine (a level's scene load only clones it). Character 2 stands to the right.
GameObject* BuildPlayer(Engine& engine, Transform* parent = nullptr, Vec3 position = {});

}  // namespace pp
