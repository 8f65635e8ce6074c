#pragma once
// A move's picture: the character's silhouette in the middle of the move (both characters in a
// two-character move), drawn from the game's own rig and kept for the program's run.

#include "core/PlayerMode.h"
#include "platform/ui/UiDrawList.h"

namespace pp {

class Engine;

constexpr int kPosePictureSize = 256;
constexpr float kPosePictureSlide = 0.5f;  // the slide value the move is shown at

// Poses a rig of its own (a prototype, so it never wakes in a scene) on first use per engine.
UiImageRef PosePicture(Engine& engine, PlayerMode mode);

}  // namespace pp
