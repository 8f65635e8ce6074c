#pragma once
// The object layers the walls use. The pass-test rays see only the "Stencil" layer, so the front
// wall sits on it while every other wall waits on a layer the rays ignore.

namespace pp {

constexpr int kWallsLayer = 6;
constexpr int kStencilLayer = 10;

// Names the game's layers; the scene builder calls it before anything builds a layer mask.
void RegisterGameLayers();

}  // namespace pp
