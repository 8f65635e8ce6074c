// Lays a recipe out as its behaviour expects: the parts, the colliders, the loose pieces and the
// effects (see ObstacleModels.h for what each behaviour finds).

#include <algorithm>
#include <map>
#include <optional>

#include "content/ObstacleRecipe.h"
#include "gameplay/GameLayers.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"

namespace pp {
namespace {

// Vertex colours carry the look; one white material per obstacle.
MaterialRef PlainMaterial(const std::string& name) {
    return std::make_shared<Material>(name);
}

// Starts inside out, with min far above max, so the first point added sets both ends. Until then
// empty() is true.
struct Extent {
    Vec3 min{1e9f, 1e9f, 1e9f}, max{-1e9f, -1e9f, -1e9f};
    bool empty() const { return min.x > max.x; }
    void Add(Vec3 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
};

// The corners of `bounds` in the space of `root`, added to `extent`.
void AddBounds(Extent& extent, const Transform& part, const Transform& root, const Bounds& b) {
    // The three low bits of i choose low or high on x, y and z: i = 5 takes max x, min y, max z.
    // All eight corners are needed because a turned part can reach furthest with any of them.
    for (int i = 0; i < 8; ++i) {
        const Vec3 local{i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y,
                         i & 4 ? b.max.z : b.min.z};
        extent.Add(root.InverseTransformPoint(part.TransformPoint(local)));
    }
}

// The box is in the object's own space, as mesh bounds are, so it moves and turns with the object.
BoxCollider* AddBox(GameObject& object, const Bounds& b) {
    auto* box = object.AddComponent<BoxCollider>();
    box->center = b.center();
    box->size = b.size();
    return box;
}

// The parts as child objects of `holder` (or of an earlier part), each drawing its mesh.
std::vector<GameObject*> AddParts(Engine& engine, Transform& holder, std::vector<PropPart>& parts,
                                  const MaterialRef& material, const std::string& owner) {
    // Holds the parts made so far, so a parent must come before its children in the recipe. If a
    // name repeats, later children hang from the newest part of that name.
    std::map<std::string, Transform*> byName;
    std::vector<GameObject*> made;
    for (PropPart& p : parts) {
        Transform* parent = &holder;
        // With an unknown parent the part is still made, but hangs from the holder, and its
        // position is then read in the holder's space.
        if (!p.parent.empty()) {
            auto it = byName.find(p.parent);
            if (it == byName.end())
                Log::Error("Obstacle {}: part {} hangs from {}, which comes later or not at all",
                           owner, p.name, p.parent);
            else
                parent = it->second;
        }
        GameObject* go = engine.CreateGameObject(p.name, parent);
        go->transform().SetLocalPositionAndRotation(p.position, Quat::Euler(p.rotation));
        // A part without a mesh draws nothing, yet it still gets an object and a name, so it can
        // serve as a pivot for others.
        if (!p.mesh.empty())
            go->AddComponent<MeshRenderer>(p.mesh.Finish(owner + "_" + p.name), material);
        byName[p.name] = &go->transform();
        // One object per part, in recipe order, meshless parts included: MakeLoose pairs the two
        // lists by index.
        made.push_back(go);
    }
    return made;
}

std::optional<Bounds> MeshBounds(const GameObject& part) {
    const auto* r = part.GetComponent<MeshRenderer>();
    if (!r || !r->mesh()) return std::nullopt;
    return r->mesh()->bounds();
}

// Meshless parts are skipped, so a list of nothing but pivots gives an empty extent.
Extent ExtentOf(const std::vector<GameObject*>& parts, const Transform& root) {
    Extent e;
    for (const GameObject* part : parts)
        if (const auto b = MeshBounds(*part)) AddBounds(e, part->transform(), root, *b);
    return e;
}

void AddRootBox(GameObject& root, const Extent& e) {
    // An untouched extent would make a box of negative size, so the obstacle goes without a root
    // collider and the log says so.
    if (e.empty()) {
        Log::Error("Obstacle {}: nothing to put a collider around", root.name());
        return;
    }
    AddBox(root, Bounds{e.min, e.max});
}

// Loose pieces: each a kinematic body of its own, boxed by its mesh.
void MakeLoose(const std::vector<GameObject*>& pieces, const std::vector<PropPart>& recipe) {
    // `pieces` and `recipe` must have the same length and order, since piece i takes its mass from
    // recipe[i].
    for (size_t i = 0; i < pieces.size(); ++i) {
        // A piece without a mesh gets a body but no collider.
        if (const auto b = MeshBounds(*pieces[i])) AddBox(*pieces[i], *b);
        auto* body = pieces[i]->AddComponent<Rigidbody>();
        body->mass = recipe[i].mass;
        body->SetIsKinematic(true);
    }
}

// Both effects are set to play on awake; what sets them apart is `shown`. The idle effect starts
// active, while the collision burst is built switched off.
void AddParticles(Engine& engine, GameObject& root, const char* name, ParticlePreset preset,
                  Vec3 at, bool shown) {
    GameObject* go = engine.CreateGameObject(name, &root.transform());
    go->transform().SetLocalPosition(at);
    auto* particles = go->AddComponent<ParticleSystem>();
    ApplyParticlePreset(*particles, preset);
    particles->playOnAwake = true;
    go->SetActive(shown);
}

}  // namespace

// Just above the floor, so the model sits on it rather than floats.
void AddObstacleShadow(Engine& engine, GameObject& root, float radius) {
    // A radius of zero or less means the obstacle has no shadow.
    if (radius <= 0) return;
    PropMesh disc;
    // The z scale of 0.8 makes the disc an oval: a radius of 0.5 reaches 0.5 sideways and 0.4
    // front to back.
    disc.Column(At({0, 0.004f, 0}, {}, {1, 1, 0.8f}), radius, radius, 0.001f, 12,
                Color{1, 1, 1, 1});
    // The shadow needs its own dark, see-through material; tinting the shared one would darken the
    // whole model.
    auto material = std::make_shared<Material>(root.name() + "_Shadow");
    material->SetColor({0.05f, 0.03f, 0.1f, 0.22f});
    GameObject* shadow = engine.CreateGameObject(kObstacleShadowName, &root.transform());
    shadow->AddComponent<MeshRenderer>(disc.Finish(root.name() + "_Shadow"), material)
        ->castShadows = false;
}

// The recipe is taken by value because AddParts works on its parts in place and finishes their
// meshes, which leaves the caller's copy alone. The switch builds what differs between behaviours;
// effects, shadow and layer follow for all of them.
GameObject* AssembleObstacle(Engine& engine, const ObstacleInfo& info, PropRecipe recipe) {
    GameObject* root = engine.CreatePrototype(info.name);
    const MaterialRef material = PlainMaterial(std::string("Obstacle_") + info.name);
    Transform& rt = root->transform();
    switch (info.behaviour) {
        // Each part gets its own box, so gaps such as the space between legs stay open. The single
        // body sits on the root, and the obstacle moves as one.
        case ObstacleBehaviour::Hittable: {
            GameObject* model = engine.CreateGameObject(kObstacleModelName, &rt);
            for (GameObject* part :
                 AddParts(engine, model->transform(), recipe.model, material, info.name))
                if (const auto b = MeshBounds(*part)) AddBox(*part, *b);
            auto* body = root->AddComponent<Rigidbody>();
            body->mass = recipe.mass;
            body->SetIsKinematic(true);
            break;
        }
        // Two sets of colliders: one root box around the whole pile, and a box on each piece for
        // when it comes loose.
        case ObstacleBehaviour::Piled: {
            GameObject* pieces = engine.CreateGameObject(kObstaclePiecesName, &rt);
            const auto made =
                AddParts(engine, pieces->transform(), recipe.pieces, material, info.name);
            AddRootBox(*root, ExtentOf(made, rt));
            MakeLoose(made, recipe.pieces);
            break;
        }
        case ObstacleBehaviour::Breakable: {
            // The root box is measured from the clean model alone, so the way the broken pieces
            // are laid out does not change what is hit.
            GameObject* clean = engine.CreateGameObject(kObstacleCleanName, &rt);
            AddRootBox(*root, ExtentOf(AddParts(engine, clean->transform(), recipe.model, material,
                                                info.name),
                                       rt));
            GameObject* pieces = engine.CreateGameObject(kObstaclePiecesName, &rt);
            // The broken group hangs below the pieces group, and the behaviour looks it up by that
            // path, so both levels must stay.
            GameObject* broken = engine.CreateGameObject(kObstacleBrokenName, &pieces->transform());
            MakeLoose(AddParts(engine, broken->transform(), recipe.pieces, material, info.name),
                      recipe.pieces);
            // The clean model shows at first; the pieces wait hidden in the same place.
            broken->SetActive(false);
            break;
        }
        case ObstacleBehaviour::Animated: {
            GameObject* model = engine.CreateGameObject(kObstacleModelName, &rt);
            AddRootBox(*root, ExtentOf(AddParts(engine, model->transform(), recipe.model, material,
                                                info.name),
                                       rt));
            auto* animator = root->AddComponent<Animator>();
            for (auto& [state, clip] : recipe.states)
                animator->AddTimedState(state, clip);
            // The first state in the recipe is the one that plays, so its order matters. With no
            // states the animator is left idle, and front() is not called on an empty list.
            if (!recipe.states.empty()) animator->Play(recipe.states.front().first);
            break;
        }
        // This only logs: the root is still returned, with any effects and shadow but without a
        // model.
        case ObstacleBehaviour::Person:
            Log::Error("Obstacle {}: a person is assembled from a person's recipe", info.name);
            break;
    }
    if (recipe.idleParticles)
        AddParticles(engine, *root, kIdleParticlesName, *recipe.idleParticles, recipe.idleAt, true);
    if (recipe.collisionParticles)
        AddParticles(engine, *root, kCollisionParticlesName, *recipe.collisionParticles,
                     recipe.collisionAt, false);
    AddObstacleShadow(engine, *root, recipe.shadowRadius);
    // Comes last because it visits the children present at that moment, which by now include the
    // parts, the effects and the shadow.
    SetObstacleLayer(*root, kWallsLayer);
    return root;
}

}  // namespace pp
