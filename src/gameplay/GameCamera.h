#pragma once
// The game's camera rig: when it first runs it takes its place, angles and field of view from
// the remote camera configuration, so the framing can be tuned without a new build.

#include "platform/scene/Component.h"

namespace pp {

class Camera;

class GameCamera : public Cloneable<GameCamera> {
  public:
    // The Camera on this object (found on first use).
    class Camera* Camera();

  protected:
    void Start() override;

  private:
    class Camera* camera_ = nullptr;
};

}  // namespace pp
