#pragma once
// The small parts a shop's buttons carry: the label the shop writes on a button, and the mark
// that tells the shop which of its buttons closes it.

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/ObjectPtr.h"

namespace pp {

class Text;

class ShopButton : public Cloneable<ShopButton> {
  public:
    ObjectPtr<Text> label;
    void SetText(const std::string& text);
};

class QuitShopButton : public Cloneable<QuitShopButton> {};

// The one way the shop sells: a random item among those not owned.
enum class BuyStrategies { RANDOM = 0 };

}  // namespace pp
