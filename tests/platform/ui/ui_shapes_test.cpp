#include <gtest/gtest.h>

#include <array>
#include <thread>
#include <vector>

#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiShapes.h"
#include "ui/GemCounter.h"

namespace pp {
namespace {

uint8_t Alpha(const UiImage& image, int x, int y) {
    return image.Pixels()[(static_cast<size_t>(y) * image.width + x) * 4 + 3];
}

TEST(UiShapesTest, AShapeIsSizedAtOnceAndPaintedWhenItsPixelsAreFirstRead) {
    const UiImageRef circle = MakeCircle(4);
    EXPECT_EQ(circle->width, 4);
    EXPECT_EQ(circle->height, 4);
    EXPECT_FALSE(circle->Painted());
    EXPECT_TRUE(circle->rgba.empty());

    ASSERT_EQ(circle->Pixels().size(), 4u * 4 * 4);
    EXPECT_TRUE(circle->Painted());
    // A corner pixel's centre lies 0.12 px outside the edge, an inner one well inside.
    EXPECT_EQ(Alpha(*circle, 0, 0), 97);
    EXPECT_EQ(Alpha(*circle, 3, 3), 97);
    EXPECT_EQ(Alpha(*circle, 1, 1), 255);
    EXPECT_EQ(Alpha(*circle, 2, 1), 255);
    EXPECT_EQ(circle->Pixels()[0], 255);  // white, for an Image to tint
    EXPECT_EQ(circle->version, 1u);
}

TEST(UiShapesTest, TheGemIconIsPaintedOnFirstReadInItsOwnColours) {
    const UiImageRef gem = MakeGemIcon(10);
    EXPECT_EQ(gem->width, 10);
    EXPECT_FALSE(gem->Painted());
    const std::vector<uint8_t>& px = gem->Pixels();
    ASSERT_EQ(px.size(), 10u * 10 * 4);
    // The top corners are outside the stone; the middle of the table is its palest blue.
    EXPECT_EQ(px[3], 0);
    const size_t table = (static_cast<size_t>(2) * 10 + 4) * 4;
    EXPECT_EQ(px[table + 0], 0xea);
    EXPECT_EQ(px[table + 1], 0xfc);
    EXPECT_EQ(px[table + 2], 0xff);
    EXPECT_EQ(px[table + 3], 255);
}

TEST(UiShapesTest, ReadersOnTwoThreadsGetOnePaintingOfTheSamePixels) {
    // The shapes are shared by every engine of the process, and test programs run engines on
    // threads of their own.
    const UiImageRef ring = MakeRing(64, 6);
    int paints = 0;
    const UiImageRef counted = std::make_shared<UiImage>();
    counted->PaintLater(2, 1, [&paints](UiImage& out) {
        ++paints;
        out.rgba = {1, 2, 3, 4, 5, 6, 7, 8};
    });
    std::array<std::vector<uint8_t>, 2> seen, seenCounted;
    std::thread other([&] {
        seen[1] = ring->Pixels();
        seenCounted[1] = counted->Pixels();
    });
    seen[0] = ring->Pixels();
    seenCounted[0] = counted->Pixels();
    other.join();
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(seen[0].size(), 64u * 64 * 4);
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(seenCounted[0], (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(seenCounted[1], seenCounted[0]);
}

uint8_t StoredAlpha(const UiImage& image, int x, int y) {
    return image.Pixels()[(static_cast<size_t>(y) * image.storedWidth() + x) * 4 + 3];
}

TEST(UiShapesTest, ARoundedRectangleKeepsItsCornersAndOneMiddleColumnAndRow) {
    const UiImageRef box = MakeRoundedRect(40, 12, 4);
    EXPECT_EQ(box->width, 40);
    EXPECT_EQ(box->height, 12);
    EXPECT_EQ(box->sliceX, 4);
    EXPECT_EQ(box->sliceY, 4);
    ASSERT_EQ(box->Pixels().size(), 9u * 9 * 4);
    // Stored column 5 is the picture's 36th, the first of its right corner.
    EXPECT_EQ(box->PictureColumn(3), 3);
    EXPECT_EQ(box->PictureColumn(4), 4);
    EXPECT_EQ(box->PictureColumn(5), 36);
    EXPECT_EQ(box->PictureRow(8), 11);
    // A read anywhere along the straight part lands on the middle texel's centre; at the
    // corners it keeps its place in the picture.
    EXPECT_EQ(box->StoredX(2.0f), 2.0f);
    EXPECT_EQ(box->StoredX(4.5f), 4.5f);
    EXPECT_EQ(box->StoredX(20.0f), 4.5f);
    EXPECT_EQ(box->StoredX(35.5f), 4.5f);
    EXPECT_EQ(box->StoredX(37.0f), 6.0f);
    EXPECT_EQ(box->StoredX(40.0f), 9.0f);
    EXPECT_EQ(box->StoredY(6.0f), 4.5f);
    // The corner pixel's centre lies outside the curve; the next one in is nearly solid; the
    // middle of the top row and the middle of the box are solid, as in the whole picture.
    EXPECT_EQ(StoredAlpha(*box, 0, 0), 0);
    EXPECT_EQ(StoredAlpha(*box, 1, 1), 246);
    EXPECT_EQ(StoredAlpha(*box, 8, 8), 0);
    EXPECT_EQ(StoredAlpha(*box, 4, 0), 255);
    EXPECT_EQ(StoredAlpha(*box, 4, 4), 255);
}

TEST(UiShapesTest, APillIsKeptByItsEndsAndAShapeTooSmallToCutIsKeptWhole) {
    struct Case {
        int width, height;
        float radius;
        int sliceX, sliceY, storedWidth, storedHeight;
    } cases[] = {
        {520, 20, 10, 10, 0, 21, 20},  // a pill: its whole height is curve
        {8, 8, 4, 0, 0, 8, 8},         // a circle's worth of corners
        {30, 30, 0.5f, 0, 0, 30, 30},  // square corners: nothing to save
        {100, 40, 24, 20, 0, 41, 40},  // the radius clamped to half the height
    };
    for (const Case& c : cases) {
        const UiImageRef shape = MakeRoundedRect(c.width, c.height, c.radius);
        EXPECT_EQ(shape->sliceX, c.sliceX) << c.width << " x " << c.height;
        EXPECT_EQ(shape->sliceY, c.sliceY) << c.width << " x " << c.height;
        EXPECT_EQ(shape->storedWidth(), c.storedWidth) << c.width << " x " << c.height;
        EXPECT_EQ(shape->storedHeight(), c.storedHeight) << c.width << " x " << c.height;
        EXPECT_EQ(shape->Pixels().size(),
                  static_cast<size_t>(c.storedWidth) * static_cast<size_t>(c.storedHeight) * 4);
    }
}

}  // namespace
}  // namespace pp
