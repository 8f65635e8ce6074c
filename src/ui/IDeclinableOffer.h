#pragma once
// A screen whose offer can be turned down with a no-thanks button.

namespace pp {

class IDeclinableOffer {
  public:
    virtual ~IDeclinableOffer() = default;
    virtual void OnPressNoThanks() = 0;
};

}  // namespace pp
