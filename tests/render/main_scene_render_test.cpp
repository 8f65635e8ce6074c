// The real main scene through the real GL path: the picture a player sees.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "GlHarness.h"
#include "content/GateBuilder.h"
#include "game/GameManager.h"
#include "gameplay/LabelText.h"
#include "gameplay/Player.h"
#include "gameplay/ReworkedEndLevelStencil.h"
#include "gameplay/StencilHandler.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "support/GameSceneFixture.h"

namespace pp {
namespace {

// Light changes a surface's brightness; its share of red, green and blue mostly survives.
bool SameHue(Rgb pixel, Color material, float tolerance = 0.05f) {
    const float ps = static_cast<float>(pixel.r + pixel.g + pixel.b);
    const float ms = material.r + material.g + material.b;
    if (ps < 30 || ms <= 0) return false;
    return std::fabs(pixel.r / ps - material.r / ms) < tolerance &&
           std::fabs(pixel.g / ps - material.g / ms) < tolerance &&
           std::fabs(pixel.b / ps - material.b / ms) < tolerance;
}

// Where a world point lands in the window, in pixels from the top left.
Vec2 ToPixel(const CameraView& view, Vec3 p, int width, int height) {
    const Mat4& m = view.viewProjection;
    float clip[4];
    for (int r = 0; r < 4; ++r)
        clip[r] = m.m[0][r] * p.x + m.m[1][r] * p.y + m.m[2][r] * p.z + m.m[3][r];
    return {(clip[0] / clip[3] * 0.5f + 0.5f) * static_cast<float>(width),
            (0.5f - clip[1] / clip[3] * 0.5f) * static_cast<float>(height)};
}

int CountNear(const Frame& f, Vec2 centre, int radius, Color material) {
    int hits = 0;
    for (int y = static_cast<int>(centre.y) - radius; y <= static_cast<int>(centre.y) + radius; ++y)
        for (int x = static_cast<int>(centre.x) - radius; x <= static_cast<int>(centre.x) + radius;
             ++x)
            if (x >= 0 && y >= 0 && x < f.width && y < f.height && SameHue(f.At(x, y), material))
                ++hits;
    return hits;
}

// Pixels within `tolerance` of `want` (0..1 colour) in the rectangle lo..hi of the window.
int CountInRect(const Frame& f, Vec2 lo, Vec2 hi, Color want, int tolerance = 4) {
    const int r = static_cast<int>(std::lround(want.r * 255));
    const int g = static_cast<int>(std::lround(want.g * 255));
    const int b = static_cast<int>(std::lround(want.b * 255));
    int hits = 0;
    for (int y = std::max(0, static_cast<int>(lo.y)); y < std::min(f.height, int(hi.y) + 1); ++y)
        for (int x = std::max(0, static_cast<int>(lo.x)); x < std::min(f.width, int(hi.x) + 1);
             ++x) {
            const Rgb p = f.At(x, y);
            hits += std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance &&
                    std::abs(p.b - b) <= tolerance;
        }
    return hits;
}

// What a surface of colour `c` (as drawn: 8 bits) shows at view depth `depth` in the scene's fog.
Color Fogged(Color c, float depth) {
    const RenderSettingsState& rs = RenderSettings::Get();
    const float f = FogFactor(MakeFogTerms(rs), depth);
    auto q = [](float v) { return std::round(v * 255) / 255; };
    return {rs.fogColor.r + (q(c.r) - rs.fogColor.r) * f,
            rs.fogColor.g + (q(c.g) - rs.fogColor.g) * f,
            rs.fogColor.b + (q(c.b) - rs.fogColor.b) * f, 1};
}

float ViewDepth(const CameraView& view, Vec3 p) {
    return (p - view.position).Dot(view.forward);
}

// The screen box of `points` (world), grown by `margin` pixels.
std::pair<Vec2, Vec2> ScreenBox(const CameraView& view, const std::vector<Vec3>& points, int w,
                                int h, float margin) {
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const Vec3& p : points) {
        const Vec2 s = ToPixel(view, p, w, h);
        lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
        hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
    }
    return {{lo.x - margin, lo.y - margin}, {hi.x + margin, hi.y + margin}};
}

TEST(MainSceneRender, TheCharacterStandsLowAndCentredAndTheWallFillsTheWidth) {
    GlHarness gl;
    PP_REQUIRE_GL(gl);
    GameScene scene;
    gl.Attach(scene.engine());
    scene.LoadAndStart();
    scene.RunFrames(3);

    ASSERT_NE(scene.player(), nullptr);
    // The chest bone, dressed in the shirt shown on it.
    Transform* chest = nullptr;
    const MeshRenderer* shirtPiece = nullptr;
    const std::string shirtName = scene.player()->p1ShirtsString + "_Chest";
    for (MeshRenderer* r : scene.player()->GetComponentsInChildren<MeshRenderer>()) {
        if (r->gameObject()->name() == "Chest") chest = &r->transform();
        if (r->gameObject()->name() == shirtName) shirtPiece = r;
    }
    ASSERT_NE(chest, nullptr);
    ASSERT_NE(shirtPiece, nullptr) << shirtName;
    const Color shirt = shirtPiece->sharedMaterial()->color();

    // Bring the front wall close, as it is when it arrives.
    ASSERT_NE(scene.stencilHandler(), nullptr);
    GameObject* wall = scene.stencilHandler()->FrontStencil();
    ASSERT_NE(wall, nullptr);
    wall->transform().SetPosition({0, 0, 6});
    // The wall's own body (the slab with the hole) in the decor group that is showing.
    const MeshRenderer* slab = nullptr;
    for (MeshRenderer* r : wall->GetComponentsInChildren<MeshRenderer>())
        if (r->gameObject()->name() == "Body") slab = r;
    ASSERT_NE(slab, nullptr);
    const Color wallColor = slab->sharedMaterial()->color();

    const Frame f = gl.Capture(scene.engine(), "main-scene");
    ASSERT_EQ(f.width, gl.window().drawableWidth());
    ASSERT_GT(f.width * f.height, 0);

    std::set<int> colours;
    for (int y = 0; y < f.height; y += 8)
        for (int x = 0; x < f.width; x += 8) {
            const Rgb c = f.At(x, y);
            colours.insert((c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3));
        }
    EXPECT_GT(colours.size(), 8u) << "the picture is (nearly) one flat colour";

    Camera* camera = scene.hub().camera.Get();
    ASSERT_NE(camera, nullptr);
    const CameraView view = MakeCameraView(*camera, static_cast<float>(f.width) / f.height);

    // The whole figure in the lower half: chest below the middle, feet above the bottom edge.
    const Vec2 body = ToPixel(view, chest->TransformPoint({0, 0.11f, 0}), f.width, f.height);
    EXPECT_GT(body.y, f.height * 0.5f) << "the character belongs in the lower half";
    const Vec3 feet = scene.player()->transform().position();
    const Vec2 ground = ToPixel(view, feet, f.width, f.height);
    EXPECT_LT(ground.y, static_cast<float>(f.height)) << "the feet are out of the picture";
    EXPECT_NEAR(body.x, f.width * 0.5f, f.width * 0.05f);
    EXPECT_GT(CountNear(f, body, 6, shirt), 40) << "no shirt colour where the character stands";

    // Along the wall's upper band (above any hole), its colour from edge to edge.
    const Vec2 band =
        ToPixel(view, wall->transform().TransformPoint({0, 2.3f, 0}), f.width, f.height);
    ASSERT_GT(band.y, 0);
    const Color sky = camera->background;
    int across = 0;
    for (int x = 0; x < f.width; ++x) {
        const Rgb c = f.At(x, static_cast<int>(band.y));
        const bool isSky = std::abs(c.r - static_cast<int>(sky.r * 255)) < 6 &&
                           std::abs(c.g - static_cast<int>(sky.g * 255)) < 6 &&
                           std::abs(c.b - static_cast<int>(sky.b * 255)) < 6;
        across += !isSky && SameHue(c, wallColor, 0.02f) ? 1 : 0;
    }
    EXPECT_GT(across, f.width * 8 / 10) << "the near wall should fill most of the width";
}

TEST(MainSceneRender, SteadyFramesCreateNoGlObjectsAndGrowNoBuffers) {
    GlHarness gl;
    PP_REQUIRE_GL(gl);
    GameScene scene;
    gl.Attach(scene.engine());
    scene.LoadAndStart();
    scene.RunFrames(10);
    const GlCounters before = gl.renderer().counters();
    scene.RunFrames(60);
    const GlCounters& after = gl.renderer().counters();
    EXPECT_EQ(after.objectsCreated, before.objectsCreated);
    EXPECT_EQ(after.bufferAllocations, before.bufferAllocations);
    EXPECT_EQ(after.meshUploads, before.meshUploads);
    EXPECT_GT(after.drawCalls, 0u);
    // Batched by material: far fewer material changes than draws.
    EXPECT_LT(after.materialBinds * 2, after.drawCalls);
}

// The first gate alone, close in front of the character: its "x1" on the glass in the label's
// gold, and both halves of its outline in exactly the colour SetGateStatus chose.
TEST(MainSceneRender, TheFrontGateShowsItsLabelAndItsOutlineInThePassOrCollideColour) {
    if (!UiFontAvailable(UiFont::Default, true)) GTEST_SKIP() << "Noto Sans is not installed";
    GlHarness gl;
    PP_REQUIRE_GL(gl);
    GameScene scene;
    gl.Attach(scene.engine());
    scene.LoadAndStart();
    scene.RunFrames(3);
    StencilHandler* handler = scene.stencilHandler();
    ASSERT_NE(handler, nullptr);
    ASSERT_EQ(handler->BonusStencils().size(), 10u);
    for (GameObject* wall : handler->Stencils())
        wall->SetActive(false);
    for (size_t i = 1; i < handler->BonusStencils().size(); ++i)
        handler->BonusStencils()[i]->gameObject()->SetActive(false);
    ReworkedEndLevelStencil* gate = handler->BonusStencils().front();
    gate->transform().SetPosition({0, 0, 8});
    ASSERT_NE(gate->multiplier, nullptr);
    EXPECT_EQ(gate->multiplier->text, "x1");

    Camera* camera = scene.hub().camera.Get();
    ASSERT_NE(camera, nullptr);
    auto labelBox = [&](const Frame& f) {
        const CameraView view = MakeCameraView(*camera, static_cast<float>(f.width) / f.height);
        const Transform& t = gate->multiplier->transform();
        const Vec2 half = gate->multiplier->Size() * 0.5f;
        return ScreenBox(
            view, {t.TransformPoint({-half.x, -half.y, 0}), t.TransformPoint({half.x, half.y, 0})},
            f.width, f.height, 2);
    };
    auto labelColour = [&](const Frame& f) {
        const CameraView view = MakeCameraView(*camera, static_cast<float>(f.width) / f.height);
        return Fogged(kGateLabelColor, ViewDepth(view, gate->multiplier->transform().position()));
    };
    // The outline halves' corners, and the colour they show at their depth.
    auto outlineBox = [&](const Frame& f) {
        const CameraView view = MakeCameraView(*camera, static_cast<float>(f.width) / f.height);
        std::vector<Vec3> corners;
        for (MeshRenderer* r : {gate->characterLeftGateRenderer, gate->characterRightGateRenderer})
            for (const Vec3& v : r->mesh()->vertices)
                corners.push_back(r->transform().TransformPoint(v));
        return ScreenBox(view, corners, f.width, f.height, 2);
    };
    auto outlineDepth = [&](const Frame& f) {
        const CameraView view = MakeCameraView(*camera, static_cast<float>(f.width) / f.height);
        return ViewDepth(view, gate->transform().position());
    };

    gate->SetGateStatus(true);
    for (MeshRenderer* r : {gate->characterLeftGateRenderer, gate->characterRightGateRenderer}) {
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->material().GetColor("_OutlineColor"), (Color{0.3f, 1, 0.45f, 1}));
    }
    Frame f = gl.Capture(scene.engine(), "gate-will-pass");
    auto [lo, hi] = labelBox(f);
    ASSERT_GT(hi.x - lo.x, 20) << "the label is a few dozen pixels wide at 8 m";
    EXPECT_GT(CountInRect(f, lo, hi, labelColour(f)), 60) << "no gold label on the gate";
    auto [olo, ohi] = outlineBox(f);
    const Color pass = Fogged(gate->colorWillPass, outlineDepth(f));
    const Color collide = Fogged(gate->colorWillCollide, outlineDepth(f));
    EXPECT_GT(CountInRect(f, olo, ohi, pass), 60) << "the outline shows the passing colour";
    EXPECT_EQ(CountInRect(f, olo, ohi, collide), 0);

    gate->SetGateStatus(false);
    for (MeshRenderer* r : {gate->characterLeftGateRenderer, gate->characterRightGateRenderer})
        EXPECT_EQ(r->material().GetColor("_OutlineColor"), (Color{1, 0.3f, 0.3f, 1}));
    f = gl.Capture(scene.engine(), "gate-will-collide");
    std::tie(olo, ohi) = outlineBox(f);
    EXPECT_GT(CountInRect(f, olo, ohi, Fogged(gate->colorWillCollide, outlineDepth(f))), 60);
    EXPECT_EQ(CountInRect(f, olo, ohi, Fogged(gate->colorWillPass, outlineDepth(f))), 0);

    // Steady frames with the labels up create nothing on the GPU and rasterize nothing again.
    const GlCounters before = gl.renderer().counters();
    scene.RunFrames(20);
    EXPECT_EQ(gl.renderer().counters().objectsCreated, before.objectsCreated);
    EXPECT_EQ(gl.renderer().counters().bufferAllocations, before.bufferAllocations);
    EXPECT_EQ(gate->multiplier->rasterizations(), 1u);

    // Without its text the gold is gone from the label's place.
    gate->multiplier->text.clear();
    f = gl.Capture(scene.engine(), "gate-without-label");
    std::tie(lo, hi) = labelBox(f);
    EXPECT_EQ(CountInRect(f, lo, hi, labelColour(f)), 0);
}

// Pixels that differ between two frames in the lower part of the window's left edge (the floor
// beside and under the character).
int EdgeStripChanges(const Frame& a, const Frame& b) {
    int changed = 0;
    for (int y = a.height * 55 / 100; y < a.height; ++y)
        for (int x = 0; x < 16; ++x) {
            const Rgb p = a.At(x, y), q = b.At(x, y);
            changed += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 12;
        }
    return changed;
}

// The floor and the decor pass by with the run, so the picture says the character runs; before
// the run they stand still.
TEST(MainSceneRender, TheFloorAtTheScreenEdgePassesByDuringTheRunAndStandsStillBeforeIt) {
    GlHarness gl;
    PP_REQUIRE_GL(gl);
    GameScene scene;
    gl.Attach(scene.engine());
    scene.Load();
    scene.RunFrames(3);
    const Frame still1 = gl.Capture(scene.engine(), "floor-before-run-1");
    scene.RunFrames(7);
    const Frame still2 = gl.Capture(scene.engine(), "floor-before-run-2");
    EXPECT_EQ(EdgeStripChanges(still1, still2), 0);

    scene.Tap();
    scene.RunFrames(30);
    const float rowZ = scene.stencilHandler()->transform().position().z;
    const Frame run1 = gl.Capture(scene.engine(), "floor-running-1");
    scene.RunFrames(7);  // 0.6 m at the first level's speed: not a whole band of the runway
    const Frame run2 = gl.Capture(scene.engine(), "floor-running-2");
    EXPECT_LT(scene.stencilHandler()->transform().position().z, rowZ) << "the row came closer";
    EXPECT_GT(EdgeStripChanges(run1, run2), 100);
}

}  // namespace
}  // namespace pp
