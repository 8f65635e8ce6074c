#include "ShopShowcase.h"

#include "platform/input/Input.h"
#include "platform/sdk/LocalSdkBackend.h"
#include "services/PublisherSdk.h"

namespace pp {
namespace {

// Where the buttons sit, as fractions of the screen: the start screen's shop button at the
// bottom right and the shop's buy-random button under the thumb.
constexpr Vec2 kShopButtonAt{0.85f, 1600.0f / 1920.0f};
constexpr Vec2 kBuyButtonAt{0.29f, 1700.0f / 1920.0f};

void Press(Vec2 fraction, bool down) {
    const Vec2 at{fraction.x * static_cast<float>(Input::screenWidth()),
                  fraction.y * static_cast<float>(Input::screenHeight())};
    if (down)
        Input::PointerDown(at);
    else
        Input::PointerUp(at);
}

}  // namespace

void ShopShowcase::BeforeFrame(int frame) {
    // The consent question covers the lower buttons until it is answered.
    if (frame == kOpenFrame - 1)
        if (auto* local = dynamic_cast<LocalSdkBackend*>(PublisherSdk::Backend()))
            if (local->consentBannerVisible()) local->AnswerConsent();
    if (frame == kOpenFrame || frame == kOpenFrame + 1) Press(kShopButtonAt, frame == kOpenFrame);
    if (action_ == kBuy && (frame == kBuyFrame || frame == kBuyFrame + 1))
        Press(kBuyButtonAt, frame == kBuyFrame);
}

}  // namespace pp
