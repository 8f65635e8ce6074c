// posepass-pictures [out.png]: the sheet of the environments' pictures, the five side by side, and
// under each its four tiles with a gap between them, as the chest's slots show them. Drawn on the
// CPU like in the game (no display needed).

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "content/EnvironmentPictures.h"
#include "platform/render/PngFile.h"

int main(int argc, char** argv) {
    using namespace pp;
    const std::string out = argc > 1 ? argv[1] : "environment-pictures.png";
    constexpr int kGap = 16, kTileGap = 8;
    constexpr int kCell = kEnvironmentPictureSize + kGap;
    const int width = kCell * kEnvironmentCount + kGap;
    const int height =
        kGap + kEnvironmentPictureSize + kGap + kEnvironmentPictureSize + kTileGap + kGap;
    std::vector<uint8_t> sheet(static_cast<size_t>(width) * height * 4, 255);
    auto blit = [&](const UiImage& image, int left, int top) {
        const std::vector<uint8_t>& px = image.Pixels();
        for (int y = 0; y < image.height; ++y)
            std::memcpy(&sheet[(static_cast<size_t>(top + y) * width + left) * 4],
                        &px[static_cast<size_t>(y) * image.width * 4],
                        static_cast<size_t>(image.width) * 4);
    };
    for (int e = 0; e < kEnvironmentCount; ++e) {
        const EnvironmentPictureSet& set = EnvironmentPictures(static_cast<Environment>(e));
        const int left = kGap + e * kCell;
        blit(*set.full, left, kGap);
        for (int slot = 0; slot < kEnvironmentTileSlots; ++slot)
            blit(*set.tiles[slot],
                 left + (slot % 2) * (kEnvironmentTileSize + kTileGap) - kTileGap / 2,
                 2 * kGap + kEnvironmentPictureSize +
                     (slot / 2) * (kEnvironmentTileSize + kTileGap));
    }
    std::string error;
    if (!WritePng(out, width, height, sheet, error)) {
        std::fprintf(stderr, "posepass-pictures: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s\n", out.c_str());
    return 0;
}
