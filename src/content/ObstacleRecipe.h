#pragma once
// How the builders of each environment describe an obstacle before it becomes a prototype: its
// solid parts, its loose pieces, its effects and its animations. `AssembleObstacle` lays a recipe
// out as the obstacle's behaviour expects (see ObstacleModels.h).

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/CharacterRig.h"
#include "content/ObstacleModels.h"
#include "content/ParticlePresets.h"
#include "content/PropMesh.h"
#include "platform/anim/AnimClip.h"

namespace pp {

// One solid of a model, drawn as one mesh built in the part's own frame; its collider is the box
// around that mesh, so a part turned as a whole keeps a tight box.
struct PropPart {
    std::string name;
    PropMesh mesh;
    Vec3 position{};  // of the part's frame in its parent
    Vec3 rotation{};  // Euler degrees
    std::string
        parent;      // "" for the model itself; else an earlier part (a joint an animation turns)
    float mass = 1;  // kg, for a loose piece

    PropPart(std::string name, PropMesh mesh, Vec3 position = {}, Vec3 rotation = {},
             std::string parent = {}, float mass = 1)
        : name(std::move(name)),
          mesh(std::move(mesh)),
          position(position),
          rotation(rotation),
          parent(std::move(parent)),
          mass(mass) {}
};

struct PropRecipe {
    std::vector<PropPart> model;   // what stands; a breakable's clean set
    std::vector<PropPart> pieces;  // loose pieces: the pile itself, or a breakable's broken bits
    float mass = 20;               // a hittable's whole body
    std::optional<ParticlePreset> idleParticles, collisionParticles;
    Vec3 idleAt{}, collisionAt{};
    // An animated obstacle's states; the first plays when it is placed.
    std::vector<std::pair<std::string, std::shared_ptr<const TimedClip>>> states;
    float shadowRadius = 0;  // the soft disc on the floor under it; 0 for none
};

// A person: the character rig recoloured, posed by its idle state, with what it sits or leans on.
struct PersonRecipe {
    CharacterLook look;
    Color shirt, pants, shoes, hair, accessory;
    std::vector<PropPart> props;  // static, with colliders
    Vec3 characterAt{};
    float characterYaw = 180;  // facing the player
    float shadowRadius = 0.45f;
};

GameObject* AssembleObstacle(Engine& engine, const ObstacleInfo& info, PropRecipe recipe);
GameObject* AssemblePerson(Engine& engine, const ObstacleInfo& info, PersonRecipe recipe);
// The soft dark disc on the floor under a model (none for a radius of 0).
void AddObstacleShadow(Engine& engine, GameObject& root, float radius);

// The recipes, one source file per environment.
PropRecipe SofaRecipe();
PropRecipe FloorLampRecipe();
PropRecipe CushionPileRecipe();
PersonRecipe ChillingSofaRecipe();
PropRecipe LogPileRecipe();
PropRecipe TreeStumpRecipe();
PropRecipe DeerRecipe();
PersonRecipe MeditationRecipe();
PropRecipe ParasolRecipe();
PropRecipe DeckChairRecipe();
PropRecipe SandcastleRecipe();
PersonRecipe SitClappingRecipe();
PersonRecipe LeaningRecipe();
PropRecipe WeightStackRecipe();
PropRecipe WeightBenchRecipe();
PersonRecipe BurpeesRecipe();
PropRecipe NeonCubesRecipe();
PropRecipe NeonStarRecipe();
PropRecipe NeonArchRecipe();

// A sofa's mesh, shared by the sofa and the seat of the person chilling on one.
PropMesh SofaMesh(Color fabric);

// Colour helpers the recipes share.
inline Color Hex(unsigned rgb) {
    return Color::FromRgb(rgb);
}
inline Color Shade(Color c, float by) {
    return {c.r * by, c.g * by, c.b * by, c.a};
}

}  // namespace pp
