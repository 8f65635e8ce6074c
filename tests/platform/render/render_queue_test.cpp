// The backend-neutral half of drawing: which renderers a camera draws, in which order, and the
// camera and fog arithmetic the shaders rely on.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace pp {
namespace {

struct QueueScene {
    Engine engine;
    Camera* camera = nullptr;
    QueueScene() { camera = engine.CreateGameObject("Eye")->AddComponent<Camera>(); }
    MeshRenderer* Add(const char* name, float z, MaterialRef material, int layer = 0) {
        GameObject* go = engine.CreateGameObject(name);
        go->SetLayer(layer);
        go->transform().SetPosition({0, 0, z});
        return go->AddComponent<MeshRenderer>(MakeBoxMesh({-1, -1, 0}, {1, 1, 0.1f}), material);
    }
    std::vector<std::string> Order() {
        std::vector<DrawItem> queue;
        BuildDrawQueue(engine.FindObjectsOfType<MeshRenderer>(), MakeCameraView(*camera, 1), queue);
        std::vector<std::string> names;
        for (const DrawItem& d : queue)
            names.push_back(d.renderer->gameObject()->name());
        return names;
    }
};

MaterialRef Colored(Color c) {
    auto m = std::make_shared<Material>();
    m->SetColor(c);
    return m;
}

TEST(RenderQueue, OpaquesNearestGroupFirstThenGlassFarthestFirst) {
    QueueScene s;
    const MaterialRef wood = Colored({1, 0.5f, 0, 1}), glass = Colored({1, 1, 1, 0.4f});
    s.Add("nearGlass", 3, glass);
    s.Add("farWood", 20, wood);
    s.Add("farGlass", 12, glass);
    s.Add("nearPaint", 2, Colored({0, 0, 1, 1}));
    s.Add("nearWood", 5, wood);
    EXPECT_EQ(s.Order(), (std::vector<std::string>{"nearPaint", "nearWood", "farWood", "farGlass",
                                                   "nearGlass"}));
}

TEST(RenderQueue, SkipsWhatTheCameraMustNotDraw) {
    QueueScene s;
    const MaterialRef m = Colored({1, 1, 1, 1});
    s.Add("shown", 5, m);
    s.Add("otherLayer", 5, m, 7);
    s.Add("disabled", 5, m)->SetEnabled(false);
    s.Add("inactive", 5, m)->gameObject()->SetActive(false);
    s.Add("noMaterial", 5, nullptr);
    s.camera->cullingMask = ~(1u << 7);
    EXPECT_EQ(s.Order(), (std::vector<std::string>{"shown"}));
}

// A mesh made when first drawn (the scenery) is made by the queue and drawn in that frame;
// one outside the view is made too, since its bounds are what says so.
TEST(RenderQueue, MakesAMeshBuiltLaterAndDrawsItTheFirstTime) {
    QueueScene s;
    const MaterialRef m = Colored({1, 1, 1, 1});
    auto later = [] {
        auto mesh = std::make_shared<Mesh>();
        mesh->BuildLater([](Mesh& out) {
            const MeshRef box = MakeBoxMesh({-1, -1, 0}, {1, 1, 0.1f});
            out.vertices = box->vertices;
            out.normals = box->normals;
            out.indices = box->indices;
            out.RecalculateBounds();
        });
        return mesh;
    };
    const MeshRef shown = later(), behind = later();
    s.Add("shown", 6, m)->SetMesh(shown);
    s.Add("behind", -5, m)->SetMesh(behind);
    EXPECT_EQ(s.Order(), (std::vector<std::string>{"shown"}));
    EXPECT_TRUE(shown->Realized());
    EXPECT_EQ(shown->indices.size(), 36u);
    EXPECT_TRUE(behind->Realized());
}

// What lies wholly outside the view is not drawn; what reaches into it is, however little.
TEST(RenderQueue, SkipsWhatLiesWhollyOutsideTheView) {
    QueueScene s;
    s.camera->fieldOfView = 60;
    s.camera->nearClip = 0.5f;
    s.camera->farClip = 100;
    const MaterialRef m = Colored({1, 1, 1, 1});
    // Each box spans x and y -1..1 and z 0..0.1 around its place (a sphere of radius 1.42).
    struct Case {
        const char* name;
        Vec3 at;
        bool drawn;
    };
    const Case cases[] = {
        {"ahead", {0, 0, 10}, true},
        {"behind", {0, 0, -3}, false},
        {"straddling the eye", {0, 0, -0.5f}, true},
        {"past the far plane", {0, 0, 102}, false},
        {"reaching over the far plane", {0, 0, 100.5f}, true},
        {"far off to the right", {20, 0, 10}, false},
        {"just over the right edge", {6.7f, 0, 10}, true},
        {"far below", {0, -20, 10}, false},
    };
    for (const Case& c : cases)
        s.Add(c.name, 0, m)->transform().SetPosition(c.at);
    std::vector<std::string> expected;
    for (const Case& c : cases)
        if (c.drawn) expected.push_back(c.name);
    std::vector<std::string> drawn = s.Order();
    std::sort(drawn.begin(), drawn.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(drawn, expected);
}

// An opaque panel 10 m ahead, 8 m wide and 6 m high, open over x -1..1 and y -1..1: what stands
// wholly behind its solid part is not drawn; what shows through the opening, reaches past its
// edge or stands in front of it is. A see-through or hidden panel hides nothing.
TEST(RenderQueue, SkipsWhatAPanelHidesWholly) {
    struct Case {
        const char* name;
        Vec3 at;  // each box spans 2 x 2 x 0.1 m around its place (see QueueScene)
        bool drawn;
    };
    const Case cases[] = {
        {"behind the solid part", {-5, 0, 20}, false},
        {"far behind, above the opening", {0, 9, 40}, false},
        {"behind, seen through the opening", {0, 0, 20}, true},
        {"behind, reaching into the opening", {-2.9f, 0, 20}, true},
        {"behind, reaching past the edge", {-12, 0, 20}, true},
        {"in front of the solid part", {-1.5f, 0, 5}, true},
        {"through the panel's plane", {-5, 0, 10.15f}, true},
    };
    auto panelMesh = [] {
        MeshRef m = MakeBoxMesh({-4, -3, 0}, {4, 3, 0.2f});
        m->occluder = PanelOccluder{0.2f, {-4, -3}, {4, 3}, {-1, -1}, {1, 1}};
        return m;
    };
    struct Variant {
        const char* name;
        Color panelColor;
        bool panelShown;
        bool hides;
    };
    const Variant variants[] = {
        {"opaque", {1, 1, 1, 1}, true, true},
        {"see-through", {1, 1, 1, 0.5f}, true, false},
        {"switched off", {1, 1, 1, 1}, false, false},
    };
    for (const Variant& v : variants) {
        QueueScene s;
        s.camera->fieldOfView = 60;
        GameObject* panel = s.engine.CreateGameObject("panel");
        panel->transform().SetPosition({0, 0, 10});
        panel->AddComponent<MeshRenderer>(panelMesh(), Colored(v.panelColor))
            ->SetEnabled(v.panelShown);
        const MaterialRef m = Colored({1, 0, 0, 1});
        std::vector<std::string> expected;
        if (v.panelShown) expected.push_back("panel");
        for (const Case& c : cases) {
            s.Add(c.name, 0, m)->transform().SetPosition(c.at);
            if (c.drawn || !v.hides) expected.push_back(c.name);
        }
        std::vector<std::string> drawn = s.Order();
        std::sort(drawn.begin(), drawn.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(drawn, expected) << v.name;
    }
}

// The panel follows its object: turned half round, its plane is its other face, and it still
// hides what stands behind it as the eye sees it.
TEST(RenderQueue, APanelHidesAlongItsOwnPlane) {
    QueueScene s;
    s.camera->fieldOfView = 60;
    MeshRef mesh = MakeBoxMesh({-4, -3, 0}, {4, 3, 0.2f});
    mesh->occluder = PanelOccluder{0.2f, {-4, -3}, {4, 3}, {1, 1}, {0, 0}};
    const MaterialRef white = Colored({1, 1, 1, 1}), red = Colored({1, 0, 0, 1});
    GameObject* turned = s.engine.CreateGameObject("turned");
    turned->transform().SetPosition({0, 0, 10.2f});
    turned->transform().SetRotation(Quat::Euler({0, 180, 0}));
    turned->AddComponent<MeshRenderer>(mesh, white);
    s.Add("hidden", 0, red)->transform().SetPosition({0, 0, 15});
    s.Add("between", 0, red)->transform().SetPosition({0, 0, 5});
    s.Add("through its plane", 0, red)->transform().SetPosition({-2, 0, 9.95f});
    std::vector<std::string> drawn = s.Order();
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<std::string>{"between", "through its plane", "turned"}));
}

TEST(RenderQueue, TheCameraLooksAlongItsForwardAndPitchesDown) {
    QueueScene s;
    s.camera->transform().SetPosition({0, 2, -5});
    s.camera->transform().SetRotation(Quat::Euler(10, 0, 0));
    s.camera->fieldOfView = 30;
    const CameraView v = MakeCameraView(*s.camera, 0.5f);
    auto ndc = [&](Vec3 p) {
        const Mat4& m = v.viewProjection;
        float c[4];
        for (int r = 0; r < 4; ++r)
            c[r] = m.m[0][r] * p.x + m.m[1][r] * p.y + m.m[2][r] * p.z + m.m[3][r];
        return Vec3{c[0] / c[3], c[1] / c[3], c[2] / c[3]};
    };
    const Vec3 ahead = ndc(v.position + v.forward * 10);
    EXPECT_NEAR(ahead.x, 0, 1e-4f);
    EXPECT_NEAR(ahead.y, 0, 1e-4f);
    EXPECT_LT(v.forward.y, 0) << "a positive pitch looks down";
    EXPECT_GT(ndc(v.position + v.forward * 10 + v.right).x, 0) << "+x is right on screen";
    EXPECT_NEAR(ndc(v.position + v.forward * s.camera->nearClip).z, -1, 1e-3f);
    // The vertical edge of the view sits at half the field of view.
    const float edge = std::tan(15 * kDeg2Rad) * 10;
    EXPECT_NEAR(ndc(v.position + v.forward * 10 + v.up * edge).y, 1, 1e-3f);
}

// A window pixel (y down) and a depth back to the world: the point the camera draws at that
// pixel, that far along its forward.
TEST(RenderQueue, AScreenPointAtADepthProjectsBackToItsPixel) {
    QueueScene s;
    s.camera->transform().SetPosition({0, 2.87f, -4.68f});
    s.camera->transform().SetRotation(Quat::Euler(8.85f, 0, 0));
    s.camera->fieldOfView = 27;
    const int width = 540, height = 960;
    const CameraView v = MakeCameraView(*s.camera, static_cast<float>(width) / height);
    struct Case {
        Vec2 pixel;
        float depth;
    };
    for (Case c : {Case{{270, 480}, 5}, Case{{480, 60}, 5}, Case{{10, 900}, 12}}) {
        const Vec3 p = ScreenToWorldPoint(*s.camera, c.pixel, c.depth, width, height);
        const Mat4& m = v.viewProjection;
        float clip[4];
        for (int r = 0; r < 4; ++r)
            clip[r] = m.m[0][r] * p.x + m.m[1][r] * p.y + m.m[2][r] * p.z + m.m[3][r];
        EXPECT_NEAR((clip[0] / clip[3] + 1) * 0.5f * width, c.pixel.x, 1e-2f);
        EXPECT_NEAR((1 - clip[1] / clip[3]) * 0.5f * height, c.pixel.y, 1e-2f);
        EXPECT_NEAR((p - v.position).Dot(v.forward), c.depth, 1e-4f);
    }
    const Vec3 middle = ScreenToWorldPoint(*s.camera, {270, 480}, 5, width, height);
    const Vec3 expected = v.position + v.forward * 5;
    EXPECT_NEAR(middle.x, expected.x, 1e-5f);
    EXPECT_NEAR(middle.y, expected.y, 1e-5f);
    EXPECT_NEAR(middle.z, expected.z, 1e-5f);
}

TEST(RenderQueue, FogTermsMatchEachMode) {
    struct Case {
        FogMode mode;
        float density, start, end, depth, expected;
    };
    const Case cases[] = {
        {FogMode::Linear, 0, 10, 30, 5, 1},
        {FogMode::Linear, 0, 10, 30, 20, 0.5f},
        {FogMode::Linear, 0, 10, 30, 40, 0},
        {FogMode::Exponential, 0.1f, 0, 0, 10, std::exp(-1.0f)},
        {FogMode::ExponentialSquared, 0.1f, 0, 0, 10, std::exp(-1.0f)},
        {FogMode::ExponentialSquared, 0.1f, 0, 0, 20, std::exp(-4.0f)},
    };
    for (const Case& c : cases) {
        RenderSettingsState rs;
        rs.fog = true;
        rs.fogMode = c.mode;
        rs.fogDensity = c.density;
        rs.fogStart = c.start;
        rs.fogEnd = c.end;
        EXPECT_NEAR(FogFactor(MakeFogTerms(rs), c.depth), c.expected, 1e-4f)
            << static_cast<int>(c.mode) << " at " << c.depth;
    }
    RenderSettingsState off;
    off.fog = false;
    EXPECT_EQ(FogFactor(MakeFogTerms(off), 1000), 1);
}

}  // namespace
}  // namespace pp
