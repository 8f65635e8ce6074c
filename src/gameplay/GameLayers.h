#pragma once
// The object layers the walls use. The pass-test rays see only the "Stencil" layer, so the front
// wall sits on it while every other wall waits on a layer the rays ignore. A smashed wall's
// pieces fly on a layer of their own that passes through itself: a wall's dozens of pieces start
// side by side, and knocking each against its neighbours cost most of a fever's frames while
// nobody can tell one tumbling piece through another in the cloud.

namespace pp {

constexpr int kWallsLayer = 6;
constexpr int kDebrisLayer = 7;
constexpr int kStencilLayer = 10;

// Names the game's layers and says which pass through which; the scene builder calls it before
// anything builds a layer mask.
void RegisterGameLayers();

}  // namespace pp
