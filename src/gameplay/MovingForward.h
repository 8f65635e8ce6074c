#pragma once
// Moves its object toward the player (world −z) while the run is on.

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace pp {

class ILevelManager;

class MovingForward : public Cloneable<MovingForward> {
  public:
    float Speed = 1;

  protected:
    void Update() override;

  private:
    Handle<ILevelManager> m_LevelManager;
};

}  // namespace pp
