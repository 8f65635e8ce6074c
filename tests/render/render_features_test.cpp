// What the GL renderer does with a small hand-made scene: render targets read back, glass
// blends over what is behind it, fog fades distance into the fog colour, particles show.

#include <gtest/gtest.h>

#include "GlHarness.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace pp {
namespace {

constexpr int kSize = 64;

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

}  // namespace
}  // namespace pp
