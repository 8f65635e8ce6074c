/*
 * Builds a jointed character out of capsule meshes, with a collider and a ragdoll body on every
 * bone, and dresses it. Bones() expands hand-written half tables into one list with parents first;
 * later code refers to bones by name or by their index in that list. Most clothes are derived from
 * the bones' own body shapes, so resizing a bone resizes what covers it. BuildCharacter makes the
 * root, the bones, the clothes, the head pieces, the markers and finally the animator, creating
 * all rig variants and activating just those the look names. The style functions serve skins from
 * a second table that points back at the same variants or holds its own shapes. The tables and the
 * mesh cache are filled on first use and then kept.
 */
#include "content/CharacterRig.h"

#include <array>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "content/OutfitVariant.h"
#include "content/PoseLibrary.h"
#include "core/PlayerMode.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/RagdollJoint.h"
#include "platform/physics/RagdollSetup.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/scene/Engine.h"

namespace pp {
namespace {

// A rounded solid in a bone's space: a capsule along `axis`, squashed by `scale`.
struct Shape {
    Vec3 center;
    float radius;
    float height;  // end to end; 2 x radius makes a sphere
    // 0 runs along x (hips, shoulders), 1 along y (limbs, torso) and 2 along z (feet).
    int axis = 1;
    Vec3 scale{1, 1, 1};
};

// Decides how AddRagdollBody reads `colliderSize`, so the two must be changed together.
enum class ColliderKind { Capsule, Box };

// A bone ready to be built: the parent is already an index, the side is part of the name and
// right-hand positions are already mirrored.
struct BoneDef {
    std::string name;
    int parent;   // index in Bones(), -1: under the character
    Vec3 offset;  // joint position in the parent bone's space, metres
    Shape body;   // the skin-coloured part
    BoneKind kind;
    ColliderKind collider;
    Vec3 colliderCenter;
    Vec3 colliderSize;  // box size, or (radius, height, axis) for a capsule
};

// A bone as written down: a limb's bones once, for the left side (-x), without the side in the
// name; the parent by name, a limb's own parent on the same side.
struct HalfBoneDef {
    const char* name;
    // On a limb this is either a middle bone's name or the unsuffixed name of an earlier bone in
    // the same table. Null is only for the middle table, since Bones() makes a string from a
    // limb's parent.
    const char* parent;  // nullptr: under the character
    Vec3 offset;
    Shape body;
    BoneKind kind;
    ColliderKind collider;
    Vec3 colliderCenter;
    Vec3 colliderSize;
};

constexpr float kBodyMass = 60;  // kg, shared out by the physics' own table of segments

// Limbs hang along -y from their joint; the neutral pose stands with the arms down. No two
// colliders that are not joined touch in the neutral pose.
constexpr HalfBoneDef kMiddleBones[] = {
    {"Hips",
     nullptr,
     {0, 0.96f, 0},
     {{0, -0.01f, 0}, 0.1f, 0.32f, 0, {1, 1, 0.95f}},
     BoneKind::Hips,
     ColliderKind::Capsule,
     {0, -0.01f, 0},
     {0.095f, 0.3f, 0}},
    {"Spine",
     "Hips",
     {0, 0.08f, 0},
     {{0, 0.09f, 0}, 0.12f, 0.28f, 1, {1, 1, 0.72f}},
     BoneKind::Spine,
     ColliderKind::Box,
     {0, 0.1f, 0},
     {0.22f, 0.14f, 0.16f}},
    {"Chest",
     "Spine",
     {0, 0.18f, 0},
     {{0, 0.11f, 0}, 0.15f, 0.3f, 1, {1, 1, 0.68f}},
     BoneKind::Chest,
     ColliderKind::Box,
     {0, 0.11f, 0},
     {0.28f, 0.24f, 0.2f}},
    {"Neck",
     "Chest",
     {0, 0.24f, 0},
     {{0, 0.04f, 0}, 0.045f, 0.14f},
     BoneKind::Neck,
     ColliderKind::Capsule,
     {0, 0.04f, 0},
     {0.04f, 0.12f, 1}},
    {"Head",
     "Neck",
     {0, 0.08f, 0},
     {{0, 0.09f, 0}, 0.1f, 0.22f, 1, {0.95f, 1, 1.05f}},
     BoneKind::Head,
     ColliderKind::Capsule,
     {0, 0.09f, 0},
     {0.1f, 0.22f, 1}},
};
// Offsets add up from the hips: the upper arm joint stands at x = -0.07 - 0.14 = -0.21. With a
// collider radius of 0.048 the arm's inner side is at -0.162, which clears the chest box (half
// width 0.14) by 0.022. Check this gap when widening either one.
constexpr HalfBoneDef kArmBones[] = {
    {"Shoulder",
     "Chest",
     {-0.07f, 0.2f, 0},
     {{-0.07f, 0, 0}, 0.05f, 0.16f, 0},
     BoneKind::Shoulder,
     ColliderKind::Box,
     {-0.095f, 0, 0},
     {0.09f, 0.06f, 0.06f}},
    {"UpperArm",
     "Shoulder",
     {-0.14f, 0, 0},
     {{0, -0.14f, 0}, 0.05f, 0.38f},
     BoneKind::UpperArm,
     ColliderKind::Capsule,
     {0, -0.14f, 0},
     {0.048f, 0.3f, 1}},
    {"Forearm",
     "UpperArm",
     {0, -0.28f, 0},
     {{0, -0.125f, 0}, 0.043f, 0.32f},
     BoneKind::Forearm,
     ColliderKind::Capsule,
     {0, -0.125f, 0},
     {0.042f, 0.26f, 1}},
    {"Hand",
     "Forearm",
     {0, -0.25f, 0},
     {{0, -0.07f, 0.005f}, 0.042f, 0.16f, 1, {0.7f, 1, 1}},
     BoneKind::Hand,
     ColliderKind::Box,
     {0, -0.075f, 0},
     {0.05f, 0.12f, 0.07f}},
};
// The joints stand at 0.96 - 0.04 = 0.92 for the hip, 0.50 for the knee and 0.08 for the ankle.
// The foot's box reaches 0.07 below the ankle, so the sole is 0.01 above the character's origin.
// Changing a leg length means changing the height of Hips too.
constexpr HalfBoneDef kLegBones[] = {
    {"Thigh",
     "Hips",
     {-0.1f, -0.04f, 0},
     {{0, -0.21f, 0}, 0.07f, 0.52f},
     BoneKind::Thigh,
     ColliderKind::Capsule,
     {0, -0.22f, 0},
     {0.065f, 0.4f, 1}},
    {"Shin",
     "Thigh",
     {0, -0.42f, 0},
     {{0, -0.2f, 0}, 0.055f, 0.5f},
     BoneKind::Shin,
     ColliderKind::Capsule,
     {0, -0.2f, 0},
     {0.052f, 0.38f, 1}},
    {"Foot",
     "Shin",
     {0, -0.42f, 0},
     {{0, -0.025f, 0.045f}, 0.045f, 0.25f, 2, {1.05f, 1, 1}},
     BoneKind::Foot,
     ColliderKind::Box,
     {0, -0.03f, 0.045f},
     {0.09f, 0.08f, 0.22f}},
};

Vec3 MirrorX(Vec3 v) {
    return {-v.x, v.y, v.z};
}

// The whole rig, parents before children: the middle, then each limb's left and right chains
// (arms, then legs); a right bone is its left one mirrored across x = 0.
const std::vector<BoneDef>& Bones() {
    static const std::vector<BoneDef> bones = [] {
        std::vector<BoneDef> out;
        // Searches only the bones added so far. A middle bone written before its parent would get
        // -1 and hang directly under the character.
        auto indexOf = [&](const std::string& name) {
            for (size_t i = 0; i < out.size(); ++i)
                if (out[i].name == name) return static_cast<int>(i);
            return -1;
        };
        auto add = [&](const HalfBoneDef& d, const std::string& name, int parent, bool mirror) {
            Shape body = d.body;
            // Flipping the centre is enough: these capsules lie along a coordinate axis, so their
            // radius, height and scale are the same in a mirror.
            if (mirror) body.center = MirrorX(body.center);
            out.push_back({name, parent, mirror ? MirrorX(d.offset) : d.offset, body, d.kind,
                           d.collider, mirror ? MirrorX(d.colliderCenter) : d.colliderCenter,
                           d.colliderSize});
        };
        for (const HalfBoneDef& d : kMiddleBones)
            add(d, d.name, d.parent ? indexOf(d.parent) : -1, false);
        using Limb = std::span<const HalfBoneDef>;
        // The spans let arrays of different length share one loop. The resulting order is 5 middle
        // bones (0 to 4), left arm 5 to 8, right arm 9 to 12, left leg 13 to 15 and right leg 16
        // to 18.
        for (Limb limb : {Limb(kArmBones), Limb(kLegBones)})
            for (const char* side : {"_L", "_R"})
                for (const HalfBoneDef& d : limb) {
                    int parent = indexOf(d.parent);  // a middle bone
                    // Limb bones are stored with their suffix, so the bare name finds middle bones
                    // only. For UpperArm_R, "Shoulder" gives -1 and "Shoulder_R" then gives 9.
                    if (parent < 0) parent = indexOf(std::string(d.parent) + side);
                    add(d, d.name + std::string(side), parent, side[1] == 'R');
                }
        return out;
    }();
    return bones;
}

// Callers here index with the result directly, so each bone name written in the tables below must
// match a name from Bones() exactly, side suffix included.
int BoneIndex(std::string_view name) {
    const std::vector<BoneDef>& bones = Bones();
    for (size_t i = 0; i < bones.size(); ++i)
        if (name == bones[i].name) return static_cast<int>(i);
    return -1;
}

// Cloth sits a little outside the skin so it reads from every side.
Shape Inflate(Shape s, float by) {
    s.radius += by;
    // `height` counts from end to end, so it grows at both ends: a thigh of radius 0.07 and height
    // 0.52 becomes 0.078 and 0.536 for cloth of 0.008.
    s.height += 2 * by;
    return s;
}
Shape BodyOf(std::string_view bone) {
    // Handed out as a copy, so callers can reshape it without altering the rig.
    return Bones()[BoneIndex(bone)].body;
}
// A length of a hanging limb: from `top` to `bottom` below its joint.
Shape LimbSpan(std::string_view bone, float top, float bottom, float inflate) {
    Shape s = Inflate(BodyOf(bone), inflate);
    // Distances count downwards from the joint, so a negative `top` begins above it. The rounded
    // ends are added beyond the span: a shin from -0.02 to 0.36 with 0.008 of cloth gets radius
    // 0.063, centre -0.17 and height 0.38 + 0.126 = 0.506.
    s.center.y = -(top + bottom) * 0.5f;
    s.height = bottom - top + 2 * s.radius;
    return s;
}

// A piece of an outfit or hairstyle on one bone.
struct Piece {
    std::string bone;
    Shape shape;
};

// What a variant dresses (OutfitPart): the character's look names one of each.
struct VariantDef {
    // Compared with the strings in CharacterLook, looked up by StyleDef and used in object names,
    // so a rename has to reach all of them.
    std::string name;
    OutfitPart kind;
    Color color;
    std::vector<Piece> pieces;
};

// The result refers into `look`, which must outlive its use.
const std::string& ChosenIn(const CharacterLook& look, OutfitPart kind) {
    switch (kind) {
        case OutfitPart::Pants:
            return look.pants;
        case OutfitPart::Shirt:
            return look.shirt;
        case OutfitPart::Shoes:
            return look.shoes;
        case OutfitPart::Hair:
            return look.hair;
        case OutfitPart::Accessory:
            return look.accessory;
    }
    // Reached only by a value outside the cases above; the function must still return some
    // reference.
    return look.accessory;
}

// Both sides get the same unmirrored shape. That works because the thigh, shin, upper arm, forearm
// and foot shapes passed in are centred on x = 0; a shape set off to one side, like the
// shoulder's, would need MirrorX for the right.
void BothSides(std::vector<Piece>& pieces, const std::string& base, const Shape& left) {
    pieces.push_back({base + "_L", left});
    pieces.push_back({base + "_R", left});
}

// Pants, shirts and shoes: switched as whole variants, drawn as pieces on the bones.
const std::vector<VariantDef>& ClothVariants() {
    // Building this table calls Bones() through BodyOf, so the rig is ready whichever of the two
    // is asked for first.
    static const std::vector<VariantDef> variants = [] {
        std::vector<VariantDef> v;
        const float cloth = 0.008f;
        {  // long trousers
            VariantDef d{"TCP_Female_Pants_11A", OutfitPart::Pants, Color::FromRgb(0x3d5a99), {}};
            d.pieces.push_back({"Hips", Inflate(BodyOf("Hips"), cloth)});
            BothSides(d.pieces, "Thigh", Inflate(BodyOf("Thigh_L"), cloth));
            BothSides(d.pieces, "Shin", LimbSpan("Shin_L", -0.02f, 0.36f, cloth));
            v.push_back(std::move(d));
        }
        {  // shorts
            VariantDef d{"TCP_Female_Pants_11D", OutfitPart::Pants, Color::FromRgb(0xf2a65a), {}};
            d.pieces.push_back({"Hips", Inflate(BodyOf("Hips"), cloth + 0.004f)});
            BothSides(d.pieces, "Thigh", LimbSpan("Thigh_L", 0.0f, 0.24f, cloth + 0.01f));
            v.push_back(std::move(d));
        }
        {  // t-shirt
            VariantDef d{"TCP_Female_Shirt_11E", OutfitPart::Shirt, Color::FromRgb(0x23a6a0), {}};
            d.pieces.push_back({"Spine", Inflate(BodyOf("Spine"), cloth)});
            d.pieces.push_back({"Chest", Inflate(BodyOf("Chest"), cloth)});
            BothSides(d.pieces, "UpperArm", LimbSpan("UpperArm_L", -0.02f, 0.12f, cloth + 0.006f));
            v.push_back(std::move(d));
        }
        {  // long sleeves
            VariantDef d{"TCP_Female_Shirt_11A", OutfitPart::Shirt, Color::FromRgb(0xf4c542), {}};
            d.pieces.push_back({"Spine", Inflate(BodyOf("Spine"), cloth)});
            d.pieces.push_back({"Chest", Inflate(BodyOf("Chest"), cloth)});
            BothSides(d.pieces, "UpperArm", Inflate(BodyOf("UpperArm_L"), cloth));
            BothSides(d.pieces, "Forearm", LimbSpan("Forearm_L", 0.0f, 0.22f, cloth));
            v.push_back(std::move(d));
        }
        {  // sneakers
            VariantDef d{"TCP_Female_Shoes_11A", OutfitPart::Shoes, Color::FromRgb(0xf4f4f0), {}};
            BothSides(d.pieces, "Foot", Inflate(BodyOf("Foot_L"), 0.012f));
            v.push_back(std::move(d));
        }
        {  // boots
            VariantDef d{"TCP_Female_Shoes_11C", OutfitPart::Shoes, Color::FromRgb(0x7a4a2a), {}};
            BothSides(d.pieces, "Foot", Inflate(BodyOf("Foot_L"), 0.014f));
            // At 0.014 the boot leg lies outside the trousers' 0.008, so it covers them where both
            // wrap the shin.
            BothSides(d.pieces, "Shin", LimbSpan("Shin_L", 0.3f, 0.4f, 0.014f));
            v.push_back(std::move(d));
        }
        {  // flats
            VariantDef d{"TCP_Female_Shoes_11E", OutfitPart::Shoes, Color::FromRgb(0xe0413a), {}};
            Shape flat = Inflate(BodyOf("Foot_L"), 0.008f);
            // Replaces the foot's own scale instead of multiplying it. The half height becomes
            // 0.053 x 0.85, about 0.045, the same as the bare foot, so the flat adds nothing below
            // the sole.
            flat.scale = {1.1f, 0.85f, 1};
            BothSides(d.pieces, "Foot", flat);
            v.push_back(std::move(d));
        }
        return v;
    }();
    return variants;
}

// Hairstyles and accessories: whole objects on the head.
const std::vector<VariantDef>& HeadVariants() {
    static const std::vector<VariantDef> variants = [] {
        std::vector<VariantDef> v;
        // A sphere set a little up and back from the head's centre. Its front reaches -0.015 +
        // 0.108 = 0.093 while the head reaches 0.105, so the face stays uncovered; at the sides it
        // stands outside the head, 0.106 against 0.095.
        const Shape cap{{0, 0.115f, -0.015f}, 0.1f, 0.2f, 1, {1.06f, 1, 1.08f}};
        v.push_back({"TCP_Female_Hairstyle_10A",
                     OutfitPart::Hair,
                     Color::FromRgb(0x3b2a20),
                     {{"Head", cap}, {"Head", {{0, 0.05f, -0.13f}, 0.042f, 0.24f}}}});
        v.push_back({"TCP_Female_Hairstyle_10B",
                     OutfitPart::Hair,
                     Color::FromRgb(0x9c4421),
                     {{"Head", cap}, {"Head", {{0, 0.165f, -0.075f}, 0.055f, 0.11f}}}});
        // A sphere flattened to a thin disc around the head. Its half width of 0.1 x 1.12 = 0.112
        // is more than the hair's 0.106, so the rim shows through the hair.
        v.push_back({"Headband",
                     OutfitPart::Accessory,
                     Color::FromRgb(0xff6fa8),
                     {{"Head", {{0, 0.14f, 0}, 0.1f, 0.2f, 1, {1.12f, 0.22f, 1.14f}}}}});
        v.push_back({"Glasses",
                     OutfitPart::Accessory,
                     Color::FromRgb(0x2a2a35),
                     {{"Head", {{-0.045f, 0.1f, 0.1f}, 0.03f, 0.06f, 1, {1, 1, 0.4f}}},
                      {"Head", {{0.045f, 0.1f, 0.1f}, 0.03f, 0.06f, 1, {1, 1, 0.4f}}}}});
        v.push_back({"Cap",
                     OutfitPart::Accessory,
                     Color::FromRgb(0x2f6fde),
                     {{"Head", {{0, 0.15f, 0}, 0.108f, 0.216f, 1, {1.04f, 0.55f, 1.06f}}},
                      {"Head", {{0, 0.13f, 0.1f}, 0.07f, 0.14f, 1, {1.1f, 0.12f, 1}}}}});
        return v;
    }();
    return variants;
}

// Ray origins, inside the body so they project inside any hole cut from its silhouette.
struct MarkerDef {
    const char* name;
    const char* bone;
    Vec3 offset;
};
// BuildCharacter hangs each marker under its bone, so the points follow the pose. The size is
// written out: removing a row without lowering 16 still compiles and leaves a last entry with null
// names.
constexpr std::array<MarkerDef, 16> kMarkers = {{
    {"RayGenPoint_Head", "Head", {0, 0.09f, 0}},
    {"RayGenPoint_Chest", "Chest", {0, 0.11f, 0}},
    {"RayGenPoint_Belly", "Spine", {0, 0.08f, 0}},
    {"RayGenPoint_Hips", "Hips", {0, -0.01f, 0}},
    {"RayGenPoint_Shoulder_L", "UpperArm_L", {0, -0.03f, 0}},
    {"RayGenPoint_Elbow_L", "Forearm_L", {0, 0, 0}},
    {"RayGenPoint_Hand_L", "Hand_L", {0, -0.07f, 0}},
    {"RayGenPoint_Shoulder_R", "UpperArm_R", {0, -0.03f, 0}},
    {"RayGenPoint_Elbow_R", "Forearm_R", {0, 0, 0}},
    {"RayGenPoint_Hand_R", "Hand_R", {0, -0.07f, 0}},
    {"RayGenPoint_Knee_L", "Shin_L", {0, 0, 0}},
    {"RayGenPoint_Foot_L", "Foot_L", {0, -0.035f, 0.06f}},
    {"RayGenPoint_Knee_R", "Shin_R", {0, 0, 0}},
    {"RayGenPoint_Foot_R", "Foot_R", {0, -0.035f, 0.06f}},
    {"RayGenPoint_Thigh_L", "Thigh_L", {0, -0.2f, 0}},
    {"RayGenPoint_Thigh_R", "Thigh_R", {0, -0.2f, 0}},
}};

// Meshes are immutable and shared by every character of the run.
const MeshRef& MeshFor(const Shape& s) {
    // The key holds every field of Shape, and a new field must be added here or different shapes
    // would share one mesh. Equal shapes, such as a left and right thigh, get the same one.
    // References into a std::map survive later insertions, so the returned one stays valid. There
    // is no lock, so calls must not overlap between threads.
    static std::map<std::array<float, 9>, MeshRef> cache;
    const std::array<float, 9> key{s.center.x, s.center.y, s.center.z,
                                   s.radius,   s.height,   static_cast<float>(s.axis),
                                   s.scale.x,  s.scale.y,  s.scale.z};
    // A new key inserts an empty reference, which the next line fills.
    MeshRef& m = cache[key];
    if (!m) m = MakeCapsuleMesh(s.center, s.radius, s.height, s.axis, s.scale, 8);
    return m;
}

MaterialRef Colored(const std::string& name, Color c) {
    // A new material on each call, so recolouring one character's part leaves the others as they
    // are.
    auto m = std::make_shared<Material>(name);
    m->SetColor(c);
    return m;
}

// Adds only something to draw: pieces made here get no collider or body of their own and simply
// move with their parent.
GameObject* AddPart(Engine& engine, Transform& parent, const std::string& name, const Shape& shape,
                    const MaterialRef& material) {
    GameObject* part = engine.CreateGameObject(name, &parent);
    part->SetLayer(kCharacterLayer);
    part->AddComponent<MeshRenderer>(MeshFor(shape), material);
    return part;
}

// A body on every bone, jointed to the bone above with the physics' recommended limits; it
// starts kinematic (the animator drives it) and the joint takes this neutral pose as its rest.
void AddRagdollBody(GameObject& bone, const BoneDef& def) {
    if (def.collider == ColliderKind::Capsule) {
        auto* c = bone.AddComponent<CapsuleCollider>();
        c->center = def.colliderCenter;
        // Unpacks (radius, height, axis): the hips' {0.095, 0.3, 0} is a capsule of radius 0.095
        // and length 0.3 lying along x.
        c->radius = def.colliderSize.x;
        c->height = def.colliderSize.y;
        c->axis = static_cast<int>(def.colliderSize.z);
    } else {
        auto* c = bone.AddComponent<BoxCollider>();
        c->center = def.colliderCenter;
        c->size = def.colliderSize;
    }
    // Receives the mass of the whole body for every bone; the bone's kind settles its share.
    ApplyRecommendedBone(bone, def.kind, kBodyMass);
    // No Rigidbody is added in this function itself, so this line depends on the call above having
    // put one on the bone.
    bone.GetComponent<Rigidbody>()->SetIsKinematic(true);
}

// Works in two ways. Cloth (`switchOnHolder`) spreads its pieces over the bones, and the variant
// object only carries an OutfitVariant with their names. Head variants keep their pieces as
// children, so the variant's own active flag hides or shows them all.
void AddVariant(Engine& engine, Transform& holder, const std::vector<Transform*>& bones,
                const VariantDef& v, bool shown, bool switchOnHolder) {
    GameObject* variant = engine.CreateGameObject(v.name, &holder);
    variant->SetLayer(kCharacterLayer);
    // One material serves all pieces of the variant, so they change colour together.
    const MaterialRef material = Colored(holder.gameObject()->name() + "_" + v.name, v.color);
    std::vector<std::string> pieceNames;
    for (size_t i = 0; i < v.pieces.size(); ++i) {
        const Piece& p = v.pieces[i];
        if (!switchOnHolder) {  // on the head: the variant object itself carries the pieces
            // The piece's bone is not consulted here: the holder already hangs from the head, so
            // head variants may only list "Head". Numbering keeps several pieces on that one bone
            // apart.
            AddPart(engine, variant->transform(), v.name + "_" + std::to_string(i), p.shape,
                    material);
            continue;
        }
        // Named by bone, for example TCP_Female_Pants_11A_Thigh_L, so a cloth variant needs to
        // keep to one piece per bone for its names to stay distinct.
        const std::string pieceName = v.name + "_" + p.bone;
        GameObject* piece =
            AddPart(engine, *bones[BoneIndex(p.bone)], pieceName, p.shape, material);
        // Set on each piece because it hangs from a bone, out of reach of the variant object's own
        // flag.
        piece->SetActive(shown);
        pieceNames.push_back(pieceName);
    }
    // Given at once: on a live object the component wakes inside AddComponent.
    if (switchOnHolder) variant->AddComponent<OutfitVariant>(std::move(pieceNames));
    variant->SetActive(shown);
}

// The shapes a skin dresses the character in: the rig's own outfits by a style name, and a few
// more headwear and hair shapes that only skins wear (bystanders never carry them).
struct StyleDef {
    OutfitPart part;
    const char* style;
    const char* variant;  // one of the rig's own variants, or nullptr for `pieces`
    std::vector<Piece> pieces;
};

const std::vector<StyleDef>& StyleDefs() {
    static const std::vector<StyleDef> defs = [] {
        // Has the same numbers as `cap` in HeadVariants, so skins and rig hair fit the head alike
        // and share a cached mesh. Change both together.
        const Shape hairCap{{0, 0.115f, -0.015f}, 0.1f, 0.2f, 1, {1.06f, 1, 1.08f}};
        std::vector<StyleDef> d;
        d.push_back({OutfitPart::Pants, "trousers", "TCP_Female_Pants_11A", {}});
        d.push_back({OutfitPart::Pants, "shorts", "TCP_Female_Pants_11D", {}});
        d.push_back({OutfitPart::Shirt, "tee", "TCP_Female_Shirt_11E", {}});
        d.push_back({OutfitPart::Shirt, "longSleeves", "TCP_Female_Shirt_11A", {}});
        d.push_back({OutfitPart::Shoes, "sneakers", "TCP_Female_Shoes_11A", {}});
        d.push_back({OutfitPart::Shoes, "boots", "TCP_Female_Shoes_11C", {}});
        d.push_back({OutfitPart::Shoes, "flats", "TCP_Female_Shoes_11E", {}});
        d.push_back({OutfitPart::Hair, "ponytail", "TCP_Female_Hairstyle_10A", {}});
        d.push_back({OutfitPart::Hair, "bun", "TCP_Female_Hairstyle_10B", {}});
        d.push_back({OutfitPart::Hair, "short", nullptr, {{"Head", hairCap}}});
        d.push_back({OutfitPart::Hair,
                     "spiky",
                     nullptr,
                     {{"Head", hairCap},
                      {"Head", {{0, 0.2f, 0.03f}, 0.03f, 0.1f, 1, {1, 1, 1}}},
                      {"Head", {{-0.05f, 0.19f, -0.02f}, 0.028f, 0.09f, 1, {1, 1, 1}}},
                      {"Head", {{0.05f, 0.19f, -0.02f}, 0.028f, 0.09f, 1, {1, 1, 1}}},
                      {"Head", {{0, 0.185f, -0.07f}, 0.028f, 0.09f, 1, {1, 1, 1}}}}});
        d.push_back({OutfitPart::Hair,
                     "pigtails",
                     nullptr,
                     {{"Head", hairCap},
                      {"Head", {{-0.11f, 0.08f, -0.03f}, 0.035f, 0.17f}},
                      {"Head", {{0.11f, 0.08f, -0.03f}, 0.035f, 0.17f}}}});
        d.push_back({OutfitPart::Accessory, "headband", "Headband", {}});
        d.push_back({OutfitPart::Accessory, "glasses", "Glasses", {}});
        d.push_back({OutfitPart::Accessory, "cap", "Cap", {}});
        d.push_back({OutfitPart::Accessory,
                     "beanie",
                     nullptr,
                     {{"Head", {{0, 0.15f, -0.005f}, 0.11f, 0.22f, 1, {1.05f, 0.7f, 1.07f}}},
                      {"Head", {{0, 0.235f, -0.005f}, 0.03f, 0.06f}}}});
        // The band's top is at 0.2 + 0.085 x 0.32 = 0.227 and the front point rises to 0.265, so
        // the points stand clear of it.
        d.push_back({OutfitPart::Accessory,
                     "crown",
                     nullptr,
                     {{"Head", {{0, 0.2f, 0}, 0.085f, 0.17f, 1, {1, 0.32f, 1}}},
                      {"Head", {{0, 0.235f, 0.07f}, 0.022f, 0.06f}},
                      {"Head", {{-0.06f, 0.235f, 0.04f}, 0.02f, 0.055f}},
                      {"Head", {{0.06f, 0.235f, 0.04f}, 0.02f, 0.055f}}}});
        d.push_back({OutfitPart::Accessory,
                     "headphones",
                     nullptr,
                     {{"Head", {{0, 0.19f, 0}, 0.1f, 0.2f, 0, {1.1f, 0.18f, 0.25f}}},
                      {"Head", {{-0.105f, 0.09f, 0}, 0.045f, 0.09f, 0, {0.6f, 1, 1}}},
                      {"Head", {{0.105f, 0.09f, 0}, 0.045f, 0.09f, 0, {0.6f, 1, 1}}}}});
        d.push_back({OutfitPart::Accessory,
                     "bow",
                     nullptr,
                     {{"Head", {{-0.04f, 0.2f, -0.03f}, 0.035f, 0.07f, 0, {1, 1, 0.5f}}},
                      {"Head", {{0.04f, 0.2f, -0.03f}, 0.035f, 0.07f, 0, {1, 1, 0.5f}}},
                      {"Head", {{0, 0.2f, -0.03f}, 0.02f, 0.04f, 1, {1, 1, 0.6f}}}}});
        // Reaches 0.005 + 0.104 x 1.06 = 0.115 forwards, just past the face at 0.105, so the band
        // shows in front. The second piece is the knot at the back.
        d.push_back({OutfitPart::Accessory,
                     "mask",
                     nullptr,
                     {{"Head", {{0, 0.1f, 0.005f}, 0.104f, 0.21f, 1, {1.04f, 0.28f, 1.06f}}},
                      {"Head", {{0, 0.1f, -0.12f}, 0.02f, 0.1f, 1, {1, 1, 0.5f}}}}});
        return d;
    }();
    return defs;
}

// The pointer leads into tables that are never changed after they are built, so it can be kept. An
// unknown name gives nullptr.
const VariantDef* RigVariant(const std::string& name) {
    for (const auto* table : {&ClothVariants(), &HeadVariants()})
        for (const VariantDef& v : *table)
            if (v.name == name) return &v;
    return nullptr;
}

}  // namespace

const std::vector<std::string>& OutfitStyles(OutfitPart part) {
    static const std::map<OutfitPart, std::vector<std::string>> styles = [] {
        std::map<OutfitPart, std::vector<std::string>> out;
        for (const StyleDef& d : StyleDefs())
            out[d.part].push_back(d.style);
        return out;
    }();
    // Throws std::out_of_range for a part without a style, so a new OutfitPart needs at least one
    // row in StyleDefs.
    return styles.at(part);
}

std::vector<RigPiece> OutfitStylePieces(OutfitPart part, const std::string& style) {
    std::vector<RigPiece> out;
    for (const StyleDef& d : StyleDefs()) {
        // The part is checked as well as the name, so two parts could use the same style name. A
        // style that matches nothing gives an empty list.
        if (d.part != part || style != d.style) continue;
        // A variant name that RigVariant cannot find falls back to the row's own `pieces`, which
        // is empty for such rows, so a misspelling shows up as a style with no shapes.
        const VariantDef* variant = d.variant ? RigVariant(d.variant) : nullptr;
        for (const Piece& p : variant ? variant->pieces : d.pieces)
            out.push_back({p.bone, MeshFor(p.shape)});
    }
    return out;
}

// Follows the order of Bones(), so a position in this list is also the bone's index.
const std::vector<std::string>& RigBoneNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const BoneDef& b : Bones())
            out.push_back(b.name);
        return out;
    }();
    return names;
}

// Covers clothes only; hair and accessories are left out.
const std::vector<std::string>& OutfitVariantNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const VariantDef& v : ClothVariants())
            out.push_back(v.name);
        return out;
    }();
    return names;
}

CharacterParts BuildCharacter(Engine& engine, Transform* parent, const std::string& name,
                              Vec3 position, const CharacterLook& look, bool shown,
                              bool withMoves) {
    CharacterParts parts;
    GameObject* character = engine.CreateGameObject(name, parent);
    // Set before any child exists, so a hidden character is hidden for the whole of its
    // construction.
    character->SetActive(shown);
    character->SetLayer(kCharacterLayer);
    character->transform().SetLocalPosition(position);
    parts.root = character;

    // One material for all the bones, so a change to it recolours the whole skin.
    const MaterialRef skin = Colored(name + "_Skin", look.skin);
    std::vector<Transform*> bones;
    for (const BoneDef& b : Bones()) {
        // Parents come first in Bones(), so the parent's transform is already in the list. Only
        // Hips has -1 and hangs from the character itself.
        Transform* up = b.parent < 0 ? &character->transform() : bones[b.parent];
        GameObject* bone = engine.CreateGameObject(b.name, up);
        bone->SetLayer(kCharacterLayer);
        // Must come before AddRagdollBody, whose joint takes the pose it finds as its rest. The
        // bone above has had its body added by then, as parents are built first.
        bone->transform().SetLocalPosition(b.offset);
        bone->AddComponent<MeshRenderer>(MeshFor(b.body), skin);
        AddRagdollBody(*bone, b);
        // Pushed once per bone in table order, so an index from BoneIndex fits this list as well.
        bones.push_back(&bone->transform());
    }
    // Relies on Hips being the first row of kMiddleBones.
    parts.hips = bones[0];

    // All variants are created so that they can be switched later. If the look's string matches no
    // name, that part starts with nothing shown.
    for (const VariantDef& v : ClothVariants())
        AddVariant(engine, character->transform(), bones, v, v.name == ChosenIn(look, v.kind),
                   true);
    Transform& head = *bones[BoneIndex("Head")];
    GameObject* hair = engine.CreateGameObject("Hair", &head);
    GameObject* accessories = engine.CreateGameObject("Accessories", &head);
    for (const VariantDef& v : HeadVariants()) {
        // Anything that is not hair goes under Accessories, so a new kind of head variant would
        // land there too.
        Transform& holder =
            v.kind == OutfitPart::Hair ? hair->transform() : accessories->transform();
        AddVariant(engine, holder, bones, v, v.name == ChosenIn(look, v.kind), false);
    }
    parts.hairParent = &hair->transform();
    parts.accessoriesParent = accessories;

    for (const MarkerDef& m : kMarkers) {
        GameObject* marker = engine.CreateGameObject(m.name, bones[BoneIndex(m.bone)]);
        marker->transform().SetLocalPosition(m.offset);
    }

    auto* animator = character->AddComponent<Animator>();
    const PoseLibrary& poses = Poses();
    // Without `withMoves` the loop never runs and the animator is left with no states.
    for (int m = 0; m < kPlayerModeCount && withMoves; ++m) {
        // The cast needs the modes to be numbered from 0 to kPlayerModeCount - 1 without gaps.
        const auto mode = static_cast<PlayerMode>(m);
        const std::string state = PlayerModeUtils::getAnimationName(mode);
        if (auto clip = PlayedClip(poses, mode))
            animator->AddPoseState(state, clip);
        else
            animator->AddState(state);
    }
    // Comes last, once the bones, the pieces and all the states are in place.
    animator->Rebind();
    return parts;
}

}  // namespace pp
