// The size a shown window opens at on a display smaller than the size asked for.

#include <gtest/gtest.h>

#include "platform/window/Window.h"

namespace pp {
namespace {

TEST(WindowSize, ShrinksToTheUsableAreaKeepingItsShape) {
    struct Case {
        WindowSize want, room, opens;
    };
    const Case cases[] = {
        {{540, 960}, {1920, 1080}, {540, 960}},  // fits: as asked
        {{540, 960}, {540, 960}, {540, 960}},    // exactly the room
        {{540, 960}, {1366, 738}, {415, 738}},   // too tall: the height decides
        {{960, 540}, {800, 1280}, {800, 450}},   // too wide: the width decides
        {{8192, 8192}, {1280, 1024}, {1024, 1024}},
        {{1, 8192}, {100, 100}, {1, 100}},  // never narrower than a pixel
    };
    for (const Case& c : cases) {
        const WindowSize got = FitInside(c.want, c.room);
        EXPECT_EQ(got.width, c.opens.width) << c.want.width << " x " << c.want.height;
        EXPECT_EQ(got.height, c.opens.height) << c.want.width << " x " << c.want.height;
    }
}

}  // namespace
}  // namespace pp
