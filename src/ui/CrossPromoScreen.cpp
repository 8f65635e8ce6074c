#include "ui/CrossPromoScreen.h"

#include "localization/LocManager.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/sdk/LocalSdkBackend.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiShapes.h"
#include "services/PublisherSdk.h"
#include "ui/UiElements.h"
#include "util/LocText.h"

namespace pp {

void CrossPromoScreen::Awake() {
    if (!crossPromo) {
        Log::Error("CrossPromoScreen '{}' has no widget to move", gameObject()->name());
        return;
    }
    initalPosition = crossPromo->localPosition();
}

void CrossPromoScreen::MoveTo(float y) {
    if (!crossPromo) return;  // named when it woke
    Tweens::Kill(crossPromo->gameObject());
    // Real time: the widget answers the SDK's panels, which hold the game's clock.
    Tweens::LocalMoveAxis(*crossPromo, Axis::Y, y, kMoveSeconds).SetRealtime();
}

// The canvas counts y downward: up is less.
void CrossPromoScreen::MoveCrossPromoUp() {
    movedUp_ = true;
    MoveTo(initalPosition.y - offsetAmount);
}

void CrossPromoScreen::MoveCrossPromoDown() {
    movedUp_ = false;
    MoveTo(initalPosition.y);
}

void CrossPromoScreen::Update() {
    if (!crossPromo) return;
    const auto* sdk = dynamic_cast<const LocalSdkBackend*>(PublisherSdk::Backend());
    const bool shown = sdk && sdk->crossPromoVisible();
    GameObject* widget = crossPromo->gameObject();
    if (widget->activeSelf() != shown) widget->SetActive(shown);
    // On the question's coming and going only, so a move asked for otherwise stands.
    const bool consentUp = sdk && sdk->consentBannerVisible();
    if (consentUp == consentUp_) return;
    consentUp_ = consentUp;
    if (consentUp)
        MoveCrossPromoUp();
    else
        MoveCrossPromoDown();
}

CrossPromoScreen* BuildCrossPromoScreen(Transform* canvas) {
    constexpr Vec2 kCardSize{300, 200};
    constexpr float kCardX = 40, kCardBottom = 1800;  // over the banner (1824 on)
    GameObject* screen = ui::Panel("CrossPromoScreen", canvas);
    screen->SetActive(false);  // it wakes with its widget in place
    GameObject* card = ui::Element("CrossPromo", &screen->transform());
    card->GetComponent<RectTransform>()->Place({0, 0}, kCardSize, {kCardX, kCardBottom}, {0, 1});
    card->AddComponent<Image>(
        Color{0.08f, 0.06f, 0.18f, 0.70f},
        SharedRoundedRect(static_cast<int>(kCardSize.x), static_cast<int>(kCardSize.y), 40));
    static const UiImageRef star = MakeStar(96, 0.48f);
    GameObject* icon = ui::Placed("Icon", &card->transform(), 70, {96, 96});
    icon->AddComponent<Image>(Color::FromRgb(0xffd23f), star);
    Text* text = ui::Label(ui::Placed("Label", &card->transform(), 155, {kCardSize.x - 20, 70}),
                           LocText("CrossPromo.MoreGames"), 36, true, 3);
    text->wrap = false;
    LocManager::UpdateTMP(*text);
    auto* promo = screen->AddComponent<CrossPromoScreen>();
    promo->crossPromo = &card->transform();
    card->SetActive(false);  // until the SDK displays it
    screen->SetActive(true);
    return promo;
}

}  // namespace pp
