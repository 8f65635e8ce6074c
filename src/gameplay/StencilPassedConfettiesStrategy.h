#pragma once
// Perfect-passage feedback: the hub's shared success particles burst again.

#include "gameplay/IStencilPassedStrategy.h"

namespace pp {

class StencilPassedConfettiesStrategy : public IStencilPassedStrategy {
  public:
    void stencilPassed(GameObject* stencil) override;
};

}  // namespace pp
