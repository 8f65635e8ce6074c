// A text in the world: rasterized on demand only, once per text, into one image that is
// refilled when the text changes; a clone makes its own.

#include "platform/render/WorldText.h"

#include <gtest/gtest.h>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace pp {
namespace {

TEST(WorldText, RasterizedOnlyWhenAskedAndOnlyWhenItsTextOrLookChanges) {
    if (!UiFontAvailable(UiFont::Default, true)) GTEST_SKIP() << "Noto Sans is not installed";
    Engine engine;
    auto* label = engine.CreateGameObject("Label")->AddComponent<WorldText>();
    label->text = "x3";
    label->style.bold = true;
    label->height = 0.5f;
    // No renderer asks for it (the headless run): nothing is rasterized.
    for (int i = 0; i < 5; ++i)
        engine.Frame(1.0f / 60);
    EXPECT_EQ(label->rasterizations(), 0u);

    // Holding the raw pointer lets the checks below compare identity, since a change has to refill
    // this very object. The version, width and height are copied out now because a refill
    // overwrites them in place.
    const UiImage* image = label->Image().get();
    ASSERT_NE(image, nullptr);
    const uint64_t version = image->version;
    const int width = image->width, height = image->height;
    EXPECT_GT(width, 0);
    EXPECT_EQ(label->Size().y, 0.5f);
    // The world height is given and the width follows from the shape of the raster, so an image
    // twice as wide as high would be 1.0 by 0.5.
    EXPECT_FLOAT_EQ(label->Size().x, 0.5f * width / height);
    label->Image();
    EXPECT_EQ(label->rasterizations(), 1u);

    struct Change {
        const char* what;
        void (*apply)(WorldText&);
    };
    const Change changes[] = {
        {"text", [](WorldText& t) { t.text = "x10"; }},
        {"style",
         [](WorldText& t) {
             t.style.color = {1, 0, 0, 1};
         }},
        {"raster size", [](WorldText& t) { t.pixelSize = 48; }},
    };
    uint64_t expected = 1;
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.apply(*label);
        EXPECT_EQ(label->Image().get(), image) << "the same image, refilled";
        EXPECT_EQ(label->rasterizations(), ++expected);
        // The version moves in step with the counter: the first change takes expected to 2 and the
        // version to its starting value + 1, the third takes them to 4 and + 3.
        EXPECT_EQ(image->version, version + expected - 1);
    }
    EXPECT_LT(image->height, height) << "48 px instead of 96";
    // The tint is not baked in: changing it rasterizes nothing.
    label->tint = {0.5f, 0.5f, 0.5f, 1};
    label->Image();
    EXPECT_EQ(label->rasterizations(), expected);

    label->text.clear();
    // Empty text yields no image and no width, yet the old image must stay with the label, or the
    // pointer compared below would not come back.
    EXPECT_EQ(label->Image(), nullptr);
    EXPECT_EQ(label->Size().x, 0.0f);
    label->text = "x1";
    EXPECT_EQ(label->Image().get(), image) << "back from empty into the same image";
}

TEST(WorldText, AClonedTextRasterizesItsOwnImage) {
    if (!UiFontAvailable(UiFont::Default, true)) GTEST_SKIP() << "Noto Sans is not installed";
    Engine engine;
    GameObject* prototype = engine.CreatePrototype("Gate");
    auto* label = prototype->AddComponent<WorldText>();
    label->text = "x1";
    label->height = 0.4f;
    ASSERT_NE(label->Image(), nullptr);
    GameObject* copy = engine.Instantiate(*prototype, nullptr);
    auto* copied = copy->GetComponent<WorldText>();
    EXPECT_EQ(copied->text, "x1");
    EXPECT_EQ(copied->height, 0.4f);
    // The text and height are copied but the counter and the image are not: the prototype has
    // already rasterized once, while the copy starts at zero and makes an image on its first
    // request.
    EXPECT_EQ(copied->rasterizations(), 0u);
    copied->text = "x2";
    EXPECT_NE(copied->Image().get(), label->Image().get());
    EXPECT_EQ(label->rasterizations(), 1u) << "the template keeps its own";
}

}  // namespace
}  // namespace pp
