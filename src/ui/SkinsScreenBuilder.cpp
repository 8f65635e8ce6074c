/*
 * Assembles the skins screen, its two new-skin modals and the start screen's button that leads to
 * it. BuildSkinsScreen makes the root object and hands it to helpers, which create the elements
 * and store pointers to them in the SkinsScreen's fields. No press handlers are attached here:
 * SkinsScreen and SkinsMenuButton add their own in Start, using those pointers. The order of
 * creation matters, because later siblings draw over earlier ones. The screen and modals are
 * switched off once built and registered with their managers.
 */
#include "ui/SkinsScreenBuilder.h"

#include "platform/anim/Animator.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiShapes.h"
#include "ui/GemCounter.h"
#include "ui/ModalManager.h"
#include "ui/NewSkinUnlockedModal.h"
#include "ui/NewSkinWaitingModal.h"
#include "ui/ScreenManager.h"
#include "ui/SkinsMenuButton.h"
#include "ui/SkinsScreen.h"
#include "ui/UiElements.h"
#include "util/LocText.h"

namespace pp {
namespace {

using namespace ui;  // Element, Placed, Panel, Label, PillShape

// Reference-canvas units (1080 × 1920, y down). The character stands in the middle of the
// picture while the screen is up: names above it, choices below it.
const Color kBuyColor = Color::FromRgb(0x2fbf68);
const Color kUseColor = Color::FromRgb(0x3d7bf2);
const Color kBackColor{0.08f, 0.06f, 0.18f, 0.6f};
const Color kBoxColor{0.08f, 0.06f, 0.18f, 0.6f};
const Color kLockColor = Color::FromRgb(0xffc531);
// Buy and Use share this place, as SkinsScreen shows at most one of them.
constexpr float kButtonsY = 1700;
constexpr Vec2 kButtonSize{560, 170};

// Made on first use, then shared by the arrows, the keyhole and the badge, which each show the one
// circle at their own size.
const UiImageRef& Dot() {
    static const UiImageRef dot = MakeCircle(160);
    return dot;
}

const UiImageRef& GemIcon() {
    static const UiImageRef gem = MakeGemIcon(96);
    return gem;
}

// A pressable pill whose soft shadow is its own first child, so the two show and hide together;
// its labels go under it, after the face.
GameObject* Pill(const char* name, Transform* parent, float y, Vec2 size, Color color,
                 float xFraction = 0.5f) {
    static const Color kShadow{0.05f, 0.04f, 0.12f, 0.35f};
    GameObject* go = Placed(name, parent, y, size, xFraction);
    go->AddComponent<Button>();
    // Has to be created before the face, or it would draw over it. It is as large as the pill and
    // sits 14 units lower, so a rim shows below.
    GameObject* shadow = Element("Shadow", &go->transform());
    shadow->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, size, {0, 14});
    shadow->AddComponent<Image>(kShadow, PillShape(size));
    Panel("Face", &go->transform())->AddComponent<Image>(color, PillShape(size));
    return go;
}

Text* CentredLabel(const char* name, Transform* parent, const std::string& text, float size,
                   bool bold) {
    Text* t = Label(Panel(name, parent), text, size, bold, bold ? 5 : 4);
    // A long translation stays on one line and does not break inside the button.
    t->wrap = false;
    return t;
}

// A round arrow button at the side of the character.
Button* Arrow(const char* name, Transform* parent, float xFraction, const char* glyph) {
    // The side comes from a fraction of the parent's width: 0.1 and 0.9 of 1080 put the pair at
    // 108 and 972, evenly about the character.
    GameObject* go = Placed(name, parent, 900, {170, 170}, xFraction);
    go->AddComponent<Image>(kBackColor, Dot());
    auto* button = go->AddComponent<Button>();
    CentredLabel("Glyph", &go->transform(), glyph, 110, true);
    return button;
}

// A padlock: the shackle as a ring behind a rounded body.
Transform* Padlock(Transform* parent) {
    // The parts hang under one parent, so scaling the returned transform grows or shrinks the
    // whole lock. Ring and body overlap: creating the body second hides the lower part of the
    // ring, and the keyhole comes last to lie on the body.
    GameObject* lock = Placed("Lock", parent, 330, {140, 160});
    GameObject* shackle = Element("Shackle", &lock->transform());
    shackle->GetComponent<RectTransform>()->Place({0.5f, 0}, {96, 96}, {0, 46});
    shackle->AddComponent<Image>(kLockColor, MakeRing(96, 16));
    GameObject* body = Element("Body", &lock->transform());
    body->GetComponent<RectTransform>()->Place({0.5f, 0}, {140, 100}, {0, 108});
    body->AddComponent<Image>(kLockColor, SharedRoundedRect(140, 100, 22));
    GameObject* hole = Element("Keyhole", &lock->transform());
    hole->GetComponent<RectTransform>()->Place({0.5f, 0}, {26, 26}, {0, 104});
    hole->AddComponent<Image>(Color::FromRgb(0x7a5200), Dot());
    return &lock->transform();
}

void BuildObjectiveBox(SkinsScreen& screen, Transform* root) {
    GameObject* box = Placed("ObjectiveBox", root, 1430, {920, 240});
    box->AddComponent<Image>(kBoxColor, SharedRoundedRect(920, 240, 40));
    Transform* at = &box->transform();
    GameObject* text = Placed("Description", at, 70, {860, 100});
    screen.objectiveBoxText = Label(text, "", 44, false, 3);
    const Vec2 bar{780, 56};
    // Track, fill and percentage share one place and size, so their order decides what is seen:
    // the fill over the track, the number over both.
    GameObject* back = Placed("Background", at, 170, bar);
    back->AddComponent<Image>(Color{1, 1, 1, 0.18f}, SharedRoundedRect(780, 56, 28));
    GameObject* fill = Placed("Fill", at, 170, bar);
    Image* fillImage =
        fill->AddComponent<Image>(Color::FromRgb(0xffc531), SharedRoundedRect(780, 56, 28));
    // The bar is revealed from one side by fillAmount and not resized, so its rounded shape is not
    // squeezed: at 0.25, 195 of the 780 units show. It starts empty for SkinsScreen to fill.
    fillImage->fillMethod = FillMethod::Horizontal;
    fillImage->fillAmount = 0;
    screen.objectiveBoxProgressBar = fillImage;
    GameObject* percent = Placed("Percentage", at, 170, bar);
    screen.objectiveBoxProgressBarPercentage = Label(percent, "0%", 40, true, 4);
    screen.objectiveBox = box;
}

void BuildBuyAndUse(SkinsScreen& screen, Transform* root) {
    GameObject* buy = Pill("Buy", root, kButtonsY, kButtonSize, kBuyColor);
    GameObject* gem = Element("Gem", &buy->transform());
    gem->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {84, 84}, {-110, 0});
    gem->AddComponent<Image>(Color{1, 1, 1, 1}, GemIcon());
    GameObject* price = Element("Price", &buy->transform());
    price->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {300, 150}, {60, 0});
    // The "0" stands until RefreshButtons writes the price of a locked skin.
    screen.unlockSkinButtonGemsText = Label(price, "0", 84, true, 5);
    screen.unlockSkinButtonGemsText->wrap = false;
    screen.unlockSkinButton = buy->GetComponent<Button>();

    GameObject* use = Pill("Use", root, kButtonsY, kButtonSize, kUseColor);
    CentredLabel("Label", &use->transform(), LocText("Skins.Use"), 84, true);
    screen.useSkinButton = use->GetComponent<Button>();
}

// The dark layer and the panel of a modal, with its headline and a closing button.
Transform* ModalPanel(GameObject* modal, const char* headlineKey, const char* closeKey) {
    // Expects a bare object, as the RectTransform is added here. The panel is returned, not the
    // modal, so that callers can place their own text on it, between the headline at 130 and the
    // button at 570; both callers use 340.
    modal->AddComponent<RectTransform>()->Stretch();
    Image* backdrop = Panel("Backdrop", &modal->transform())
                          ->AddComponent<Image>(Color{0.05f, 0.03f, 0.12f, 0.6f});
    backdrop->raycastTarget = true;  // nothing behind takes a press while it is up
    GameObject* panel = Placed("Panel", &modal->transform(), 860, {900, 700});
    panel->AddComponent<Image>(Color::FromRgb(0x2a1f5c), SharedRoundedRect(900, 700, 60));
    Transform* at = &panel->transform();
    GameObject* headline = Placed("Headline", at, 130, {860, 160});
    Label(headline, LocText(headlineKey), 84, true, 6);
    GameObject* close = Pill("Close", at, 570, {460, 150}, kBuyColor);
    CentredLabel("Label", &close->transform(), LocText(closeKey), 72, true);
    return at;
}

void BuildModals(ModalManager& modals, Transform* canvas) {
    Engine& engine = Engine::Current();
    GameObject* unlocked = engine.CreateGameObject("NewSkinModal", canvas);
    Transform* panel = ModalPanel(unlocked, "Skins.NewSkin", "Skins.Great");
    GameObject* name = Placed("SkinName", panel, 340, {860, 180});
    auto* modal = unlocked->AddComponent<NewSkinUnlockedModal>();
    modal->skinNameText = Label(name, "", 110, true, 7);
    modal->skinNameText->wrap = false;
    modal->skinNameText->style.color = Color::FromRgb(0xffc531);
    Animator* animator = unlocked->AddComponent<Animator>();
    animator->AddState("HideUnlockedSkin");
    modal->animator = animator;
    modal->panel = panel;
    unlocked->SetActive(false);
    // SkinsScreen casts this back to NewSkinUnlockedModal to hand over the skin, so with another
    // type here the skin would not be passed on.
    modals.newSkinModal = modal;

    GameObject* waiting = engine.CreateGameObject("NewSkinWaitingModal", canvas);
    Transform* waitingPanel = ModalPanel(waiting, "Skins.NewSkin", "Skins.Ok");
    GameObject* line = Placed("Text", waitingPanel, 340, {820, 200});
    Label(line, LocText("Skins.Waiting"), 56, false, 4);
    modals.newSkinWaitingModal = waiting->AddComponent<NewSkinWaitingModal>();
    waiting->SetActive(false);
}

// The start screen's way to the skins: bottom left, clear of the character and the thumb's tap.
void BuildStartButton(ScreenManager& screens) {
    // The start screen has to be assigned before this runs; without it the button is left out,
    // while the skins screen is still built.
    if (!screens.startLevelScreen) return;
    Transform* start = &screens.startLevelScreen->transform();
    GameObject* go = Pill("SkinsButton", start, 1600, {260, 130}, kUseColor, 0.15f);
    CentredLabel("Label", &go->transform(), LocText("Skins.Title"), 64, true);
    GameObject* badge = Element("Badge", &go->transform());
    // Sits at the pill's top right corner, moved 18 units in and 18 down; as a child of the pill
    // it hides with it.
    badge->GetComponent<RectTransform>()->Place({1, 0}, {56, 56}, {-18, 18});
    badge->AddComponent<Image>(Color::FromRgb(0xff3d5a), Dot());
    CentredLabel("Mark", &badge->transform(), "!", 44, true);
    // Off until SkinsMenuButton, on being enabled, finds a newly unlocked skin.
    badge->SetActive(false);
    auto* button = go->AddComponent<SkinsMenuButton>();
    // With the default, Shop, a press would open the shop and the check for a new skin would be
    // skipped.
    button->target = SkinsMenuTarget::Skins;
    button->icon = badge;
}

}  // namespace

// Leaves the screen's character unset: until it is assigned, skins change without a slide and
// nothing turns. The returned screen belongs to the scene, starts hidden and can also be reached
// through screens.skinsScreen.
SkinsScreen* BuildSkinsScreen(ScreenManager& screens, ModalManager& modals, Transform* canvas) {
    Engine& engine = Engine::Current();
    GameObject* root = engine.CreateGameObject("SkinsScreen", canvas);
    root->AddComponent<RectTransform>()->Stretch();
    auto* screen = root->AddComponent<SkinsScreen>();
    Transform* at = &root->transform();

    GameObject* back = Pill("Back", at, 100, {280, 120}, kBackColor, 0.17f);
    CentredLabel("Label", &back->transform(), LocText("Skins.Back"), 56, true);
    screen->backToGameButton = back->GetComponent<Button>();

    GameObject* title = Placed("Name", at, 220, {1000, 170});
    screen->skinNameText = Label(title, "", 120, true, 8);
    screen->skinNameText->wrap = false;
    screen->skinLockedImage = Padlock(at);

    screen->previousSkinBtn = Arrow("Previous", at, 0.1f, "<");
    screen->nextSkinBtn = Arrow("Next", at, 0.9f, ">");
    BuildObjectiveBox(*screen, at);
    BuildBuyAndUse(*screen, at);

    root->SetActive(false);
    screens.skinsScreen = screen;
    // Comes after the screen's root on the same canvas, so that the modals draw over the screen.
    BuildModals(modals, canvas);
    BuildStartButton(screens);
    return screen;
}

}  // namespace pp
