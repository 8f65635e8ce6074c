#pragma once
// Where a shop's money comes from and goes to.

namespace pp {

class IMoneyAccessor {
  public:
    virtual ~IMoneyAccessor() = default;
    // Spends `amount` when the purse holds it; false, with nothing spent, otherwise.
    virtual bool Buy(float amount) = 0;
    // Credits `amount`.
    virtual void WinGems(int amount) = 0;
};

}  // namespace pp
