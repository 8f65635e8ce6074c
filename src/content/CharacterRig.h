#pragma once
// The character model: a rounded capsule-and-box humanoid 1.75 m tall, standing at its origin
// facing +z, with the bone hierarchy the pose clips animate:
//   Hips (root) > Spine > Chest > Neck > Head, and per side (_L at -x, _R at +x)
//   Chest > Shoulder > UpperArm > Forearm > Hand, Hips > Thigh > Shin > Foot.
// Every body part is a Rigidbody (kinematic until the ragdoll falls) with a collider and a
// RagdollJoint to the bone above, on a layer the pass-test rays ignore. Under the character:
// the outfit variants by name (pants, shirts, shoes as switches over pieces on the bones; hair
// and accessories on the head) and the "RayGenPoint" markers inside the body.

#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Mesh.h"

namespace pp {

class Engine;
class GameObject;
class Transform;

constexpr float kCharacterHeight = 1.75f;
// The ragdoll's layer: not "Stencil", and not one a wall uses.
constexpr int kCharacterLayer = 8;

// Colours of one character; the outfit variants keep their own cloth colours.
struct CharacterLook {
    Color skin{0.96f, 0.76f, 0.62f, 1};
    std::string hair = "TCP_Female_Hairstyle_10A";  // the hairstyle shown
    std::string pants, shirt, shoes;                // the variants shown
    std::string accessory = "Headband";             // "Headband", "Glasses" or "Cap"
};

struct CharacterParts {
    GameObject* root = nullptr;  // carries the Animator
    Transform* hips = nullptr;   // the bone root
    Transform* hairParent = nullptr;
    GameObject* accessoriesParent = nullptr;
};

// Bone names, root first, parents before children.
const std::vector<std::string>& RigBoneNames();
// The object names of the outfit variants every character carries.
const std::vector<std::string>& OutfitVariantNames();

// What a skin chooses from: each kind of outfit comes in a few shapes, named by style.
enum class OutfitPart { Pants, Shirt, Shoes, Hair, Accessory };
// A mesh of an outfit shape, on the rig bone it dresses (so the pose moves it).
struct RigPiece {
    std::string bone;
    MeshRef mesh;
};
// The styles of one kind ("trousers", "shorts" ...), in a stable order; "none" is not listed.
const std::vector<std::string>& OutfitStyles(OutfitPart part);
// The pieces of one style; empty for "none" or a name that is not a style of that kind.
std::vector<RigPiece> OutfitStylePieces(OutfitPart part, const std::string& style);

// Builds a character named `name` under `parent` at local `position`, with an Animator that
// has a pose state for every move (`withMoves` false: no state at all, for a bystander that plays
// states of its own). A character built hidden (`shown` false) joins the physics only when it is
// first shown.
CharacterParts BuildCharacter(Engine& engine, Transform* parent, const std::string& name,
                              Vec3 position, const CharacterLook& look, bool shown = true,
                              bool withMoves = true);

}  // namespace pp
