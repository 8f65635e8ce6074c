#pragma once
// Pictures of the places made from their own scenery, light, fog and sky: the picture shown when a
// place unlocks and its four tiles, the picture's quarters, that the chest fills in one by one
// (slot 0 top left, 1 top right, 2 bottom left, 3 bottom right). They are drawn on the CPU
// (SoftRender), so they are the same headless and in a window, and painted the first time one
// of them is read: a run that never shows them never makes them.

#include <array>

#include "collections/Environment.h"
#include "platform/ui/UiDrawList.h"

namespace pp {

constexpr int kEnvironmentPictureSize = 512;  // pixels, square
constexpr int kEnvironmentTileSize = kEnvironmentPictureSize / 2;

struct EnvironmentPictureSet {
    UiImageRef full;
    std::array<UiImageRef, kEnvironmentTileSlots> tiles;
};

// The same images on every call, for the whole process. A value outside the enumeration gets
// Home's, with a warning.
const EnvironmentPictureSet& EnvironmentPictures(Environment environment);

// Paints the picture (and so the tiles) of `environment` on a thread of its own, so that the frame
// that first shows one finds it painted instead of painting it (a tenth of a second or more).
// Nothing more happens when it is painted or being painted already.
void PaintEnvironmentPicturesAhead(Environment environment);

}  // namespace pp
