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

}  // namespace
}  // namespace pp
