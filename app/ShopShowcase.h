#pragma once
// --shop: opens the shop from the start screen's button for a look at it, and with "buy"
// presses its buy-random button a moment later (the cursor's hops can then be photographed).
// The presses go through the pointer, as a player's would (the SDK's consent question, which
// covers the button, is answered first); the button shows from the second level on with the
// remote switch "SkinShopClassic", and a purchase needs the gems.

#include <string>
#include <string_view>

namespace pp {

class ShopShowcase {
  public:
    static constexpr std::string_view kOpen = "open";
    static constexpr std::string_view kBuy = "buy";
    static constexpr int kOpenFrame = 20;
    static constexpr int kBuyFrame = 50;

    explicit ShopShowcase(std::string action) : action_(std::move(action)) {}

    // Before frame `frame` (counted from the scene's load) runs.
    void BeforeFrame(int frame);

  private:
    std::string action_;
};

}  // namespace pp
