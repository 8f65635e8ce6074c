#include "rewards/ChestProp.h"

#include "platform/anim/Animator.h"
#include "platform/render/ParticleSystem.h"

namespace pp {

ChestProp::ChestProp(const ChestProp& o)
    : Cloneable(o), showParticles(o.showParticles), particles(o.particles), animator(o.animator) {
    refs_.KeepComponent(o, particles);
    refs_.KeepComponent(o, animator);
}

void ChestProp::Awake() {
    if (!refs_.pending()) return;
    refs_.Begin(transform());
    particles = refs_.NextComponent<ParticleSystem>();
    animator = refs_.NextComponent<Animator>();
    refs_.Clear();
}

void ChestProp::OpenChest() {
    if (showParticles && particles) particles->Play();
    if (animator) animator->Play("Open");
}

}  // namespace pp
