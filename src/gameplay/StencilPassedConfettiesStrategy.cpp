/*
 * Bursts the hub's shared particles whichever wall was passed, the argument being ignored; without
 * a hub it only logs.
 */
#include "gameplay/StencilPassedConfettiesStrategy.h"

#include "core/Hub.h"
#include "platform/scene/Log.h"

namespace pp {

void StencilPassedConfettiesStrategy::stencilPassed(GameObject*) {
    IGameManager* gm = Hub();
    if (!gm) {
        Log::Error("StencilPassedConfettiesStrategy: no hub to play the success particles");
        return;
    }
    gm->ParticleBlast();
}

}  // namespace pp
