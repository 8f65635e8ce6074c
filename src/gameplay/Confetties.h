#pragma once
// The confetti of a won level: two effects, one from each side of the screen. It plays itself
// on the level flow's win, and the hub plays it for the skins screen and the chest.

#include "platform/scene/Component.h"
#include "platform/scene/ObjectPtr.h"

namespace pp {

class ParticleSystem;

class Confetties : public Cloneable<Confetties> {
  public:
    ObjectPtr<ParticleSystem> confettiRight;
    ObjectPtr<ParticleSystem> confettiLeft;

    // The left effect, then the right one.
    void Play();

  protected:
    void Start() override;
};

}  // namespace pp
