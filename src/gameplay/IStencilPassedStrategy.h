#pragma once
// The feedback played on a perfect passage. The stencil handler holds one, chosen by the remote
// switch "Glow": the glowing copy of the wall, or the burst of the hub's success particles.

namespace pp {

class GameObject;

class IStencilPassedStrategy {
  public:
    virtual ~IStencilPassedStrategy() = default;
    // `stencil`: the wall or gate object just passed perfectly.
    virtual void stencilPassed(GameObject* stencil) = 0;
};

}  // namespace pp
