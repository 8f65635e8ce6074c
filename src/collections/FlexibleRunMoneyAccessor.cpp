/*
 * Pays shop prices from the gem wallet and credits winnings to it, checking the amount first and
 * then looking the wallet up through the hub.
 */
#include "collections/FlexibleRunMoneyAccessor.h"

#include <cmath>
#include <limits>

#include "core/Hub.h"
#include "obstacles/GemsManager.h"
#include "platform/scene/Log.h"

namespace pp {
namespace {

GemsManager* Wallet() {
    IGameManager* gm = Hub();
    return gm ? gm->GemsManager() : nullptr;
}

}  // namespace

bool FlexibleRunMoneyAccessor::Buy(float amount) {
    // INT_MAX becomes 2147483648 as a float, so >= keeps the cast below within int; isfinite stops
    // NaN, which would pass both comparisons.
    if (!std::isfinite(amount) || amount < 0 ||
        amount >= static_cast<float>(std::numeric_limits<int>::max())) {
        Log::Error("FlexibleRunMoneyAccessor: a price of {} gems is refused", amount);
        return false;
    }
    GemsManager* wallet = Wallet();
    if (!wallet) {
        Log::Error("FlexibleRunMoneyAccessor: no gem wallet to pay {} gems from", amount);
        return false;
    }
    // The fraction is dropped: 99.9 spends 99 gems.
    return wallet->Buy(static_cast<int>(amount));
}

void FlexibleRunMoneyAccessor::WinGems(int amount) {
    if (amount < 0) {
        Log::Error("FlexibleRunMoneyAccessor: {} gems to win is refused", amount);
        return;
    }
    GemsManager* wallet = Wallet();
    if (!wallet) {
        Log::Error("FlexibleRunMoneyAccessor: no gem wallet to credit {} gems to", amount);
        return;
    }
    wallet->IncreaseGems(amount, false);
}

}  // namespace pp
