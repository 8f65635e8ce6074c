/*
 * Builds the multiplier and revive screens in code, object by object, and connects their parts.
 * The offer helpers make the pieces both screens share, and the two build functions add what is
 * particular to each. Each screen component is added once its main button exists, and the
 * references between screen, bar and buttons are set after that. The screens reach the rest of the
 * game through the screen manager's fields, while the multiplier bar is also returned to the
 * caller.
 */
#include "ui/OfferScreens.h"

#include <string>

#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiShapes.h"
#include "ui/GemCounter.h"
#include "ui/MultiplierBar.h"
#include "ui/MultiplierButton.h"
#include "ui/MultiplierScreen.h"
#include "ui/NoThanksButton.h"
#include "ui/ReviveBar.h"
#include "ui/ReviveButton.h"
#include "ui/ReviveScreen.h"
#include "ui/ScreenManager.h"
#include "ui/UiElements.h"
#include "util/LocText.h"

namespace pp {
namespace {

using L = OfferScreensLayout;
using namespace ui;

const Color kClaimColor = Color::FromRgb(0x2fbf68);
const Color kReviveColor = Color::FromRgb(0xff8a34);
const Color kSecondaryColor{0.08f, 0.06f, 0.18f, 0.55f};
const Color kTrackColor{0.08f, 0.06f, 0.18f, 0.6f};
const Color kCountdownColor = Color::FromRgb(0xffd23f);
// From the ends inward: x2, x3, x4, then the middle zone.
const Color kZoneColors[] = {Color::FromRgb(0x35c2a0), Color::FromRgb(0x3fa0ff),
                             Color::FromRgb(0x9a6bff), Color::FromRgb(0xffc531)};
// Lies between neighbouring tiles only: seven zones have six gaps, 48 units in all.
constexpr float kZoneGap = 8;

}  // namespace

namespace offer {

// The root and its backdrop cover the whole canvas. The backdrop takes raycasts, and since it is
// created here, the panel a caller adds comes after it among the children.
GameObject* OfferScreen(const char* name, Transform* canvas, float backdropAlpha) {
    GameObject* screen = Engine::Current().CreateGameObject(name, canvas);
    screen->AddComponent<RectTransform>()->Stretch();
    GameObject* back = Panel("Backdrop", &screen->transform());
    back->AddComponent<Image>(Color{0.10f, 0.07f, 0.22f, backdropAlpha})->raycastTarget = true;
    return screen;
}

Text* Headline(Transform* panel, const char* key) {
    GameObject* headline = Placed("Headline", panel, L::kHeadlineY, L::kHeadlineBox);
    return Label(headline, LocText(key), L::kHeadlineSize, true, 8);
}

// Height comes before width in the parameters, the reverse of the size handed to Placed. Wrapping
// is off so that a long translation stays on its one line.
Text* ButtonLine(const char* name, GameObject* button, float y, float height, float width,
                 const std::string& text, float size) {
    GameObject* line = Placed(name, &button->transform(), y, {width, height});
    Text* t = Label(line, text, size, true, 5);
    t->wrap = false;
    return t;
}

// The button comes back without a click handler; both callers add a NoThanksButton and give it
// their screen.
GameObject* SecondaryButton(Transform* panel, const char* key) {
    GameObject* button =
        PillButton("NoThanks", panel, L::kSecondaryY, L::kSecondarySize, kSecondaryColor);
    GameObject* label = Panel("Label", &button->transform());
    Label(label, LocText(key), L::kSecondaryTextSize, false, 4)->wrap = false;
    return button;
}

}  // namespace offer

namespace {

using namespace offer;

// Seven tiles from x2 at the ends to the best zone in the middle, each with its label, and the
// cursor over them.
MultiplierBar* BuildBar(Transform* panel, int zones) {
    GameObject* barObject = Placed("MultiplierBar", panel, L::kBarY, L::kBarSize);
    auto* bar = barObject->AddComponent<MultiplierBar>();
    // The bar must hold the same zone count as the tiles drawn below, or its zones and their
    // labels would part.
    bar->amountOfMultipliers = zones;

    // The gaps are taken off before dividing: for seven zones (910 - 48) / 7 gives about 123.14
    // units each.
    const float zoneWidth =
        (L::kBarSize.x - kZoneGap * static_cast<float>(zones - 1)) / static_cast<float>(zones);
    // Static, so the shape is made once, with the first call's zone width, and shared by the
    // tiles; the cast drops the fraction, 123.14 becoming 123.
    static const UiImageRef tile =
        MakeRoundedRect(static_cast<int>(zoneWidth), static_cast<int>(L::kBarSize.y), 24);
    GameObject* labels = Panel("Zones", &barObject->transform());
    bar->textParent = &labels->transform();
    for (int i = 0; i < zones; ++i) {
        // Distance to the nearer end, which makes the colours symmetrical: of seven zones, 0 and 6
        // give 0, 1 and 5 give 1, and the middle one, 3, gives 3.
        const int fromEnd = std::min(i, zones - 1 - i);
        // The label asks the bar's own MultiplierAt instead of keeping a second table. The half
        // step samples the middle of the zone, away from its borders: zone 3 of 7 is asked at 3.5
        // / 7 = 0.5.
        const int value =
            bar->MultiplierAt((static_cast<float>(i) + 0.5f) / zones, zones, bar->maxMultiplier);
        GameObject* zone = Element(("Zone" + std::to_string(i)).c_str(), &labels->transform());
        // Tiles are set by their left edge, one width and one gap apart: the seventh starts near
        // 786.86 and ends at 910, the bar's full width.
        zone->GetComponent<RectTransform>()->Place(
            {0, 0.5f}, {zoneWidth, L::kBarSize.y},
            {static_cast<float>(i) * (zoneWidth + kZoneGap), 0}, {0, 0.5f});
        // The cap keeps the index inside the four colours when there are more than seven zones;
        // with nine, the middle has distance 4 and still takes the last colour.
        zone->AddComponent<Image>(kZoneColors[std::min(fromEnd, 3)], tile);
        Label(zone, std::to_string(value) + "x", L::kZoneLabelSize, true, 5)->wrap = false;
    }

    GameObject* cursor = Element("Cursor", &barObject->transform());
    cursor->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, L::kCursorSize);
    // Twelve units more each way than the needle, 34 by 222 around 22 by 210. Half the width as
    // radius rounds the ends fully.
    static const UiImageRef needleOutline =
        MakeRoundedRect(static_cast<int>(L::kCursorSize.x + 12),
                        static_cast<int>(L::kCursorSize.y + 12), (L::kCursorSize.x + 12) * 0.5f);
    static const UiImageRef needle =
        MakeRoundedRect(static_cast<int>(L::kCursorSize.x), static_cast<int>(L::kCursorSize.y),
                        L::kCursorSize.x * 0.5f);
    GameObject* outline = Element("Outline", &cursor->transform());
    // The negative inset lets the outline reach 6 units past the cursor on each side, matching the
    // 12 added to its shape.
    outline->GetComponent<RectTransform>()->Stretch(-6);
    outline->AddComponent<Image>(Color{0.08f, 0.06f, 0.18f, 0.9f}, needleOutline);
    GameObject* body = Panel("Needle", &cursor->transform());
    body->AddComponent<Image>(Color{1, 1, 1, 1}, needle);
    // The bar gets the parent of outline and needle, so moving it carries both.
    bar->cursor = &cursor->transform();
    return bar;
}

MultiplierBar* BuildMultiplierScreen(ScreenManager& manager, Transform* canvas) {
    GameObject* screenObject = OfferScreen("MultiplierScreen", canvas, 0.55f);
    GameObject* panel = Panel("Panel", &screenObject->transform());
    Transform* p = &panel->transform();
    Headline(p, "Multiplier.Headline");
    MultiplierBar* bar = BuildBar(p, 7);

    // The claim: what it is, and the gems the zone under the cursor would pay, beside a gem.
    GameObject* claim = PillButton("Claim", p, L::kPrimaryY, L::kPrimarySize, kClaimColor);
    ButtonLine("Caption", claim, L::kCaptionY, L::kCaptionHeight, 520, LocText("Multiplier.Claim"),
               L::kCaptionSize);
    bar->buttonText =
        ButtonLine("Gems", claim, L::kNumberY, L::kNumberHeight, 380, "0", L::kNumberSize);
    // The lookup uses the name given to ButtonLine just above; the two must change together.
    claim->transform().Find("Gems")->SetLocalPosition({50, L::kNumberY, 0});  // beside the gem
    static const UiImageRef gem = MakeGemIcon(88);
    GameObject* icon = Element("Gem", &claim->transform());
    icon->GetComponent<RectTransform>()->Place({0, 0}, {88, 88}, {225, L::kNumberY});
    icon->AddComponent<Image>(Color{1, 1, 1, 1}, gem);

    auto* screen = screenObject->AddComponent<MultiplierScreen>();
    claim->AddComponent<MultiplierButton>()->screen = screen;
    GameObject* noThanks = SecondaryButton(p, "Offer.NoThanks");
    noThanks->AddComponent<NoThanksButton>()->screen = screen;
    screen->multiplierBar = bar;
    // The screen switches both buttons off while a claim video is out; a button left unset here
    // would be skipped and stay pressable.
    screen->claimButton = claim->GetComponent<Button>();
    screen->noThanksButton = noThanks->GetComponent<Button>();
    bar->screen = screen;
    manager.multiplierScreen = screen;
    return bar;
}

void BuildReviveScreen(ScreenManager& manager, Transform* canvas) {
    // A light backdrop: the fallen character stays in view.
    GameObject* screenObject = OfferScreen("ReviveScreen", canvas, 0.35f);
    GameObject* panel = Panel("Panel", &screenObject->transform());
    Transform* p = &panel->transform();
    Headline(p, "Revive.Headline");

    GameObject* countdown = Placed("Countdown", p, L::kCountdownY, L::kCountdownSize);
    countdown->AddComponent<Image>(kTrackColor, PillShape(L::kCountdownSize));
    GameObject* fill = Element("Fill", &countdown->transform());
    // An inset of 6 on each side leaves 708 by 44 of the 720 by 56 track, the size the fill's
    // shape is made for.
    fill->GetComponent<RectTransform>()->Stretch(6);
    Image* fillImage = fill->AddComponent<Image>(
        kCountdownColor, PillShape({L::kCountdownSize.x - 12, L::kCountdownSize.y - 12}));
    // ReviveBar counts down by running fillAmount from 1 to 0, which this method shows as a
    // shrinking width.
    fillImage->fillMethod = FillMethod::Horizontal;
    auto* bar = countdown->AddComponent<ReviveBar>();
    bar->fill = fillImage;

    GameObject* revive = PillButton("Revive", p, L::kPrimaryY, L::kPrimarySize, kReviveColor);
    ButtonLine("Caption", revive, L::kCaptionY, L::kCaptionHeight, 560,
               LocText("Revive.WatchVideo"), L::kCaptionSize);
    ButtonLine("Label", revive, L::kNumberY, L::kNumberHeight, 560, LocText("Revive.Revive"),
               L::kNumberSize);
    // The button needs the bar to hold the countdown while the revive video plays.
    revive->AddComponent<ReviveButton>()->countdown = bar;

    auto* screen = screenObject->AddComponent<ReviveScreen>();
    // Letting the countdown run out says no too; the button says it at once.
    SecondaryButton(p, "Offer.NoThanks")->AddComponent<NoThanksButton>()->screen = screen;
    screen->reviveBar = bar;
    // Must be the object that carries the ReviveButton: the screen pulses this transform and also
    // looks there for a pending video.
    screen->reviveButton = &revive->transform();
    bar->screen = screen;
    manager.reviveScreen = screen;
}

}  // namespace

MultiplierBar* CreateOfferScreens(ScreenManager& manager, Transform* canvas) {
    MultiplierBar* bar = BuildMultiplierScreen(manager, canvas);
    BuildReviveScreen(manager, canvas);
    return bar;
}

}  // namespace pp
