// A rounded rectangle kept by its corners draws the pixels of the whole picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/input/Input.h"
#include "platform/render/gl/GlUiPass.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiShapes.h"
#include "render/GlHarness.h"

namespace pp {
namespace {

using Span = gl::UiPass::Span;

void ExpectSpan(const Span& s, Span want) {
    EXPECT_FLOAT_EQ(s.from, want.from);
    EXPECT_FLOAT_EQ(s.to, want.to);
    EXPECT_FLOAT_EQ(s.at0, want.at0);
    EXPECT_FLOAT_EQ(s.at1, want.at1);
}

TEST(UiSlices, AQuadIsCutWhereItsStoredTexelsStopFollowingThePicture) {
    Span out[3];
    // A 40 px picture keeping 4 px each side, drawn 400 px wide at x 10.
    ASSERT_EQ(gl::UiPass::SliceSpans(10, 400, 0, 1, 40, 4, out), 3);
    ExpectSpan(out[0], {10, 55, 0, 4.5f});
    ExpectSpan(out[1], {55, 365, 4.5f, 35.5f});
    ExpectSpan(out[2], {365, 410, 35.5f, 40});
    // A bar filled to half shows the left corner and part of the middle.
    ASSERT_EQ(gl::UiPass::SliceSpans(0, 200, 0, 0.5f, 40, 4, out), 2);
    ExpectSpan(out[0], {0, 45, 0, 4.5f});
    ExpectSpan(out[1], {45, 200, 4.5f, 20});
    // Filled from the end to a twentieth: the right corner only.
    ASSERT_EQ(gl::UiPass::SliceSpans(380, 20, 0.95f, 1, 40, 4, out), 1);
    ExpectSpan(out[0], {380, 400, 38, 40});
    // Nothing kept aside, or nothing shown: the quad as it is.
    ASSERT_EQ(gl::UiPass::SliceSpans(0, 400, 0, 1, 40, 0, out), 1);
    ExpectSpan(out[0], {0, 400, 0, 40});
    ASSERT_EQ(gl::UiPass::SliceSpans(5, 0, 0, 0, 40, 4, out), 1);
    ExpectSpan(out[0], {5, 5, 0, 0});
}

// The whole picture of a sliced one, every pixel painted.
UiImageRef Whole(const UiImage& sliced) {
    auto whole = std::make_shared<UiImage>();
    whole->width = sliced.width;
    whole->height = sliced.height;
    const std::vector<uint8_t>& kept = sliced.Pixels();
    whole->rgba.resize(static_cast<size_t>(sliced.width) * sliced.height * 4);
    for (int y = 0; y < sliced.height; ++y)
        for (int x = 0; x < sliced.width; ++x) {
            const int sx = static_cast<int>(sliced.StoredX(x + 0.5f));
            const int sy = static_cast<int>(sliced.StoredY(y + 0.5f));
            std::copy_n(&kept[(static_cast<size_t>(sy) * sliced.storedWidth() + sx) * 4], 4,
                        &whole->rgba[(static_cast<size_t>(y) * sliced.width + x) * 4]);
        }
    return whole;
}

TEST(UiSlices, ASlicedRoundedRectangleDrawsAsItsWholePicture) {
    GlHarness gl;
    PP_REQUIRE_GL(gl);
    Input::Reset();
    Engine engine;
    engine.AddHook(FrameStage::Input, [](float) { Input::BeginFrame(); });
    Input::Queue({InputEvent::Kind::Resize, {}, Key::Space, 540, 960});
    gl.Attach(engine);
    Canvas* canvas = engine.CreateGameObject("Canvas")->AddComponent<Canvas>();
    const UiImageRef sliced = MakeRoundedRect(201, 103, 37);
    ASSERT_GT(sliced->sliceX, 0);
    ASSERT_GT(sliced->sliceY, 0);
    const UiImageRef whole = Whole(*sliced);
    // Side by side, at the canvas's half scale, once whole and once filled to 0.7 from the end.
    struct Shown {
        UiImageRef image;
        Vec2 offset;
        FillMethod fill;
    } shown[] = {{sliced, {-200, 300}, FillMethod::None},
                 {whole, {200, 300}, FillMethod::None},
                 {sliced, {-200, -300}, FillMethod::Horizontal},
                 {whole, {200, -300}, FillMethod::Horizontal}};
    for (const Shown& s : shown) {
        GameObject* go = engine.CreateGameObject("Shape", &canvas->transform());
        go->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {201, 103}, s.offset);
        Image* image = go->AddComponent<Image>(Color{1, 0.6f, 0.2f, 1}, s.image);
        image->fillMethod = s.fill;
        image->fillAmount = 0.7f;
        image->fillFromEnd = true;
    }
    engine.RunFrames(1);
    const Frame f = gl.Capture(engine, "ui_slices");
    ASSERT_EQ(f.width, 540);
    // The pictures lie 200 window pixels apart, each 100 wide about x 170 and 370.
    int worst = 0, differing = 0, inked = 0;
    for (int y = 0; y < f.height; ++y)
        for (int x = 100; x < 240; ++x) {
            const Rgb a = f.At(x, y), b = f.At(x + 200, y);
            const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            worst = std::max(worst, d);
            differing += d > 0;
            inked += a.r > 128;
        }
    EXPECT_GT(inked, 2 * 60 * 45);  // both shapes are there, the filled one 70 px wide
    EXPECT_LE(worst, 1) << differing << " pixels differ";
    Input::Reset();
}

}  // namespace
}  // namespace pp
