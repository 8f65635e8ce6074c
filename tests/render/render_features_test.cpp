// What the GL renderer does with a small hand-made scene: render targets read back, glass
// blends over what is behind it, fog fades distance into the fog colour, particles show, texts
// stand in the world, outlines show their own colour, surfaces can darken with depth, slanted
// edges in the window show no stair steps.

#include <gtest/gtest.h>

#include <cmath>

#include "GlHarness.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/WorldText.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace pp {
namespace {

constexpr int kSize = 64;
constexpr Rgb kYellow{255, 255, 0};

struct SmallScene {
    Engine engine;
    RenderTextureRef target = std::make_shared<RenderTexture>(kSize, kSize);
    Camera* camera = nullptr;

    SmallScene() {
        RenderSettings::Reset();
        RenderSettings::Get().sky = false;
        GameObject* eye = engine.CreateGameObject("Eye");
        camera = eye->AddComponent<Camera>();
        camera->fieldOfView = 40;
        camera->background = {0, 0, 0, 1};
        camera->target = target;
        target->readBack = true;
    }
    ~SmallScene() { RenderSettings::Reset(); }

    MeshRenderer* Box(Vec3 lo, Vec3 hi, Color color) {
        GameObject* go = engine.CreateGameObject("Box");
        auto material = std::make_shared<Material>();
        material->SetColor(color);
        return go->AddComponent<MeshRenderer>(MakeBoxMesh(lo, hi), material);
    }
    Rgb Pixel(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * kSize + x) * 4;
        return {target->pixels[i], target->pixels[i + 1], target->pixels[i + 2]};
    }
    int Count(Rgb c) const {
        int n = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const Rgb p = Pixel(x, y);
                n += p.r == c.r && p.g == c.g && p.b == c.b;
            }
        return n;
    }
    // A bold yellow line 3.5 m tall, 6 m ahead, facing the camera.
    WorldText* Label(const char* text) {
        GameObject* go = engine.CreateGameObject("Label");
        go->transform().SetPosition({0, 0, 6});
        auto* label = go->AddComponent<WorldText>();
        label->text = text;
        label->style.bold = true;
        label->style.color = {1, 1, 0, 1};
        label->height = 3.5f;
        return label;
    }
};

class RenderFeaturesOnBothApis : public testing::TestWithParam<bool> {};

// The same shader sources serve desktop GL and GL ES (the phone and web path).
TEST_P(RenderFeaturesOnBothApis, AReadBackTargetHoldsTheCameraViewTopRowFirst) {
    GlHarness gl(GetParam());
    PP_REQUIRE_GL(gl);
    EXPECT_EQ(gl.window().es(), GetParam()) << gl.renderer().description();
    SmallScene s;
    gl.Attach(s.engine);
    // Red fills the upper half of the view, nothing below.
    s.Box({-20, 0, 9}, {20, 20, 10}, {1, 0, 0, 1});
    s.engine.Frame(1.0f / 60);
    ASSERT_EQ(s.target->pixels.size(), size_t{kSize * kSize * 4});
    EXPECT_EQ(s.target->renderedFrames, 1u);
    const Rgb top = s.Pixel(kSize / 2, 4), bottom = s.Pixel(kSize / 2, kSize - 4);
    EXPECT_GT(top.r, 100);
    EXPECT_LT(top.g, 40);
    EXPECT_EQ(bottom.r + bottom.g + bottom.b, 0);
}

INSTANTIATE_TEST_SUITE_P(Api, RenderFeaturesOnBothApis, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "GlEs" : "GlCore";
                         });

TEST(RenderFeatures, GlassBlendsOverWhatIsBehindIt) {
    GlHarness gl;
    PP_REQUIRE_GL(gl);
    SmallScene s;
    gl.Attach(s.engine);
    s.Box({-20, -20, 9}, {20, 20, 10}, {1, 0, 0, 1});
    s.Box({0, -20, 5}, {20, 20, 5.1f}, {0, 0, 1, 0.5f});  // glass over the right half
    s.engine.Frame(1.0f / 60);
    const Rgb left = s.Pixel(8, kSize / 2), right = s.Pixel(kSize - 8, kSize / 2);
    EXPECT_GT(left.r, 100);
    EXPECT_LT(left.b, 30);
    EXPECT_GT(right.r, 30) << "the red wall shows through the glass";
    EXPECT_GT(right.b, 30) << "the glass tints it";
    EXPECT_LT(right.r, left.r);
}

TEST(RenderFeatures, FogFadesDistanceIntoTheFogColour) {
    struct Case {
        const char* name;
        bool fog;
        FogMode mode;
        float density, start, end;
        bool greenWins;
    };
    const Case cases[] = {
        {"no fog", false, FogMode::Linear, 0, 0, 0, false},
        {"linear, wall past the end", true, FogMode::Linear, 0, 1, 20, true},
        {"exponential, thick", true, FogMode::Exponential, 0.5f, 0, 0, true},
        {"exponential squared, thick", true, FogMode::ExponentialSquared, 0.3f, 0, 0, true},
        {"exponential squared, thin", true, FogMode::ExponentialSquared, 0.005f, 0, 0, false},
    };
    GlHarness gl;
    PP_REQUIRE_GL(gl);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmallScene s;
        gl.Attach(s.engine);
        s.Box({-40, -40, 30}, {40, 40, 31}, {1, 0, 0, 1});
        RenderSettingsState& rs = RenderSettings::Get();
        rs.fog = c.fog;
        rs.fogMode = c.mode;
        rs.fogDensity = c.density;
        rs.fogStart = c.start;
        rs.fogEnd = c.end;
        rs.fogColor = {0, 1, 0, 1};
        s.engine.Frame(1.0f / 60);
        const Rgb p = s.Pixel(kSize / 2, kSize / 2);
        EXPECT_EQ(p.g > p.r, c.greenWins) << p.r << " " << p.g << " " << p.b;
    }
}

TEST(RenderFeatures, ParticlesShowAsQuadsFacingTheCamera) {
    GlHarness gl;
    PP_REQUIRE_GL(gl);
    SmallScene s;
    gl.Attach(s.engine);
    GameObject* puff = s.engine.CreateGameObject("Puff");
    puff->transform().SetPosition({0, 0, 5});
    auto* particles = puff->AddComponent<ParticleSystem>();
    particles->startSpeed = 0;
    particles->gravity = {};
    particles->startSize = 1.5f;
    particles->colors = {{1, 1, 0, 1}};
    particles->Play();
    s.engine.Frame(1.0f / 60);
    const Rgb centre = s.Pixel(kSize / 2, kSize / 2);
    EXPECT_GT(centre.r, 150);
    EXPECT_GT(centre.g, 150);
    particles->Clear();
    particles->Stop();
    s.engine.Frame(1.0f / 60);
    EXPECT_EQ(s.Pixel(kSize / 2, kSize / 2).r, 0);
}

TEST(RenderFeatures, StretchedParticlesDrawAsStreaksAlongTheirFlight) {
    GlHarness gl;
    PP_REQUIRE_GL(gl);
    // Straight up at 10 m/s, 5 m in front of the eye; one frame later the particle is 0.17 m
    // up. Round, it covers 0.15 m around that; as a streak of 0.1 s of travel, 0.5 m.
    for (float stretch : {0.0f, 0.1f}) {
        SCOPED_TRACE(::testing::Message() << "stretch " << stretch);
        SmallScene s;
        gl.Attach(s.engine);
        GameObject* go = s.engine.CreateGameObject("Streak");
        go->transform().SetPosition({0, 0, 5});
        auto* particles = go->AddComponent<ParticleSystem>();
        particles->bursts = {{0, 1}};
        particles->spread = 0;
        particles->startSpeed = 10;
        particles->gravity = {};
        particles->startSize = 0.3f;
        particles->stretch = stretch;
        particles->colors = {{1, 1, 0, 1}};
        particles->Play();
        s.engine.Frame(1.0f / 60);
        // 0.45 m above the emitter: some 8 rows above the middle.
        const Rgb ahead = s.Pixel(kSize / 2, kSize / 2 - 8);
        if (stretch > 0)
            EXPECT_GT(ahead.r, 100);
        else
            EXPECT_EQ(ahead.r, 0);
    }
}

TEST_P(RenderFeaturesOnBothApis, AWorldTextShowsItsFillInTheWorldBehindWhatIsInFrontOfIt) {
    if (!UiFontAvailable(UiFont::Default, true)) GTEST_SKIP() << "Noto Sans is not installed";
    GlHarness gl(GetParam());
    PP_REQUIRE_GL(gl);
    SmallScene s;
    gl.Attach(s.engine);
    WorldText* label = s.Label("H");
    s.engine.Frame(1.0f / 60);
    // Unlit and unfogged here, the thick strokes show the fill exactly.
    const int shown = s.Count(kYellow);
    EXPECT_GT(shown, 60);
    // Only inside the quad: 3.5 m tall at 6 m is 3.5 / (2 x 6 x tan 20 deg) of the view, centred.
    const int half = static_cast<int>(kSize * 3.5f / (2 * 6 * std::tan(20 * kDeg2Rad)) / 2) + 1;
    int outside = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const Rgb p = s.Pixel(x, y);
            outside += std::abs(y - kSize / 2) > half && p.r + p.g + p.b > 0;
        }
    EXPECT_EQ(outside, 0);

    // A wall between it and the camera hides it; the depth test holds for texts too.
    MeshRenderer* wall = s.Box({-20, -20, 4}, {20, 20, 4.1f}, {0, 0, 1, 1});
    s.engine.Frame(1.0f / 60);
    EXPECT_EQ(s.Count(kYellow), 0);
    wall->gameObject()->SetActive(false);

    // Tinted, then gone with its text.
    label->tint = {1, 0, 0, 1};
    s.engine.Frame(1.0f / 60);
    EXPECT_EQ(s.Count({255, 0, 0}), shown);
    label->text.clear();
    s.engine.Frame(1.0f / 60);
    EXPECT_EQ(s.Count({255, 0, 0}), 0);
}

TEST(RenderFeatures, AWorldTextIsUploadedOnceAndUpdatedInPlaceWhenItsTextChanges) {
    if (!UiFontAvailable(UiFont::Default, true)) GTEST_SKIP() << "Noto Sans is not installed";
    GlHarness gl;
    PP_REQUIRE_GL(gl);
    SmallScene s;
    gl.Attach(s.engine);
    WorldText* label = s.Label("x1");
    s.engine.Frame(1.0f / 60);
    const GlCounters first = gl.renderer().counters();
    for (int i = 0; i < 30; ++i)
        s.engine.Frame(1.0f / 60);
    EXPECT_EQ(gl.renderer().counters().objectsCreated, first.objectsCreated);
    EXPECT_EQ(gl.renderer().counters().bufferAllocations, first.bufferAllocations);
    EXPECT_EQ(label->rasterizations(), 1u);
    // A new text of another width: rasterized once more into the same texture.
    label->text = "x10";
    for (int i = 0; i < 30; ++i)
        s.engine.Frame(1.0f / 60);
    EXPECT_EQ(label->rasterizations(), 2u);
    EXPECT_EQ(gl.renderer().counters().objectsCreated, first.objectsCreated);
    EXPECT_EQ(gl.renderer().counters().bufferAllocations, first.bufferAllocations + 1);
}

// Texts hidden wholly behind a wall's panel (the gates' labels behind the front wall) are not all
// rasterized in the frame that first draws them: one is made ahead in each frame that makes
// nothing else, the nearest first, so that none is late when the wall goes and no frame pays for
// them all. A text in view is made at once.
TEST(RenderFeatures, TextsBehindAPanelAreMadeAheadOneAFrame) {
    if (!UiFontAvailable(UiFont::Default, true)) GTEST_SKIP() << "Noto Sans is not installed";
    GlHarness gl;
    PP_REQUIRE_GL(gl);
    SmallScene s;
    gl.Attach(s.engine);
    MeshRenderer* wall = s.Box({-20, -20, 4}, {20, 20, 4.1f}, {0, 0, 1, 1});
    wall->mesh()->occluder = PanelOccluder{0.1f, {-20, -20}, {20, 20}, {1, 1}, {0, 0}};
    wall->transform().SetPosition({0, 0, 0});
    std::vector<WorldText*> behind;
    for (int i = 0; i < 3; ++i) {
        behind.push_back(s.Label("x1"));
        behind.back()->transform().SetPosition({0, 0, 8.0f + 2.0f * static_cast<float>(i)});
    }
    auto made = [&] {
        std::vector<uint64_t> counts;
        for (WorldText* t : behind)
            counts.push_back(t->rasterizations());
        return counts;
    };
    s.engine.Frame(1.0f / 60);
    EXPECT_EQ(made(), (std::vector<uint64_t>{1, 0, 0})) << "the nearest first";
    s.engine.Frame(1.0f / 60);
    EXPECT_EQ(made(), (std::vector<uint64_t>{1, 1, 0}));
    // A text in view is made at once, and that frame makes none ahead.
    WorldText* shown = s.Label("x2");
    shown->transform().SetPosition({0, 0, 3});
    s.engine.Frame(1.0f / 60);
    EXPECT_EQ(shown->rasterizations(), 1u);
    EXPECT_EQ(made(), (std::vector<uint64_t>{1, 1, 0}));
    s.engine.Frame(1.0f / 60);
    EXPECT_EQ(made(), (std::vector<uint64_t>{1, 1, 1}));
    shown->gameObject()->SetActive(false);
    // With the wall gone they show, made once each.
    wall->gameObject()->SetActive(false);
    s.engine.Frame(1.0f / 60);
    EXPECT_GT(s.Count(kYellow), 60);
    EXPECT_EQ(made(), (std::vector<uint64_t>{1, 1, 1}));
}

TEST_P(RenderFeaturesOnBothApis,
       AnOutlineShowsExactlyItsOutlineColourAndASurfaceCanTakeOnAShadeWithDepth) {
    GlHarness gl(GetParam());
    PP_REQUIRE_GL(gl);
    SmallScene s;
    gl.Attach(s.engine);
    MeshRenderer* box = s.Box({-20, -20, 9}, {20, 20, 10}, {1, 1, 1, 1});
    auto outline = std::make_shared<Material>("Outline", "Outline");
    outline->SetColor("_OutlineColor", {0, 1, 0, 1});
    box->SetSharedMaterial(outline);
    s.engine.Frame(1.0f / 60);
    const Rgb lit = s.Pixel(kSize / 2, kSize / 2);
    EXPECT_EQ(lit.r, 0);
    EXPECT_EQ(lit.g, 255) << "unlit: no light brightens or darkens it";
    EXPECT_EQ(lit.b, 0);

    // Past the end of its span a surface is multiplied by the whole shade; before its start,
    // untouched; with no span, never.
    struct Case {
        float from, to;
        bool shaded;
    };
    const Case cases[] = {{2, 8, true}, {12, 20, false}, {8, 8, false}};
    outline->SetColor("_OutlineColor", {1, 1, 1, 1});
    outline->SetColor("_DepthShade", {0.25f, 0.5f, 1, 1});
    for (const Case& c : cases) {
        outline->SetFloat("_DepthShadeFrom", c.from);
        outline->SetFloat("_DepthShadeTo", c.to);
        s.engine.Frame(1.0f / 60);
        const Rgb p = s.Pixel(kSize / 2, kSize / 2);
        EXPECT_NEAR(p.r, c.shaded ? 64 : 255, 1) << c.from << ".." << c.to;
        EXPECT_NEAR(p.g, c.shaded ? 128 : 255, 1) << c.from << ".." << c.to;
        EXPECT_EQ(p.b, 255) << c.from << ".." << c.to;
    }
}

// A slanted edge in the window once showed as stair steps: every pixel along it was either the
// surface or the background. Now each column the edge crosses has pixels between the two, and
// the areas on either side keep their exact colours.
TEST_P(RenderFeaturesOnBothApis, ASlantedEdgeInTheWindowIsSmoothedAndFlatAreasKeepTheirColour) {
    GlHarness gl(GetParam());
    PP_REQUIRE_GL(gl);
    SmallScene s;
    s.camera->target = nullptr;
    gl.Attach(s.engine);
    MeshRenderer* box = s.Box({-20, -20, 9}, {20, 0, 10}, {1, 1, 1, 1});
    auto unlit = std::make_shared<Material>("Outline", "Outline");
    unlit->SetColor("_OutlineColor", {0, 1, 0, 1});
    box->SetSharedMaterial(unlit);
    box->transform().SetRotation(Quat::Euler(0, 0, 25));
    const Frame f = gl.Capture(s.engine, "slanted-edge");
    ASSERT_GT(f.width, 0);
    const int middle = f.height / 2;
    int smoothedColumns = 0, columns = 0;
    for (int x = f.width / 8; x < f.width * 7 / 8; x += 7) {
        ++columns;
        const Rgb above = f.At(x, middle - f.height / 4), below = f.At(x, middle + f.height / 4);
        EXPECT_EQ(above.r + above.g + above.b, 0) << x;
        EXPECT_EQ(below.r, 0) << x;
        EXPECT_EQ(below.g, 255) << x;
        EXPECT_EQ(below.b, 0) << x;
        bool between = false;
        for (int y = middle - f.height / 8; y < middle + f.height / 8; ++y) {
            const Rgb p = f.At(x, y);
            between = between || (p.g > 0 && p.g < 255);
        }
        smoothedColumns += between;
    }
    EXPECT_EQ(smoothedColumns, columns);
}

}  // namespace
}  // namespace pp
