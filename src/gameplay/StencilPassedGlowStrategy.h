#pragma once
// Perfect-passage feedback: a glowing copy of the passed wall grows up and out from a pivot
// below it while the shared glow material fades, and the camera shakes. Gates carry no Stencil
// and get no glow.

#include "gameplay/IStencilPassedStrategy.h"
#include "platform/scene/Component.h"

namespace pp {

class StencilPassedGlowStrategy : public Cloneable<StencilPassedGlowStrategy>,
                                  public IStencilPassedStrategy {
  public:
    static constexpr float StartAlpha = 1;
    static constexpr float EndScale = 2;
    static constexpr float AnimationDuration = 0.5f;
    // Depth of the pivot below the wall: the copy grows from there.
    static constexpr float PivotDepth = 1.38f;
    // The camera's shake: seconds, and degrees on each axis.
    static constexpr float ShakeDuration = 0.5f;
    static constexpr float ShakeDegrees = 0.1f;

    void stencilPassed(GameObject* stencil) override;
};

}  // namespace pp
