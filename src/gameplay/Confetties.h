#pragma once
// The confetti of a won level: two effects, one from each side of the screen. It plays itself
// on the level flow's win, and the hub plays it for the skins screen and the chest.

#include "platform/scene/Component.h"

namespace pp {

class ParticleSystem;

class Confetties : public Cloneable<Confetties> {
  public:
    ParticleSystem* confettiRight = nullptr;
    ParticleSystem* confettiLeft = nullptr;

    // The left effect, then the right one.
    void Play();

  protected:
    void Start() override;
};

}  // namespace pp
