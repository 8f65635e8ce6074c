#include "collections/ShopUtils.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace pp::ShopUtils {
namespace {

// The shortest plain decimal (never an exponent) that reads back as `value`.
std::string ShortNumber(float value) {
    if (!std::isfinite(value)) return "0";
    char text[64];
    for (int decimals = 0; decimals <= 9; ++decimals) {
        std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    std::string out = text;
    if (out == "-0") out = "0";
    return out;
}

}  // namespace

std::string formatPrice(float price) {
    if (price >= 1000) return ShortNumber(price / 1000) + "k";
    return ShortNumber(price);
}

}  // namespace pp::ShopUtils
