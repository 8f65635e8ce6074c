// posepass-obstacles [out.png]: the contact sheet of the run's obstacle models and the gem, one row
// per environment, each model lit as in the game on that environment's floor in front of a slab
// of its wall colour, under its sky. Animated models are caught at a telling moment of their idle
// state; idle effects have been running for a second. Rendered with the game's GL renderer on
// SDL's off-screen driver (no display needed).

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "SheetText.h"
#include "collections/Environments.h"
#include "content/EnvironmentDecor.h"
#include "content/ObstacleModels.h"
#include "content/StencilCatalogue.h"
#include "gameplay/Stencil.h"
#include "platform/anim/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PngFile.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/TtfText.h"
#include "platform/window/Window.h"

namespace {

using namespace pp;

constexpr int kWidth = 1800, kRowHeight = 560, kBand = 30;
constexpr float kRowZ = -4;       // where the models stand: before the first of the decor's props
constexpr float kSpacing = 1.7f;  // between models across the track

// The moment of an animated model's loop that shows what it is doing.
float ShowcaseTime(ObstacleKind kind) {
    switch (kind) {
        case ObstacleKind::PersonBurpees:
            return 0.42f;  // the plank
        case ObstacleKind::PersonSitClapping:
            return 0.25f;  // hands together
        case ObstacleKind::Deer:
            return 0.1f;  // head up, looking about
        default:
            return 0.3f;
    }
}

struct Image {
    int width, height;
    std::vector<uint8_t> rgba;
    void Set(int x, int y, uint32_t c) {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        p[0] = (c >> 16) & 0xff, p[1] = (c >> 8) & 0xff, p[2] = c & 0xff, p[3] = 0xff;
    }
};

void Text(Image& img, int x, int y, const std::string& s, uint32_t color, int scale) {
    DrawSheetText(x, y, s, scale, [&](int px, int py) { img.Set(px, py, color); });
}

// The colour of the environment's walls, as the wall templates draw them.
Color WallColor(const std::vector<Stencil*>& walls, Environment environment) {
    for (const ObstacleGroup& g : walls.front()->obstacleGroups)
        if (g.environment == environment)
            if (Transform* body = g.parent->Find("Body"))
                return body->gameObject()->GetComponent<MeshRenderer>()->sharedMaterial()->color();
    return {0.5f, 0.5f, 0.5f, 1};
}

// The decor's floor without its furniture and scenery, which would stand among the models: the
// triangles wholly below the runway's surface.
MeshRef GroundOf(const Mesh& decor) {
    decor.Realize();  // scenery is made when first drawn
    auto ground = std::make_shared<Mesh>();
    for (size_t i = 0; i + 2 < decor.indices.size(); i += 3) {
        const uint32_t t[3] = {decor.indices[i], decor.indices[i + 1], decor.indices[i + 2]};
        if (decor.vertices[t[0]].y >= 0 || decor.vertices[t[1]].y >= 0 ||
            decor.vertices[t[2]].y >= 0)
            continue;
        for (uint32_t v : t) {
            ground->indices.push_back(static_cast<uint32_t>(ground->vertices.size()));
            ground->vertices.push_back(decor.vertices[v]);
            ground->normals.push_back(decor.normals[v]);
            ground->colors.push_back(decor.colors[v]);
        }
    }
    ground->RecalculateBounds();
    return ground;
}

float ScreenX(float x, const Camera& camera, float distance) {
    const float halfHeight = distance * std::tan(camera.fieldOfView * 0.5f * kDeg2Rad);
    const float aspect = static_cast<float>(kWidth) / kRowHeight;
    return (0.5f + x / (2 * halfHeight * aspect)) * kWidth;
}

struct Shot {
    const GameObject* prototype;
    ObstacleKind kind;  // for the showcase moment; ignored for the gem
    bool gem;
    float x, yaw;
    std::string label;
    float time = -1;      // of the idle loop, 0..1; below 0 the kind's showcase moment
    std::string state{};  // played instead of the kind's idle state
};

struct View {
    float distance, height, pitch;
};

// Renders one row of `shots` in `environment`'s look into `sheet` at `top`.
void RenderRow(Engine& engine, const Environments& environments, const std::vector<Stencil*>& walls,
               const RenderTextureRef& target, Environment environment,
               const std::vector<Shot>& shots, View view, Image& sheet, int top,
               const std::string& title) {
    const EnvironmentInfo info = environments.GetEnvironment(environment);
    RenderSettings::Reset();
    RenderSettingsState& rs = RenderSettings::Get();
    rs.fog = info.fogParameters.visible;
    rs.fogColor = info.fogParameters.color;
    rs.fogMode = info.fogParameters.fogMode;
    rs.sky = info.customSkybox;
    rs.skyTop = info.skybox.top;
    rs.skyBottom = info.skybox.bottom;

    GameObject* set = engine.CreateGameObject("Set");
    if (const auto* decor = info.environmentPrefab->GetComponent<MeshRenderer>())
        engine.CreateGameObject("Ground", &set->transform())
            ->AddComponent<MeshRenderer>(GroundOf(*decor->mesh()), decor->sharedMaterial());
    auto wall = std::make_shared<Material>("Backdrop");
    wall->SetColor(WallColor(walls, environment));
    engine.CreateGameObject("Backdrop", &set->transform())
        ->AddComponent<MeshRenderer>(MakeBoxMesh({-8, 0, kRowZ + 2.2f}, {8, 3.4f, kRowZ + 2.6f}),
                                     wall);
    GameObject* eye = engine.CreateGameObject("Eye", &set->transform());
    eye->transform().SetLocalPositionAndRotation({0, view.height, kRowZ - view.distance},
                                                 Quat::Euler(view.pitch, 0, 0));
    auto* camera = eye->AddComponent<Camera>();
    camera->fieldOfView = 30;
    camera->target = target;

    std::vector<GameObject*> models;
    for (const Shot& shot : shots) {
        GameObject* model = engine.Instantiate(*shot.prototype, &set->transform());
        model->transform().SetLocalPositionAndRotation({shot.x, shot.gem ? 0.9f : 0.0f, kRowZ},
                                                       Quat::Euler(0, shot.yaw, 0));
        models.push_back(model);
    }
    engine.RunFrames(60);
    for (size_t i = 0; i < shots.size(); ++i) {
        if (shots[i].gem) continue;
        const ObstacleInfo& o = ObstacleInfoOf(shots[i].kind);
        const std::string state = shots[i].state.empty() ? o.idleState : shots[i].state;
        if (state.empty()) continue;
        if (auto* a = models[i]->GetComponentInChildren<Animator>())
            a->Play(state, 0, shots[i].time < 0 ? ShowcaseTime(shots[i].kind) : shots[i].time);
    }
    engine.Frame(1.0f / 600);

    for (int y = 0; y < kRowHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const uint8_t* p = &target->pixels[(static_cast<size_t>(y) * kWidth + x) * 4];
            sheet.Set(x, top + kBand + y, (static_cast<uint32_t>(p[0]) << 16) | (p[1] << 8) | p[2]);
        }
    Text(sheet, 8, top + 6, title, 0x222222, 2);
    for (const Shot& shot : shots) {
        const int cx = static_cast<int>(ScreenX(shot.x, *camera, view.distance));
        Text(sheet, cx - static_cast<int>(shot.label.size()) * 5, top + kBand + kRowHeight - 26,
             shot.label, 0xffffff, 2);
    }
    engine.Destroy(set);
    engine.Frame(1.0f / 60);
}

}  // namespace

// With a model's name after the file: that model alone, close, from the front, at three
// quarters and from the side, and its idle loop (or the loop of the state named next: a person
// can play any of them).
int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : "obstacles.png";
    const std::string focus = argc > 2 ? argv[2] : "";
    const std::string focusState = argc > 3 ? argv[3] : "";
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    InstallTtfText();
    std::string error;
    WindowOptions options;
    options.hidden = true;
    options.vsync = false;
    options.width = 64;
    options.height = 64;
    auto window = Window::Open(options, error);
    auto renderer = window ? GlRenderer::Create(window->es(), error) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "posepass-obstacles: no GL context: %s\n", error.c_str());
        return 1;
    }

    Engine engine;
    engine.AddHook(FrameStage::Render, [&](float dt) {
        renderer->RenderFrame(engine, window->drawableWidth(), window->drawableHeight(), dt);
    });
    const auto environments = BuildEnvironmentTable(engine);
    const std::vector<Stencil*> walls = BuildStencilCatalogue(engine);
    auto target = std::make_shared<RenderTexture>(kWidth, kRowHeight);
    target->readBack = true;

    if (!focus.empty()) {
        // A second row follows an animated model through its loop, from the side.
        Image sheet{kWidth, 2 * (kRowHeight + kBand), {}};
        sheet.rgba.assign(static_cast<size_t>(sheet.width) * sheet.height * 4, 0xff);
        const bool gem = focus == "Gem";
        const ObstacleInfo* info = nullptr;
        for (const ObstacleInfo& o : ObstacleTable())
            if (focus == o.name) info = &o;
        if (!gem && !info) {
            std::fprintf(stderr, "posepass-obstacles: no model named %s\n", focus.c_str());
            return 1;
        }
        const GameObject* prototype =
            gem ? BuildGemPrototype(engine) : BuildObstaclePrototype(engine, info->kind);
        const ObstacleKind kind = gem ? ObstacleKind::Sofa : info->kind;
        std::vector<Shot> shots = {{prototype, kind, gem, -1.45f, 0, "front"},
                                   {prototype, kind, gem, 0.0f, -40, "three quarters"},
                                   {prototype, kind, gem, 1.45f, -90, "side"}};
        const Environment environment = gem ? Environment::Home : info->environment;
        RenderRow(engine, *environments, walls, target, environment, shots, {5.0f, 1.4f, 8}, sheet,
                  0, focus);
        const std::string state = focusState.empty() ? info->idleState : focusState;
        if (!gem && !state.empty()) {
            std::vector<Shot> loop;
            for (int i = 0; i < 6; ++i) {
                const float t = static_cast<float>(i) / 6;
                loop.push_back({prototype, kind, false, (static_cast<float>(i) - 2.5f) * 1.5f, 0,
                                "t " + std::to_string(t).substr(0, 4), t, state});
            }
            RenderRow(engine, *environments, walls, target, environment, loop, {7.5f, 1.6f, 8},
                      sheet, kRowHeight + kBand, state + " loop");
        }
        std::string why;
        if (!WritePng(out, sheet.width, sheet.height, sheet.rgba, why)) {
            std::fprintf(stderr, "posepass-obstacles: cannot write %s: %s\n", out.c_str(),
                         why.c_str());
            return 1;
        }
        return 0;
    }

    Image sheet{kWidth, kEnvironmentCount * (kRowHeight + kBand), {}};
    sheet.rgba.assign(static_cast<size_t>(sheet.width) * sheet.height * 4, 0xff);
    for (int e = 0; e < kEnvironmentCount; ++e) {
        const auto environment = static_cast<Environment>(e);
        const std::vector<ObstacleKind> kinds = ObstaclesOf(environment);
        const int count = static_cast<int>(kinds.size()) + 1;  // and the gem
        std::vector<Shot> shots;
        for (int i = 0; i < count; ++i) {
            const float x = (static_cast<float>(i) - (count - 1) * 0.5f) * kSpacing;
            if (i == count - 1)
                shots.push_back({BuildGemPrototype(engine), ObstacleKind::Sofa, true, x, 0, "Gem"});
            else
                shots.push_back({BuildObstaclePrototype(engine, kinds[i]), kinds[i], false, x, 0,
                                 ObstacleInfoOf(kinds[i]).name});
        }
        RenderRow(engine, *environments, walls, target, environment, shots, {8.2f, 2.3f, 9}, sheet,
                  e * (kRowHeight + kBand), environments->GetEnvironment(environment).name);
    }
    std::string why;
    if (!WritePng(out, sheet.width, sheet.height, sheet.rgba, why)) {
        std::fprintf(stderr, "posepass-obstacles: cannot write %s: %s\n", out.c_str(), why.c_str());
        return 1;
    }
    std::printf("%s: %d environments, %d obstacle kinds and the gem\n", out.c_str(),
                kEnvironmentCount, kObstacleKindCount);
    return 0;
}
