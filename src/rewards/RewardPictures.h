#pragma once
// The chest's pictures drawn in code: the chest itself, a skin won, and an environment's picture
// with the four tiles it is cut into. The gem and the move pictures are drawn where the gem
// counter and the character are (ui/GemCounter, content/PosePictures).

#include "collections/Environment.h"
#include "platform/ui/UiDrawList.h"

namespace pp {

constexpr int kEnvironmentTileCount = 4;  // the tiles of one environment, in a 2 × 2 grid

UiImageRef ChestPicture(int size);
// A shirt: what wearing a new skin means.
UiImageRef SkinPicture(int size);
// The environment seen from the track: the table's picture of it, or, where it has none, its
// sky, a band of its decor's colour, its floor.
UiImageRef EnvironmentPicture(const EnvironmentInfo& info, int size);
// Quarter `index` (0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right) of the picture: the
// table's tile, or one cut from the drawn picture.
UiImageRef EnvironmentTilePicture(const EnvironmentInfo& info, int index, int size);

}  // namespace pp
