#pragma once
// The 3D chest behind the last gate of a level: it only plays its opening.

#include "platform/scene/Component.h"
#include "platform/scene/ObjectPtr.h"

namespace pp {

class Animator;
class ParticleSystem;

class ChestProp : public Cloneable<ChestProp> {
  public:
    bool showParticles = false;
    ObjectPtr<ParticleSystem> particles;
    ObjectPtr<Animator> animator;

    // Particles (when shown) and the animator state "Open".
    void OpenChest();
};

}  // namespace pp
