#pragma once
// A plain forward runner for the demo level: runs while the finger is down, scores by distance,
// and goes back to where it started on every level change.

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace pp {

class DemoPlayer : public Cloneable<DemoPlayer> {
  public:
    static constexpr float kRunSpeed = 4;  // units per second
    static constexpr float kScorePerSecond = 5;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void OnLevelChanged();

    Vec3 startPosition_{};
    bool hasStartPosition_ = false;
};

}  // namespace pp
