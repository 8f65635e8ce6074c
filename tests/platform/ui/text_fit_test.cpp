// A label drawn in a box too small for it shrinks rather than runs over.

#include <gtest/gtest.h>

#include "platform/ui/Text.h"
#include "platform/ui/TtfText.h"
#include "platform/ui/UiFonts.h"

namespace pp::testing {
namespace {

struct TextFitTest : ::testing::Test {
    void SetUp() override {
        if (!UiFontAvailable(UiFont::Default)) GTEST_SKIP() << "Noto Sans is not installed";
    }
};

TEST_F(TextFitTest, ATextThatFitsIsDrawnAtItsSizeAndRenderedOnce) {
    Text text("Next", 60);
    const UiImageRef full = text.Rendered(1.0f, 600);
    ASSERT_NE(full, nullptr);
    const UiImageRef& fitted = text.Fitted(1.0f, 600, 200);
    EXPECT_EQ(fitted->width, full->width);
    EXPECT_EQ(fitted->height, full->height);
    EXPECT_EQ(text.fittedScale(), 1.0f);
    text.Fitted(1.0f, 600, 200);
    EXPECT_EQ(text.renderCount(), 1);
}

TEST_F(TextFitTest, ALongTextShrinksByTenthsUntilItFits) {
    Text text("A rather long line of text", 60);
    text.wrap = false;
    const int fullWidth = text.Rendered(1.0f, 0)->width;
    const int box = fullWidth * 3 / 4;
    const UiImageRef& fitted = text.Fitted(1.0f, box, 200);
    EXPECT_TRUE(Text::Fits(*fitted, box, 200)) << fitted->width << " in " << box;
    // 0.9 and 0.81 are still too wide for three quarters; 0.729 is the first that fits.
    EXPECT_FLOAT_EQ(text.fittedScale(), 0.729f);
    // The full size (a one-line label: the fit's first try is the same image), 0.9, 0.81, 0.729.
    EXPECT_EQ(text.renderCount(), 4);
    text.Fitted(1.0f, box, 200);  // the same text in the same box: kept
    EXPECT_EQ(text.renderCount(), 4);
    // A new text fits afresh.
    text.SetText("Short");
    text.Fitted(1.0f, box, 200);
    EXPECT_EQ(text.fittedScale(), 1.0f);
}

TEST_F(TextFitTest, AWrappedTextShrinksToFitItsHeight) {
    Text text("Watch a video to play a bonus level and win fifty gems", 60);
    const UiImageRef& fitted = text.Fitted(1.0f, 400, 150);
    EXPECT_TRUE(Text::Fits(*fitted, 400, 150)) << fitted->width << "x" << fitted->height;
    EXPECT_LT(text.fittedScale(), 1.0f);
}

TEST_F(TextFitTest, ShrinkingStopsAtItsSmallestAndTheTextIsDrawnThere) {
    Text text("Far too long for its box", 60);
    text.wrap = false;
    const UiImageRef& fitted = text.Fitted(1.0f, 40, 20);
    ASSERT_NE(fitted, nullptr);
    EXPECT_FALSE(Text::Fits(*fitted, 40, 20));
    EXPECT_GE(text.fittedScale(), Text::kSmallestFit);
    EXPECT_LT(text.fittedScale() * 0.9f, Text::kSmallestFit);
}

TEST_F(TextFitTest, TheGlyphsAFontLacksAreNamedOnce) {
    if (!UiFontAvailable(UiFont::Japanese)) GTEST_SKIP() << "Noto Sans CJK is not installed";
    EXPECT_EQ(TtfMissingGlyphs(UiFont::Latin, false, "Level レベル\nレベル"),
              std::u32string(U"レベル"));
    EXPECT_EQ(TtfMissingGlyphs(UiFont::Default, true, "Уровень"), std::u32string());
    EXPECT_EQ(TtfMissingGlyphs(UiFont::Japanese, false, "レベル 1"), std::u32string());
}

}  // namespace
}  // namespace pp::testing
