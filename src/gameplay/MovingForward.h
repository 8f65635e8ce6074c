#pragma once
// Moves its object toward the player (world −z) while the run is on.

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace pp {

class ILevelManager;

class MovingForward : public Cloneable<MovingForward> {
  public:
    float speed = 1;

  protected:
    void Update() override;

  private:
    Handle<ILevelManager> levelManager_;
};

}  // namespace pp
