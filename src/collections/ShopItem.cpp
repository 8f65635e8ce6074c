/*
 * Formats the price the concrete item reports, so subclasses share one notation.
 */
#include "collections/ShopItem.h"

#include "collections/ShopUtils.h"

namespace pp {

std::string ShopItem::GetFormattedPrice() {
    return ShopUtils::formatPrice(GetPrice());
}

}  // namespace pp
