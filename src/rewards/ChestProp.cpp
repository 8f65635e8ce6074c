/*
 * Starts the optional particles and then the opening animation, skipping whichever part is absent.
 */
#include "rewards/ChestProp.h"

#include "platform/anim/Animator.h"
#include "platform/render/ParticleSystem.h"

namespace pp {

void ChestProp::OpenChest() {
    if (showParticles && particles) particles->Play();
    if (animator) animator->Play("Open");
}

}  // namespace pp
