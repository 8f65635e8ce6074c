// Pictures drawn on the CPU: the sky, the lit colour of a face, the depth test, fog and a floor
// that runs behind the camera.

#include <gtest/gtest.h>

#include <array>

#include "platform/render/Mesh.h"
#include "platform/render/SoftRender.h"

namespace pp {
namespace {

using Rgba = std::array<int, 4>;

Rgba At(const std::vector<uint8_t>& px, int width, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return {px[i], px[i + 1], px[i + 2], px[i + 3]};
}

// A square facing the camera (normal toward -z), `half` metres each way round its centre.
MeshRef Square(Vec3 centre, float half, Color color) {
    auto mesh = std::make_shared<Mesh>();
    const float z = centre.z;
    mesh->vertices = {{centre.x - half, centre.y - half, z},
                      {centre.x + half, centre.y - half, z},
                      {centre.x + half, centre.y + half, z},
                      {centre.x - half, centre.y + half, z}};
    mesh->colors.assign(4, color);
    mesh->indices = {0, 2, 1, 0, 3, 2};
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

// No sun, a white ambient: a face turned sideways to the light takes 0.775 of its colour
// (halfway between the ambient's sky half, 1, and its ground half, 0.55).
RenderSettingsState Flat() {
    RenderSettingsState rs;
    rs.fog = false;
    rs.sky = false;
    rs.background = {0.2f, 0.4f, 0.6f, 1};
    rs.sunIntensity = 0;
    rs.sunColor = {0, 0, 0, 1};
    rs.ambient = {1, 1, 1, 1};
    return rs;
}

SoftCamera At5() {
    SoftCamera camera;
    camera.position = {0, 5, 0};
    camera.fieldOfView = 40;
    return camera;
}

TEST(SoftRender, WithoutASkyEveryPixelLeftBareIsTheBackground) {
    const auto px = SoftRender({}, At5(), Flat(), 8, 6);
    ASSERT_EQ(px.size(), 8u * 6u * 4u);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(At(px, 8, x, y), (Rgba{51, 102, 153, 255})) << x << "," << y;
}

// The gradient follows the height of the view direction: below -0.05 it is all bottom colour,
// above 0.45 all top colour.
TEST(SoftRender, TheSkyGoesFromItsBottomColourToItsTopColourWithTheViewHeight) {
    RenderSettingsState rs = Flat();
    rs.sky = true;
    rs.skyTop = {1, 0, 0, 1};
    rs.skyBottom = {0, 0, 1, 1};
    struct Case {
        float pitch;  // degrees, down
        Rgba expected;
    };
    for (const Case& c : {Case{60, {0, 0, 255, 255}}, Case{-75, {255, 0, 0, 255}}}) {
        SoftCamera camera = At5();
        camera.fieldOfView = 20;
        camera.rotation = Quat::Euler(c.pitch, 0, 0);
        const auto px = SoftRender({}, camera, rs, 4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(At(px, 4, x, y), c.expected) << "pitch " << c.pitch;
    }
}

TEST(SoftRender, AFaceTakesItsLitColourAndTheNearerOfTwoShows) {
    const MeshRef far = Square({0, 5, 10}, 3, {0.8f, 0.4f, 0.25f, 1});
    const MeshRef near = Square({0, 5, 5}, 0.3f, {0.2f, 0.9f, 0.6f, 1});
    // The near one drawn first: the depth test, not the order, decides.
    const std::vector<SoftDraw> draws{{near.get(), Mat4::Identity(), {1, 1, 1, 1}},
                                      {far.get(), Mat4::Identity(), {1, 1, 1, 1}}};
    const auto px = SoftRender(draws, At5(), Flat(), 40, 40);
    // 0.775 x (0.8, 0.4, 0.25) and 0.775 x (0.2, 0.9, 0.6), in bytes.
    EXPECT_EQ(At(px, 40, 20, 20), (Rgba{40, 178, 119, 255}));
    EXPECT_EQ(At(px, 40, 6, 6), (Rgba{158, 79, 49, 255}));
    EXPECT_EQ(At(px, 40, 0, 0), (Rgba{51, 102, 153, 255}));  // past the far square's corner

    // A tint multiplies the vertex colours.
    const auto tinted =
        SoftRender({{far.get(), Mat4::Identity(), {0.5f, 1, 1, 1}}}, At5(), Flat(), 40, 40);
    EXPECT_EQ(At(tinted, 40, 20, 20), (Rgba{79, 79, 49, 255}));
}

TEST(SoftRender, FogFadesAFaceTowardTheFogColourByItsDepth) {
    RenderSettingsState rs = Flat();
    rs.fog = true;
    rs.fogMode = FogMode::ExponentialSquared;
    rs.fogDensity = 0.05f;  // at 10 m: e^-(0.05 x 10)^2 = 0.7788 of the face is left
    rs.fogColor = {1, 1, 1, 1};
    const MeshRef square = Square({0, 5, 10}, 3, {0, 0, 0, 1});
    const auto px = SoftRender({{square.get(), Mat4::Identity(), {1, 1, 1, 1}}}, At5(), rs, 8, 8);
    EXPECT_EQ(At(px, 8, 4, 4), (Rgba{56, 56, 56, 255}));  // (1 - 0.7788) x 255
}

// A floor from behind the camera to far ahead: cut at the near plane rather than thrown out.
TEST(SoftRender, AFloorPassingBehindTheCameraIsCutAtTheNearPlane) {
    auto floor = std::make_shared<Mesh>();
    floor->vertices = {{-20, 0, -10}, {20, 0, -10}, {20, 0, 200}, {-20, 0, 200}};
    floor->colors.assign(4, Color{1, 1, 1, 1});
    floor->indices = {0, 2, 1, 0, 3, 2};
    floor->RecalculateNormals();
    SoftCamera camera;
    camera.position = {0, 1.5f, 0};
    camera.rotation = Quat::Euler(10, 0, 0);
    camera.fieldOfView = 50;
    const auto px =
        SoftRender({{floor.get(), Mat4::Identity(), {1, 1, 1, 1}}}, camera, Flat(), 16, 16);
    // Lying flat, the floor faces the ambient's sky half: the whole white of the ambient.
    EXPECT_EQ(At(px, 16, 8, 15), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(At(px, 16, 8, 0), (Rgba{51, 102, 153, 255}));  // above the horizon
}

}  // namespace
}  // namespace pp
