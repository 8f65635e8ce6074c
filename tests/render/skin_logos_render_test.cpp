// The skins' logos through the real GL path: each is a picture of the character wearing its
// skin, taken once in the booth and kept.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "GlHarness.h"
#include "collections/PlayerSkin.h"
#include "collections/SkinsManager.h"
#include "content/SkinLogos.h"
#include "game/GameManager.h"
#include "platform/render/PngFile.h"
#include "platform/scene/Engine.h"
#include "support/GameSceneFixture.h"
#include "ui/ScreenManager.h"

namespace pp {
namespace {

// Pixels whose colour is near `c` (any alpha).
int Near(const UiImage& image, Color c, int tolerance = 24) {
    const auto& px = image.Pixels();
    int hits = 0;
    for (size_t i = 0; i + 3 < px.size(); i += 4)
        if (std::abs(px[i] - static_cast<int>(c.r * 255)) <= tolerance &&
            std::abs(px[i + 1] - static_cast<int>(c.g * 255)) <= tolerance &&
            std::abs(px[i + 2] - static_cast<int>(c.b * 255)) <= tolerance)
            ++hits;
    return hits;
}

// Pixels whose share of red, green and blue is that of `c`: light changes a surface's
// brightness, its hue mostly survives.
int SameHue(const UiImage& image, Color c, float tolerance = 0.04f) {
    const auto& px = image.Pixels();
    const float cs = c.r + c.g + c.b;
    int hits = 0;
    for (size_t i = 0; i + 3 < px.size(); i += 4) {
        const float ps = static_cast<float>(px[i] + px[i + 1] + px[i + 2]);
        if (ps < 30) continue;
        hits += std::fabs(px[i] / ps - c.r / cs) < tolerance &&
                std::fabs(px[i + 1] / ps - c.g / cs) < tolerance &&
                std::fabs(px[i + 2] / ps - c.b / cs) < tolerance;
    }
    return hits;
}

int Differing(const UiImage& a, const UiImage& b) {
    int n = 0;
    for (size_t i = 0; i + 3 < a.rgba.size(); i += 4)
        n += std::abs(a.rgba[i] - b.rgba[i]) + std::abs(a.rgba[i + 1] - b.rgba[i + 1]) +
                 std::abs(a.rgba[i + 2] - b.rgba[i + 2]) >
             48;
    return n;
}

TEST(SkinLogosRender, EachLogoIsAPictureOfTheCharacterWearingItsSkin) {
    GlHarness gl;
    PP_REQUIRE_GL(gl);
    ForgetSkinLogos();
    GameScene scene;
    gl.Attach(scene.engine());
    scene.Load();
    scene.RunFrames(2);
    scene.hub().ScreenManager()->ShowMiniObjectivesScreen();  // the first screen to show them
    scene.RunFrames(20);
    EXPECT_EQ(scene.engine().Find("SkinLogoBooth"), nullptr);  // done and gone
    const auto& skins = scene.hub().SkinsManager()->playerSkins;
    const Color background = Color::FromRgb(0xe9e4fb);
    const int all = 256 * 256;
    for (const PlayerSkin* skin : skins) {
        const UiImage& logo = *skin->logo;
        EXPECT_GT(logo.version, 1u) << skin->name;
        // The booth's backdrop round a character who fills a good part of the picture.
        const int backdrop = Near(logo, background, 6);
        EXPECT_GT(backdrop, all / 5) << skin->name;
        EXPECT_LT(backdrop, all * 4 / 5) << skin->name;
        if (const char* dir = std::getenv("POSEPASS_RENDER_TEST_OUT")) {
            std::string error;
            WritePng(std::string(dir) + "/logo-" + skin->name + ".png", 256, 256, logo.rgba, error);
        }
    }
    // What each wears shows: the default's pink headband, the royal gold crown, the
    // DJ's white headphones; and no two logos are the same picture.
    auto logo = [&](int i) -> const UiImage& { return *skins[i]->logo; };
    const Color headband = Color::FromRgb(0xff6fa8), crown = Color::FromRgb(0xecc94b);
    EXPECT_GT(SameHue(logo(0), headband), 100);
    EXPECT_GT(SameHue(logo(8), crown), 300);
    EXPECT_EQ(SameHue(logo(0), crown), 0);
    EXPECT_EQ(SameHue(logo(8), headband), 0);
    EXPECT_GT(SameHue(logo(6), Color::FromRgb(0x7f5af0)), 1000);  // the DJ's purple sleeves
    for (size_t i = 0; i < skins.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            EXPECT_GT(Differing(logo(i), logo(j)), 300) << skins[i]->name << skins[j]->name;

    // Kept for the next level's scene, not taken again.
    const UiImageRef king = skins[8]->logo;
    const uint64_t version = king->version;
    scene.Load();
    scene.RunFrames(1);
    scene.hub().ScreenManager()->ShowMiniObjectivesScreen();
    EXPECT_EQ(scene.engine().Find("SkinLogoBooth"), nullptr);
    EXPECT_EQ(scene.hub().SkinsManager()->playerSkins[8]->logo, king);
    EXPECT_EQ(king->version, version);
}

}  // namespace
}  // namespace pp
