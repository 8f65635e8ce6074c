#include "content/PlayerBuilder.h"

#include <array>
#include <string>
#include <vector>

#include "gameplay/Player.h"
#include "gameplay/PlayerMode.h"
#include "platform/anim/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/scene/Engine.h"

namespace pp {
namespace {

enum class Part { Skin, Shirt, Pants, Shoes };

struct Bone {
    const char* name;
    int parent;           // index in kBones, -1 for the root bone
    Vec3 offset;          // from the parent joint, metres
    Vec3 boxMin, boxMax;  // the body part drawn around the joint
    Part part;
};

// A 1.75 m figure standing at the origin, facing +z; joints hang down from the hips.
constexpr std::array<Bone, 17> kBones = {{
    {"Hips", -1, {0, 0.92f, 0}, {-0.16f, -0.08f, -0.1f}, {0.16f, 0.1f, 0.1f}, Part::Pants},
    {"Spine", 0, {0, 0.1f, 0}, {-0.15f, 0, -0.09f}, {0.15f, 0.2f, 0.09f}, Part::Shirt},
    {"Chest", 1, {0, 0.2f, 0}, {-0.18f, 0, -0.1f}, {0.18f, 0.22f, 0.1f}, Part::Shirt},
    {"Neck", 2, {0, 0.22f, 0}, {-0.04f, 0, -0.04f}, {0.04f, 0.06f, 0.04f}, Part::Skin},
    {"Head", 3, {0, 0.06f, 0}, {-0.1f, 0, -0.11f}, {0.1f, 0.24f, 0.11f}, Part::Skin},
    {"UpperArm_L",
     2,
     {-0.22f, 0.2f, 0},
     {-0.045f, -0.3f, -0.045f},
     {0.045f, 0, 0.045f},
     Part::Shirt},
    {"Forearm_L", 5, {0, -0.3f, 0}, {-0.04f, -0.27f, -0.04f}, {0.04f, 0, 0.04f}, Part::Skin},
    {"Hand_L", 6, {0, -0.27f, 0}, {-0.035f, -0.1f, -0.045f}, {0.035f, 0, 0.045f}, Part::Skin},
    {"UpperArm_R",
     2,
     {0.22f, 0.2f, 0},
     {-0.045f, -0.3f, -0.045f},
     {0.045f, 0, 0.045f},
     Part::Shirt},
    {"Forearm_R", 8, {0, -0.3f, 0}, {-0.04f, -0.27f, -0.04f}, {0.04f, 0, 0.04f}, Part::Skin},
    {"Hand_R", 9, {0, -0.27f, 0}, {-0.035f, -0.1f, -0.045f}, {0.035f, 0, 0.045f}, Part::Skin},
    {"Thigh_L",
     0,
     {-0.1f, -0.05f, 0},
     {-0.065f, -0.42f, -0.065f},
     {0.065f, 0, 0.065f},
     Part::Pants},
    {"Shin_L", 11, {0, -0.42f, 0}, {-0.055f, -0.4f, -0.055f}, {0.055f, 0, 0.055f}, Part::Pants},
    {"Foot_L", 12, {0, -0.4f, 0}, {-0.05f, -0.05f, -0.06f}, {0.05f, 0.02f, 0.16f}, Part::Shoes},
    {"Thigh_R", 0, {0.1f, -0.05f, 0}, {-0.065f, -0.42f, -0.065f}, {0.065f, 0, 0.065f}, Part::Pants},
    {"Shin_R", 14, {0, -0.42f, 0}, {-0.055f, -0.4f, -0.055f}, {0.055f, 0, 0.055f}, Part::Pants},
    {"Foot_R", 15, {0, -0.4f, 0}, {-0.05f, -0.05f, -0.06f}, {0.05f, 0.02f, 0.16f}, Part::Shoes},
}};

struct Marker {
    const char* bone;
    Vec3 offset;
};

// Ray origins on the parts most likely to touch a wall.
constexpr std::array<Marker, 11> kMarkers = {{
    {"Head", {0, 0.14f, 0}},
    {"Chest", {0, 0.12f, 0}},
    {"Hips", {0, 0, 0}},
    {"Forearm_L", {0, 0, 0}},
    {"Hand_L", {0, -0.08f, 0}},
    {"Forearm_R", {0, 0, 0}},
    {"Hand_R", {0, -0.08f, 0}},
    {"Shin_L", {0, 0, 0}},
    {"Foot_L", {0, 0, 0.08f}},
    {"Shin_R", {0, 0, 0}},
    {"Foot_R", {0, 0, 0.08f}},
}};

struct Outfit {
    Color skin, shirt, pants, shoes;
};

MaterialRef Colored(const std::string& name, Color c) {
    auto m = std::make_shared<Material>(name);
    m->SetColor(c);
    return m;
}

// One character under the player: animator, bones with their body parts, markers.
// Returns the bone root.
Transform* BuildCharacter(Engine& engine, Transform& player, const char* name, Vec3 position,
                          const Outfit& outfit) {
    GameObject* character = engine.CreateGameObject(name, &player);
    character->transform().SetLocalPosition(position);
    auto* animator = character->AddComponent<Animator>();
    for (int m = 0; m < kPlayerModeCount; ++m)
        animator->AddState(PlayerModeUtils::getAnimationName(static_cast<PlayerMode>(m)));

    const std::string prefix = std::string(name) + "_";
    const MaterialRef materials[] = {
        Colored(prefix + "Skin", outfit.skin), Colored(prefix + "Shirt", outfit.shirt),
        Colored(prefix + "Pants", outfit.pants), Colored(prefix + "Shoes", outfit.shoes)};

    std::vector<Transform*> bones;
    for (const Bone& b : kBones) {
        Transform* parent = b.parent < 0 ? &character->transform() : bones[b.parent];
        GameObject* bone = engine.CreateGameObject(b.name, parent);
        bone->transform().SetLocalPosition(b.offset);
        bone->AddComponent<MeshRenderer>(MakeBoxMesh(b.boxMin, b.boxMax),
                                         materials[static_cast<int>(b.part)]);
        bones.push_back(&bone->transform());
    }
    for (const Marker& mk : kMarkers) {
        for (size_t i = 0; i < kBones.size(); ++i) {
            if (std::string_view(kBones[i].name) != mk.bone) continue;
            GameObject* marker =
                engine.CreateGameObject(std::string("RayGenPoint_") + mk.bone, bones[i]);
            marker->transform().SetLocalPosition(mk.offset);
        }
    }
    return bones[0];
}

}  // namespace

GameObject* BuildPlayer(Engine& engine, Transform* parent, Vec3 position) {
    GameObject* root = engine.CreateGameObject("Player", parent);
    root->SetTag("Player");
    root->transform().SetLocalPosition(position);

    const Outfit first{{0.96f, 0.76f, 0.62f, 1},
                       {0.1f, 0.62f, 0.72f, 1},
                       {0.16f, 0.2f, 0.42f, 1},
                       {0.95f, 0.95f, 0.95f, 1}};
    const Outfit second{{0.55f, 0.38f, 0.27f, 1},
                        {0.96f, 0.36f, 0.42f, 1},
                        {0.2f, 0.2f, 0.24f, 1},
                        {0.98f, 0.8f, 0.2f, 1}};
    Transform* hips1 = BuildCharacter(engine, root->transform(), "Character1", {}, first);
    Transform* hips2 =
        BuildCharacter(engine, root->transform(), "Character2", {kCharacterSpacing, 0, 0}, second);
    root->transform().GetChild(1)->gameObject()->SetActive(false);

    // Added last: on a live object outside a scene build it wakes at once.
    auto* player = root->AddComponent<Player>();
    player->boneRoots = {hips1, hips2};
    return root;
}

}  // namespace pp
