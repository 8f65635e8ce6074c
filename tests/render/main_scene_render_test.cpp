// The real main scene through the real GL path: the picture a player sees.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "GlHarness.h"
#include "game/GameManager.h"
#include "gameplay/Player.h"
#include "gameplay/StencilHandler.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderQueue.h"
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

}  // namespace
}  // namespace pp
