#include "content/GateBuilder.h"

#include <memory>
#include <string>

#include "content/PlayerBuilder.h"
#include "gameplay/BonusPlayerMask.h"
#include "gameplay/GateFigure.h"
#include "gameplay/LabelText.h"
#include "gameplay/Outline2D.h"
#include "gameplay/Player.h"
#include "gameplay/ReworkedEndLevelStencil.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RagdollJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Handle.h"
#include "platform/scene/PrototypeCache.h"

namespace pp {
namespace {

constexpr int kShardColumns = 4;
constexpr int kShardRows = 4;
// The pieces are laid out at twice the pane's size: the gate scales them by 0.52 when it breaks.
constexpr float kShardLayoutScale = 1 / 0.52f;

MaterialRef Colored(const std::string& name, Color c, const char* shader = "Lit") {
    auto m = std::make_shared<Material>(name, shader);
    m->SetColor(c);
    return m;
}

GameObject* Box(Engine& engine, const char* name, Transform* parent, Vec3 min, Vec3 max,
                const MaterialRef& material) {
    GameObject* go = engine.CreateGameObject(name, parent);
    go->AddComponent<MeshRenderer>(MakeBoxMesh(min, max), material);
    return go;
}

GameObject* BuildBrokenGlass(Engine& engine, const GateSize& size, const MaterialRef& glass) {
    GameObject* root = engine.CreatePrototype(kBrokenGlassName);
    const float w = size.width * kShardLayoutScale / kShardColumns;
    const float h = size.height * kShardLayoutScale / kShardRows;
    const float t = size.glassThickness;
    MeshRef shard = MakeBoxMesh({-w * 0.5f, -h * 0.5f, -t * 0.5f}, {w * 0.5f, h * 0.5f, t * 0.5f});
    for (int c = 0; c < kShardColumns; ++c)
        for (int r = 0; r < kShardRows; ++r) {
            GameObject* piece = engine.CreateGameObject(
                "Shard_" + std::to_string(c * kShardRows + r), &root->transform());
            piece->transform().SetLocalPosition({(c + 0.5f) * w - w * kShardColumns * 0.5f,
                                                 (r + 0.5f) * h - h * kShardRows * 0.5f, 0});
            piece->AddComponent<MeshRenderer>(shard, glass);
            piece->AddComponent<BoxCollider>()->size = {w, h, t};
            piece->AddComponent<Rigidbody>()->mass = 0.2f;
        }
    return root;
}

// The pieces under `root` that are switched off (outfit variants not worn), outermost only.
std::vector<Transform*> HiddenDescendants(Transform& root) {
    std::vector<Transform*> hidden;
    for (Transform* child : root.children()) {
        if (!child->gameObject()->activeSelf()) {
            hidden.push_back(child);
            continue;
        }
        const std::vector<Transform*> below = HiddenDescendants(*child);
        hidden.insert(hidden.end(), below.begin(), below.end());
    }
    return hidden;
}

// The player's rig, kept as a prototype of its own that every gate poses and takes its figure
// from, and one renderer per material of its bodies under the mask, which shows the figure.
void AddSilhouetteFigure(Engine& engine, GameObject& mask, BonusPlayerMask& component) {
    GameObject* rigRoot = engine.CreatePrototype("GateFigureRig");
    GameObject* player = BuildPlayer(engine, &rigRoot->transform());
    std::vector<const Transform*> characters;
    for (int i = 0; i < player->transform().childCount() && i < 2; ++i) {
        GameObject* character = player->transform().GetChild(i)->gameObject();
        characters.push_back(&character->transform());
        // A frozen silhouette casts no rays and wears one outfit: the markers and the outfit
        // pieces it does not show would only be merged into the figure.
        std::vector<GameObject*> unused;
        for (Transform* t : Player::FindRayCastInChildren(&character->transform()))
            unused.push_back(t->gameObject());
        for (Transform* t : HiddenDescendants(character->transform()))
            unused.push_back(t->gameObject());
        for (GameObject* go : unused)
            engine.DestroyPrototype(go);
        Animator* animator = character->GetComponent<Animator>();
        if (i == 0)
            component.c1Animator = animator;
        else
            component.c2Animator = animator;
    }
    component.rig = &player->transform();
    for (const MaterialRef& material : FigureMaterials(characters)) {
        GameObject* part = engine.CreateGameObject("Figure", &mask.transform());
        component.figure.push_back(part->AddComponent<MeshRenderer>(nullptr, material));
    }
}

GameObject* Build(Engine& engine) {
    const GateSize size;
    const float half = size.width * 0.5f;
    GameObject* root = engine.CreatePrototype("Gate");
    auto* gate = root->AddComponent<ReworkedEndLevelStencil>();
    // A body-sized outline until the silhouette replaces it with the frozen pose's own.
    root->AddComponent<Outline2D>()->points = {
        {-0.35f, 0}, {0.35f, 0}, {0.35f, 1.9f}, {-0.35f, 1.9f}};

    const MaterialRef frame = Colored("GateFrame", {0.95f, 0.95f, 0.98f, 1});
    const MaterialRef glassMaterial = Colored("GateGlass", {0.7f, 0.88f, 1.0f, 0.35f}, "Glass");
    const float post = 0.12f;
    Box(engine, "PostLeft", &root->transform(), {-half - post, 0, -0.06f},
        {-half, size.height, 0.1f}, frame);
    Box(engine, "PostRight", &root->transform(), {half, 0, -0.06f},
        {half + post, size.height, 0.1f}, frame);
    Box(engine, "Beam", &root->transform(), {-half - post, size.height, -0.06f},
        {half + post, size.height + post, 0.1f}, frame);

    GameObject* glass = engine.CreateGameObject(kGateGlassName, &root->transform());
    glass->transform().SetLocalPosition({0, size.height * 0.5f, 0.02f});
    glass->AddComponent<MeshRenderer>(
        MakeBoxMesh({-half, -size.height * 0.5f, -size.glassThickness * 0.5f},
                    {half, size.height * 0.5f, size.glassThickness * 0.5f}),
        glassMaterial);
    gate->glass = glass;
    gate->brokenGlass = BuildBrokenGlass(engine, size, glassMaterial);

    const MaterialRef circle = Colored("GateCircle", {1, 1, 1, 1});
    for (int i = 0; i < 2; ++i) {
        const float x = i == 0 ? -half + 0.3f : half - 0.3f;
        gate->circles.push_back(Box(engine, i == 0 ? "CircleLeft" : "CircleRight",
                                    &root->transform(), {x - 0.15f, size.height - 0.45f, -0.08f},
                                    {x + 0.15f, size.height - 0.15f, -0.06f}, circle));
    }

    // The multiplier in large bold type at the top of the glass, in front of the pane and the
    // silhouette. Lower than the camera, so the labels of the gates down the row stack up the
    // screen instead of piling onto one line (as they would at the camera's height).
    GameObject* label = engine.CreateGameObject(kGateLabelName, &root->transform());
    label->transform().SetLocalPosition({0, kGateLabelHeight, -0.1f});
    gate->multiplier = label->AddComponent<LabelText>();
    gate->multiplier->style = GateLabelStyle();
    gate->multiplier->height = 0.45f;
    gate->multiplier->pixelSize = 96;
    gate->text = gate->multiplier;

    GameObject* mask = engine.CreateGameObject(kGatePlayerMaskName, &root->transform());
    mask->transform().SetLocalScale({1, 1, 0.05f});  // flat against the glass
    auto* playerMask = mask->AddComponent<BonusPlayerMask>();
    gate->playerMask = mask;
    gate->bonusPlayerMask = playerMask;
    AddSilhouetteFigure(engine, *mask, *playerMask);

    auto outline = [&](const char* name) {
        GameObject* go = engine.CreateGameObject(name, &root->transform());
        auto material = std::make_shared<Material>(std::string("Gate") + name, "Outline");
        material->SetColor("_OutlineColor", gate->colorWillCollide);
        return go->AddComponent<MeshRenderer>(std::make_shared<Mesh>(), std::move(material));
    };
    gate->characterLeftGateRenderer = outline("OutlineLeft");
    gate->characterRightGateRenderer = outline("OutlineRight");
    return root;
}

}  // namespace

TextStyle GateLabelStyle() {
    TextStyle style;
    style.bold = true;
    style.color = kGateLabelColor;
    style.outlineColor = {0.16f, 0.09f, 0.24f, 1};
    style.outlinePx = 6;
    return style;
}

GameObject* BuildGateTemplate(Engine& engine) {
    static Handle<GameObject> cache;
    return CachedPrototype(cache, engine, Build);
}

}  // namespace pp
