#pragma once
// The 3D chest behind the last gate of a level: it only plays its opening.

#include "gameplay/ClonedRefs.h"
#include "platform/scene/Component.h"

namespace pp {

class Animator;
class ParticleSystem;

class ChestProp : public Cloneable<ChestProp> {
  public:
    ChestProp() = default;
    ChestProp(const ChestProp& other);

    bool showParticles = false;
    ParticleSystem* particles = nullptr;
    Animator* animator = nullptr;

    // Particles (when shown) and the animator state "Open".
    void OpenChest();

  protected:
    void Awake() override;

  private:
    ClonedRefs refs_;
};

}  // namespace pp
