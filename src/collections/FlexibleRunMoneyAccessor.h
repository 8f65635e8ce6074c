#pragma once
// The shop's purse is the gem wallet: prices are paid in whole gems, and gems won in the shop
// count as gems won in this level.

#include "collections/IMoneyAccessor.h"
#include "platform/scene/Component.h"

namespace pp {

class FlexibleRunMoneyAccessor : public Cloneable<FlexibleRunMoneyAccessor>, public IMoneyAccessor {
  public:
    // The amount cut to whole gems (toward zero), spent from the wallet when it holds them.
    // A negative or unreadable amount is refused: spending it would credit the wallet.
    bool Buy(float amount) override;
    // Added to the wallet as gems won (the multipliers' share). A negative amount is refused.
    void WinGems(int amount) override;
};

}  // namespace pp
