#pragma once
// How the shop writes a price: thousands as "k" ("10k", "1.5k"), smaller prices as they are.

#include <string>

namespace pp::ShopUtils {

// 1000 and up: the price in thousands with the fewest decimals that still read back as the same
// number, then "k" (10000 → "10k", 1500 → "1.5k"); below: the price the same way (500 → "500").
std::string formatPrice(float price);

}  // namespace pp::ShopUtils
