// A move's picture: the character's silhouette in the middle of the move, fitted inside the
// picture's margin, different from move to move, and drawn once per move.

#include "content/PosePictures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/scene/Engine.h"

namespace pp {
namespace {

// Which pixels the figure covers (alpha above half).
std::vector<bool> Covered(const UiImage& picture) {
    const std::vector<uint8_t>& rgba = picture.Pixels();
    std::vector<bool> covered(rgba.size() / 4);
    for (size_t i = 0; i < covered.size(); ++i)
        covered[i] = rgba[i * 4 + 3] > 127;
    return covered;
}

TEST(PosePictures, EachMoveIsItsOwnSilhouetteInsideTheMargin) {
    Engine engine;
    const UiImageRef flip = PosePicture(engine, PlayerMode::Simple_flip);
    const UiImageRef cartwheel = PosePicture(engine, PlayerMode::Cartwheel);
    ASSERT_NE(flip, nullptr);
    EXPECT_EQ(PosePicture(engine, PlayerMode::Simple_flip), flip) << "drawn once";
    EXPECT_EQ(flip->width, kPosePictureSize);
    EXPECT_EQ(flip->height, kPosePictureSize);
    const std::vector<bool> a = Covered(*flip), b = Covered(*cartwheel);
    const int size = kPosePictureSize;
    const int margin = static_cast<int>(size * 0.08f) - 1;
    int covered = 0, differing = 0, rowTop = size, rowBottom = -1;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const size_t i = static_cast<size_t>(y) * size + x;
            covered += a[i];
            differing += a[i] != b[i];
            if (!a[i]) continue;
            rowTop = std::min(rowTop, y);
            rowBottom = std::max(rowBottom, y);
            EXPECT_TRUE(x >= margin && x < size - margin && y >= margin && y < size - margin)
                << x << "," << y << " lies in the margin";
        }
    EXPECT_GT(covered, size * size / 20) << "a figure, not a speck";
    EXPECT_GT(differing, size * size / 50) << "the cartwheel reads differently from the flip";
    // A standing figure is taller than wide: it spans the picture's height inside the margin.
    EXPECT_LE(rowTop, margin + 3);
    EXPECT_GE(rowBottom, size - margin - 4);
}

}  // namespace
}  // namespace pp
