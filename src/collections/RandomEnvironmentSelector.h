#pragma once
// Shows one variant of a decor group (the children of its object), the same for the same level
// index.

#include "platform/scene/Component.h"

namespace pp {

class RandomEnvironmentSelector : public Cloneable<RandomEnvironmentSelector> {
  public:
    void Select();

  protected:
    void Awake() override;
    void Start() override { Select(); }

  private:
};

}  // namespace pp
