#include "gameplay/GameLayers.h"

#include "platform/scene/Layers.h"

namespace pp {

void RegisterGameLayers() {
    Layers::SetName(kWallsLayer, "Walls");
    Layers::SetName(kStencilLayer, "Stencil");
}

}  // namespace pp
