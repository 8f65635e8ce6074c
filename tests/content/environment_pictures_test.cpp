// The pictures of the places and their tiles: made once, painted only when read, the tiles the
// picture's exact quarters, each place its own picture, and in the environment table.

#include <gtest/gtest.h>

#include <cstring>

#include "collections/Environments.h"
#include "content/EnvironmentDecor.h"
#include "content/EnvironmentPictures.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"

namespace pp {
namespace {

TEST(EnvironmentPictures, AreMadeOnceAndPaintedOnlyWhenRead) {
    for (int e = 0; e < kEnvironmentCount; ++e) {
        SCOPED_TRACE(e);
        const EnvironmentPictureSet& set = EnvironmentPictures(static_cast<Environment>(e));
        EXPECT_EQ(&EnvironmentPictures(static_cast<Environment>(e)), &set);
        ASSERT_TRUE(set.full);
        EXPECT_EQ(set.full->width, 512);
        EXPECT_EQ(set.full->height, 512);
        for (const UiImageRef& tile : set.tiles) {
            ASSERT_TRUE(tile);
            EXPECT_EQ(tile->width, 256);
            EXPECT_EQ(tile->height, 256);
        }
    }
    // Gym's are read by no other test of this binary before this line.
    const EnvironmentPictureSet& gym = EnvironmentPictures(Environment::Gym);
    EXPECT_FALSE(gym.full->Painted());
    EXPECT_FALSE(gym.tiles[3]->Painted());
    EXPECT_EQ(gym.tiles[3]->Pixels().size(), 256u * 256u * 4u);
    EXPECT_TRUE(gym.tiles[3]->Painted());
    EXPECT_FALSE(gym.tiles[0]->Painted());  // each tile is painted when it is read
}

// Slot 0 top left, 1 top right, 2 bottom left, 3 bottom right: four tiles make the picture.
TEST(EnvironmentPictures, TheFourTilesAreTheQuartersOfThePicture) {
    const EnvironmentPictureSet& set = EnvironmentPictures(Environment::Beach);
    const std::vector<uint8_t>& whole = set.full->Pixels();
    ASSERT_EQ(whole.size(), 512u * 512u * 4u);
    for (int slot = 0; slot < kEnvironmentTileSlots; ++slot) {
        const std::vector<uint8_t>& tile = set.tiles[slot]->Pixels();
        ASSERT_EQ(tile.size(), 256u * 256u * 4u);
        const int left = (slot % 2) * 256, top = (slot / 2) * 256;
        int differing = 0;
        for (int y = 0; y < 256; ++y)
            differing +=
                std::memcmp(&tile[y * 256 * 4], &whole[((top + y) * 512 + left) * 4], 256 * 4) != 0;
        EXPECT_EQ(differing, 0) << "slot " << slot;
    }
    // Opaque throughout.
    for (size_t i = 3; i < whole.size(); i += 4)
        ASSERT_EQ(whole[i], 255);
}

TEST(EnvironmentPictures, EachPlaceHasAPictureOfItsOwnAndTheTableCarriesThem) {
    std::vector<const std::vector<uint8_t>*> pictures;
    for (int e = 0; e < kEnvironmentCount; ++e)
        pictures.push_back(&EnvironmentPictures(static_cast<Environment>(e)).full->Pixels());
    for (int a = 0; a < kEnvironmentCount; ++a)
        for (int b = a + 1; b < kEnvironmentCount; ++b)
            EXPECT_NE(*pictures[a], *pictures[b]) << a << " and " << b;

    Engine engine;
    const auto table = BuildEnvironmentTable(engine);
    for (const EnvironmentInfo& info : table->environments) {
        const EnvironmentPictureSet& set = EnvironmentPictures(info.environment);
        EXPECT_EQ(info.environmentFullImage, set.full) << info.name;
        EXPECT_EQ(info.environmentTiles, set.tiles) << info.name;
        EXPECT_EQ(info.paintPicturesAhead, &PaintEnvironmentPicturesAhead) << info.name;
    }
}

// Painted ahead on a thread of its own, a picture reads the same as one painted where it is read.
TEST(EnvironmentPictures, APicturePaintedAheadIsThePictureItself) {
    const EnvironmentPictureSet& forest = EnvironmentPictures(Environment::Forest);
    PaintEnvironmentPicturesAhead(Environment::Forest);
    PaintEnvironmentPicturesAhead(Environment::Forest);        // a second call adds nothing
    const std::vector<uint8_t> ahead = forest.full->Pixels();  // waits for the painting
    EXPECT_TRUE(forest.full->Painted());
    const std::vector<uint8_t>& here = EnvironmentPictures(Environment::Beach).full->Pixels();
    ASSERT_EQ(ahead.size(), here.size());
    EXPECT_NE(ahead, here);
    // Its tiles, painted from the same pixels, are its quarters.
    const std::vector<uint8_t>& tile = forest.tiles[3]->Pixels();
    EXPECT_EQ(std::memcmp(&tile[0], &ahead[(256 * 512 + 256) * 4], 256 * 4), 0);
    PaintEnvironmentPicturesAhead(Environment::Forest);  // painted: nothing to do
}

TEST(EnvironmentPictures, AValueOutsideTheEnumerationGetsHomesWithAWarning) {
    ScopedLogCapture log;
    EXPECT_EQ(&EnvironmentPictures(static_cast<Environment>(9)),
              &EnvironmentPictures(Environment::Home));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No pictures of environment 9"));
}

}  // namespace
}  // namespace pp
