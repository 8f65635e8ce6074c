/*
 * Ties the layer numbers to the names masks are built from, and stops debris from colliding with
 * debris.
 */
#include "gameplay/GameLayers.h"

#include "platform/physics/Physics.h"
#include "platform/scene/Layers.h"

namespace pp {

void RegisterGameLayers() {
    Layers::SetName(kWallsLayer, "Walls");
    Layers::SetName(kDebrisLayer, "Debris");
    Layers::SetName(kStencilLayer, "Stencil");
    Physics::IgnoreLayerCollision(kDebrisLayer, kDebrisLayer);
}

}  // namespace pp
