#include "content/StencilCatalogue.h"

#include <array>

#include "gameplay/Stencil.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Handle.h"

namespace pp {
namespace {

struct EnvironmentTrim {
    Environment environment;
    Color color;  // the coping along the top of the wall in that setting
};

constexpr std::array<EnvironmentTrim, kEnvironmentCount> kTrims = {{
    {Environment::Home, {0.62f, 0.42f, 0.26f, 1}},    // warm wood
    {Environment::Forest, {0.36f, 0.25f, 0.16f, 1}},  // bark
    {Environment::Beach, {0.18f, 0.75f, 0.74f, 1}},   // sea turquoise
    {Environment::Gym, {0.96f, 0.52f, 0.12f, 1}},     // equipment orange
    {Environment::Bonus, {0.95f, 0.2f, 0.85f, 1}},    // neon magenta
}};

// Slight tints so consecutive walls of a row read as different slabs.
constexpr std::array<Color, kWallsPerMode> kPanelTints = {{
    {0.96f, 0.92f, 0.82f, 1},
    {0.93f, 0.88f, 0.78f, 1},
    {0.97f, 0.90f, 0.86f, 1},
    {0.90f, 0.89f, 0.80f, 1},
}};

std::vector<Handle<Stencil>>& Cache() {
    static std::vector<Handle<Stencil>> cache;
    return cache;
}

// The cached templates when they all still live in `engine`.
bool CachedFor(Engine& engine, std::vector<Stencil*>& out) {
    const auto& cache = Cache();
    if (cache.empty()) return false;
    out.clear();
    for (const Handle<Stencil>& h : cache) {
        Stencil* s = h.Get();
        if (!s || &s->gameObject()->engine() != &engine) return false;
        out.push_back(s);
    }
    return true;
}

}  // namespace

std::string ObstacleGroupName(Environment environment) {
    return "Group_" + EnvironmentName(environment);
}

std::string WallTemplateName(PlayerMode mode, int variant) {
    return "Wall_" + PlayerModeUtils::getAnimationName(mode) + "_" + std::to_string(variant);
}

std::vector<Stencil*> BuildStencilCatalogue(Engine& engine) {
    std::vector<Stencil*> out;
    if (CachedFor(engine, out)) return out;
    out.clear();

    const WallSize size;
    const float halfWidth = size.width * 0.5f;
    MeshRef panel = MakeBoxMesh({-halfWidth, 0, 0}, {halfWidth, size.height, size.thickness});
    // The coping overhangs the panel a little on every side.
    MeshRef trim = MakeBoxMesh({-halfWidth - 0.05f, size.height, -0.05f},
                               {halfWidth + 0.05f, size.height + 0.12f, size.thickness + 0.05f});

    std::vector<MaterialRef> panelMaterials;
    for (size_t i = 0; i < kPanelTints.size(); ++i) {
        auto m = std::make_shared<Material>("WallPanel_" + std::to_string(i + 1));
        m->SetColor(kPanelTints[i]);
        panelMaterials.push_back(std::move(m));
    }
    std::vector<MaterialRef> trimMaterials;
    for (const EnvironmentTrim& t : kTrims) {
        auto m = std::make_shared<Material>("WallTrim_" + EnvironmentName(t.environment));
        m->SetColor(t.color);
        trimMaterials.push_back(std::move(m));
    }

    auto& cache = Cache();
    cache.clear();
    for (int m = 0; m < kPlayerModeCount; ++m) {
        const auto mode = static_cast<PlayerMode>(m);
        for (int variant = 1; variant <= kWallsPerMode; ++variant) {
            GameObject* root = engine.CreatePrototype(WallTemplateName(mode, variant));
            root->AddComponent<MeshRenderer>(panel, panelMaterials[variant - 1]);
            auto* stencil = root->AddComponent<Stencil>();
            stencil->poses = {mode};
            for (size_t e = 0; e < kTrims.size(); ++e) {
                GameObject* group = engine.CreateGameObject(
                    ObstacleGroupName(kTrims[e].environment), &root->transform());
                GameObject* decor = engine.CreateGameObject("Trim", &group->transform());
                decor->AddComponent<MeshRenderer>(trim, trimMaterials[e]);
                stencil->obstacleGroups.push_back({&group->transform(), kTrims[e].environment});
            }
            stencil->SetEnvironment(Environment::Home);
            cache.emplace_back(stencil);
            out.push_back(stencil);
        }
    }
    return out;
}

}  // namespace pp
