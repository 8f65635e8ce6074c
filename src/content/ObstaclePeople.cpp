// The people beside the walls: the character rig in their own colours, their animator states
// (the idle animations from data/idles.json, a fade after a hit, a fall on contact) and what they
// sit or lean on.

#include <map>

#include "content/IdleClips.h"
#include "content/ObstacleRecipe.h"
#include "content/OutfitVariant.h"
#include "gameplay/GameLayers.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"

namespace pp {

namespace {

// Shrinks away after a short beat: the person was smashed at a wall passage.
std::shared_ptr<const TimedClip> FadeAwayClip() {
    // Full size is held for the first 0.45 s, and the shrinking to a hundredth takes the other
    // 0.45 s.
    auto clip = std::make_shared<TimedClip>();
    clip->length = 0.9f;
    clip->tracks.push_back({"",
                            TrackProperty::Scale,
                            {0, 0.45f, 0.9f},
                            {Vec3::One(), Vec3::One(), Vec3::One() * 0.01f}});
    return clip;
}

// Knocked over backwards, arms flung up; the ragdoll takes over from wherever it lands.
std::shared_ptr<const TimedClip> KnockedOverClip(Vec3 hipsRest) {
    // The position track's first key is the hips' own rest position, so the fall starts where the
    // body stands. Over half a second the hips tip 80 degrees, sink to a height of 0.2 and slide
    // 0.45 towards -z, which is behind the character.
    auto clip = std::make_shared<TimedClip>();
    clip->length = 0.5f;
    clip->tracks.push_back({"Hips", TrackProperty::Rotation, {0, 0.5f}, {{}, {-80, 0, 0}}});
    clip->tracks.push_back({"Hips",
                            TrackProperty::Position,
                            {0, 0.5f},
                            {hipsRest, {hipsRest.x, 0.2f, hipsRest.z - 0.45f}}});
    clip->tracks.push_back({"UpperArm_L", TrackProperty::Rotation, {0, 0.5f}, {{}, {0, 0, -130}}});
    clip->tracks.push_back({"UpperArm_R", TrackProperty::Rotation, {0, 0.5f}, {{}, {0, 0, 130}}});
    return clip;
}

// Every piece drawn by the variant object `name` under `holder` (a head variant's own pieces,
// or a cloth variant's pieces on the bones, which its switch names).
std::vector<MeshRenderer*> VariantPieces(Transform& character, Transform& holder,
                                         const std::string& name) {
    std::vector<MeshRenderer*> out;
    // A variant that isn't there gives an empty list, which Recolour reports.
    Transform* variant = holder.Find(name);
    if (!variant) return out;
    for (MeshRenderer* r : variant->gameObject()->GetComponentsInChildren<MeshRenderer>(true))
        out.push_back(r);
    // A cloth variant's meshes hang on the bones, outside its own subtree, so they are matched by
    // object name across the whole character.
    if (auto* sw = variant->gameObject()->GetComponent<OutfitVariant>())
        for (const std::string& piece : sw->pieceNames)
            for (MeshRenderer* r :
                 character.gameObject()->GetComponentsInChildren<MeshRenderer>(true))
                if (r->gameObject()->name() == piece) out.push_back(r);
    return out;
}

// Paints the pieces of one outfit slot. An empty variant name skips the slot silently, while a
// name that yields no pieces is logged and the build goes on. The colour is written into the
// shared material, so it shows on whatever else draws with that same material.
void Recolour(Transform& character, Transform& holder, const std::string& variant, Color color) {
    if (variant.empty()) return;
    const auto pieces = VariantPieces(character, holder, variant);
    if (pieces.empty())
        Log::Error("Person {}: no outfit named {}", character.root()->gameObject()->name(),
                   variant);
    for (MeshRenderer* r : pieces)
        if (r->sharedMaterial()) r->sharedMaterial()->SetColor(color);
}

// Ray markers and the outfits a person never shows would only be cloned with every wall.
void DropUnseen(Engine& engine, Transform& character) {
    // Objects are gathered first and destroyed after the walk, so no child list changes while it
    // is being iterated. An unseen object is not pushed on the stack: its subtree goes with it,
    // and nothing below it is listed a second time.
    std::vector<GameObject*> unseen;
    std::vector<Transform*> stack{&character};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        for (Transform* child : t->children()) {
            GameObject* go = child->gameObject();
            if (!go->activeSelf() || go->name().rfind("RayGenPoint", 0) == 0)
                unseen.push_back(go);
            else
                stack.push_back(child);
        }
    }
    for (GameObject* go : unseen)
        engine.DestroyPrototype(go);
}

// Registers a state for each entry of PersonStateNames(), whether or not its idle clip could be
// read, so that playing a state by name finds one.
void AddStates(Animator& animator, Vec3 hipsRest) {
    const TimedClipMap& idles = IdleClips(hipsRest);
    const std::vector<std::string>& names = PersonStateNames();
    // The last two names are the fixed states added below. With 17 names the loop covers indices 0
    // to 14, the fifteen idles.
    for (size_t i = 0; i + 2 < names.size(); ++i) {
        if (auto it = idles.find(names[i]); it != idles.end()) {
            animator.AddTimedState(names[i], it->second);
            continue;
        }
        // Still playable, but the person would stand in the neutral pose.
        if (!idles.empty())
            Log::Error("idles.json: moves.{}: missing; the person stands still", names[i]);
        animator.AddState(names[i]);
    }
    // Both clips are built on the first call and shared by all people after that, so the fall
    // starts from the hips position of the first person assembled.
    static const auto fade = FadeAwayClip();
    static const auto fall = KnockedOverClip(hipsRest);
    animator.AddTimedState("FadeAway", fade);
    animator.AddTimedState("OnCollision", fall);
}

}  // namespace

const std::vector<std::string>& PersonStateNames() {
    // Order matters at the end: AddStates looks up all but the last two names in idles.json, so a
    // new idle belongs ahead of "FadeAway". The spelling must match the file's move names.
    static const std::vector<std::string> names = {
        "Burpees",    "ChillingSofa", "Cleaning1", "Cleaning2", "ElderWalk",   "KissBoy",
        "KissGirl",   "Kettlebell",   "Laying",    "Leaning",   "SitClapping", "Meditation",
        "LegStretch", "Situps",       "Toilet",    "FadeAway",  "OnCollision"};
    return names;
}

// Builds the character under a new prototype root, recolours and trims it, gives it its states,
// then adds props and shadow. The recipe is taken by value because its prop meshes are finished in
// place.
GameObject* AssemblePerson(Engine& engine, const ObstacleInfo& info, PersonRecipe recipe) {
    GameObject* root = engine.CreatePrototype(info.name);
    const CharacterParts parts = BuildCharacter(engine, &root->transform(), kPersonCharacterName,
                                                recipe.characterAt, recipe.look, true, false);
    Transform& character = parts.root->transform();
    character.SetLocalRotation(Quat::Euler(0, recipe.characterYaw, 0));
    Recolour(character, character, recipe.look.pants, recipe.pants);
    Recolour(character, character, recipe.look.shirt, recipe.shirt);
    Recolour(character, character, recipe.look.shoes, recipe.shoes);
    // Hair and accessories hang under holders of their own, while the cloth variants above are
    // looked up directly under the character.
    Recolour(character, *parts.hairParent, recipe.look.hair, recipe.hair);
    Recolour(character, parts.accessoriesParent->transform(), recipe.look.accessory,
             recipe.accessory);
    DropUnseen(engine, character);

    auto* animator = parts.root->GetComponent<Animator>();
    // The states go in after the unseen objects are gone and before Rebind and Play, so the
    // animator binds to the final hierarchy and the idle state exists when it is asked for.
    AddStates(*animator, parts.hips->localPosition());
    animator->Rebind();
    animator->Play(info.idleState);

    if (!recipe.props.empty()) {
        auto material = std::make_shared<Material>(std::string("Obstacle_") + info.name);
        GameObject* props = engine.CreateGameObject("Props", &root->transform());
        // The props lie side by side under "Props" and share one material; a part's parent and
        // mass are not read here.
        for (PropPart& p : recipe.props) {
            GameObject* go = engine.CreateGameObject(p.name, &props->transform());
            go->transform().SetLocalPositionAndRotation(p.position, Quat::Euler(p.rotation));
            MeshRef mesh = p.mesh.Finish(std::string(info.name) + "_" + p.name);
            auto* box = go->AddComponent<BoxCollider>();
            // The box is taken from the mesh bounds in the part's own frame, so it turns with the
            // part: a mesh reaching from 0 to 0.4 in height gives a centre of 0.2 and a size of
            // 0.4. This has to happen before the mesh is moved into the renderer.
            box->center = mesh->bounds().center();
            box->size = mesh->bounds().size();
            go->AddComponent<MeshRenderer>(std::move(mesh), material);
        }
    }
    AddObstacleShadow(engine, *root, recipe.shadowRadius);
    // Comes last so that the character, the props and the shadow are all in place to receive the
    // layer.
    SetObstacleLayer(*root, kWallsLayer);
    return root;
}

}  // namespace pp
