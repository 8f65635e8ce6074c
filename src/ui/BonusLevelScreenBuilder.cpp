#include "ui/BonusLevelScreenBuilder.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiShapes.h"
#include "ui/BonusLevelScreen.h"
#include "ui/OfferScreens.h"
#include "ui/ScreenManager.h"
#include "ui/UiElements.h"
#include "util/LocText.h"

namespace pp {
namespace {

using L = OfferScreensLayout;
using namespace ui;  // Placed, Panel, Label, PillButton
using namespace offer;

// Reference-canvas units (1080 × 1920, y down): the star over the headline, the prize under it,
// then the buttons where every offer has them.
constexpr float kStarY = 340;
constexpr float kStarSize = 220;
constexpr float kRewardY = 770;
constexpr Vec2 kRewardBox{960, 200};
constexpr float kRewardSize = 60;

// The Bonus look: night purple under neon magenta, cyan and a gold star.
const Color kBackdrop{0.09f, 0.03f, 0.20f, 0.72f};
const Color kMagenta = Color::FromRgb(0xff3ec8);
const Color kCyan = Color::FromRgb(0x38e8ff);
const Color kStarGold = Color::FromRgb(0xfff04a);

}  // namespace

BonusLevelScreen* BuildBonusLevelScreen(ScreenManager& manager, Transform* canvas) {
    if (!canvas) {
        Log::Error("BuildBonusLevelScreen: no canvas for the bonus level offer");
        return nullptr;
    }
    GameObject* screen = OfferScreen("BonusLevelScreen", canvas, kBackdrop.a);
    screen->transform().Find("Backdrop")->gameObject()->GetComponent<Image>()->color = kBackdrop;
    GameObject* panel = Panel("Panel", &screen->transform());
    Transform* p = &panel->transform();

    // A gold star on a magenta one.
    GameObject* glow = Placed("StarGlow", p, kStarY, {kStarSize, kStarSize});
    glow->AddComponent<Image>(kMagenta, MakeStar(static_cast<int>(kStarSize), 0.45f));
    constexpr float inner = kStarSize * 0.72f;
    GameObject* star = Placed("Star", &glow->transform(), kStarSize * 0.5f, {inner, inner});
    star->AddComponent<Image>(kStarGold, MakeStar(static_cast<int>(inner), 0.45f));

    Headline(p, "Bonus.Title")->wrap = false;

    // The prize in the neon cyan of the Bonus decor.
    GameObject* reward = Placed("Reward", p, kRewardY, kRewardBox);
    Label(reward, LocText("Bonus.Reward"), kRewardSize, true, 4)->style.color = kCyan;

    GameObject* claim = PillButton("Claim", p, L::kPrimaryY, L::kPrimarySize, kMagenta);
    ButtonLine("Caption", claim, L::kCaptionY, L::kCaptionHeight, 560, LocText("Bonus.WatchVideo"),
               L::kCaptionSize);
    ButtonLine("Label", claim, L::kNumberY, L::kNumberHeight, 560, LocText("Bonus.Play"),
               L::kNumberSize);
    GameObject* noThanks = SecondaryButton(p, "Offer.NoThanks");

    auto* offer = screen->AddComponent<BonusLevelScreen>();
    offer->panel = p;
    offer->claimButton = claim->GetComponent<Button>();
    offer->noThanksButton = noThanks->GetComponent<Button>();
    manager.bonusLevelScreen = offer;
    screen->SetActive(false);
    return offer;
}

}  // namespace pp
