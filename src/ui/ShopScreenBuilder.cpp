/*
 * Builds the shop screen, the tile prototype its grid uses, and the start screen's button that
 * leads to it. BuildShopScreen hangs a backdrop, a back button, a scrolling tile area and two
 * offer buttons under one object, and wires them into a RandomShopController on that object. The
 * controller's quit event runs ShowStart, which returns to the start screen and brings the cross
 * promotion back. The start screen must already be set in the manager, or the shop is built
 * without its entry button.
 */
#include "ui/ShopScreenBuilder.h"

#include "collections/FlexibleRunMoneyAccessor.h"
#include "collections/RandomShopController.h"
#include "collections/RandomShopItem.h"
#include "collections/ShopButtons.h"
#include "core/Hub.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Log.h"
#include "platform/scene/PrototypeCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiShapes.h"
#include "services/AdManager.h"
#include "services/SoundManager.h"
#include "ui/GemCounter.h"
#include "ui/ScreenManager.h"
#include "ui/ShopScreen.h"
#include "ui/SkinsMenuButton.h"
#include "ui/TapToPlay.h"
#include "ui/UiElements.h"
#include "util/LocText.h"

namespace pp {
namespace {

using namespace ui;

// Reference-canvas units (1080 × 1920, y down). Three columns of tiles, four rows in view
// (more scroll), the two offers under the thumb, the way back in the top-left corner, clear of
// the gem counter in the top-right one.
constexpr Vec2 kTile{270, 270};
// Three columns take 3 * 270 + 2 * 26 = 862 of the 1080, which leaves 109 on each side.
constexpr float kTileGap = 26;
constexpr float kGridTop = 380;
// Each row counts its gap: 4 * (270 + 26) = 1184. From 380 the view ends at 1564, and the offers,
// 170 high around 1700, start at 1615. A fifth row in view would run under them.
constexpr float kGridHeight = 4 * (kTile.y + kTileGap);
constexpr float kTitleY = 270;
constexpr Vec2 kBackSize{230, 110};
constexpr float kBackY = 110;
constexpr float kOffersY = 1700;
constexpr Vec2 kBuySize{520, 170};
constexpr Vec2 kGetSize{390, 170};
// A fraction of the width: 0.85 * 1080 = 918 is the button's middle, so at 260 wide it ends at
// 1048, 32 short of the edge.
constexpr float kShopButtonX = 0.85f;
constexpr float kShopButtonY = 1600;
constexpr Vec2 kShopButtonSize{260, 130};

const Color kBackdrop{0.10f, 0.07f, 0.22f, 0.86f};
const Color kTileColor{1, 1, 1, 0.92f};
const Color kFigureColor = Color::FromRgb(0x6b5bd6);
const Color kPictureBack = Color::FromRgb(0xb9b0f0);
// Translucent, so a locked item's picture still shows through.
const Color kLockedShade{0.08f, 0.06f, 0.18f, 0.72f};
const Color kCursorColor = Color::FromRgb(0xffd23f);
const Color kEquippedColor = Color::FromRgb(0x2fbf68);
const Color kBuyColor = Color::FromRgb(0x2fbf68);
const Color kGetColor = Color::FromRgb(0x3fa0ff);
const Color kBackColor{0.08f, 0.06f, 0.18f, 0.55f};

// Puts the child's middle on its parent's middle, moved by offset; with y down, a positive y
// lowers it.
GameObject* Centered(const char* name, Transform* parent, Vec2 size, Vec2 offset = {}) {
    GameObject* go = Element(name, parent);
    go->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, size, offset);
    return go;
}

// One tile: the cursor's glow behind a white card, the picture, the price (the random shop
// hides it), the lock over a locked item and the "in use" mark under a worn one.
GameObject* BuildTileTemplate(Engine& engine) {
    // Made as a prototype, not as an object of the scene: the controller gets it as
    // shopItemPrefab.
    GameObject* tile = engine.CreatePrototype("ShopTile");
    tile->AddComponent<RectTransform>()->Place({0.5f, 0}, kTile);
    auto* view = tile->AddComponent<RandomShopItem>();
    Transform* t = &tile->transform();

    // Added before the card so that it lies behind it. At 298 against 270 it shows as a rim of 14
    // on each side, and its corner radius is larger to follow the card's.
    GameObject* cursor = Centered("Cursor", t, {kTile.x + 28, kTile.y + 28});
    cursor->AddComponent<Image>(
        kCursorColor,
        SharedRoundedRect(static_cast<int>(kTile.x + 28), static_cast<int>(kTile.y + 28), 44));
    cursor->SetActive(false);
    GameObject* card = Centered("Card", t, kTile);
    card->AddComponent<Image>(
        kTileColor, SharedRoundedRect(static_cast<int>(kTile.x), static_cast<int>(kTile.y), 32));
    // The button sits on the card, not on the tile's root, so the press area leaves out the
    // cursor's rim.
    Button* button = card->AddComponent<Button>();
    // The picture on a tinted square, so a white stand-in and a skin's own picture both show.
    GameObject* frame = Centered("PictureFrame", &card->transform(), {176, 176}, {0, 6});
    frame->AddComponent<Image>(kPictureBack, SharedRoundedRect(176, 176, 28));
    GameObject* picture = Centered("Picture", &frame->transform(), {170, 170});
    // Static, so a prototype built again later reuses the same picture.
    static const UiImageRef figure = MakeFigure(170);
    Image* image = picture->AddComponent<Image>(Color{1, 1, 1, 1}, figure);
    GameObject* name = Placed("Name", &card->transform(), 34, {kTile.x - 24, 50});
    Text* nameText = Label(name, "", 34, true, 0);
    nameText->wrap = false;
    nameText->style.color = kFigureColor;

    GameObject* priceView = Placed("Price", &card->transform(), 232, {200, 56});
    priceView->AddComponent<Image>(kBackColor, PillShape({200, 56}));
    Text* price = Label(priceView, "", 38, true, 3);
    price->wrap = false;
    priceView->SetActive(false);

    GameObject* equipped = Placed("Equipped", &card->transform(), 236, {220, 56});
    equipped->AddComponent<Image>(kEquippedColor, PillShape({220, 56}));
    Label(equipped, LocText("Shop.InUse"), 34, true, 3)->wrap = false;
    equipped->SetActive(false);

    // The last child of the card, so the shade covers the picture, name and marks. Unlike the
    // cursor, price and equipped mark, it is left active: a tile starts out looking locked.
    GameObject* locked = Panel("Locked", &card->transform());
    locked->AddComponent<Image>(
        kLockedShade, SharedRoundedRect(static_cast<int>(kTile.x), static_cast<int>(kTile.y), 32));
    Centered("Padlock", &locked->transform(), {110, 110})
        ->AddComponent<Image>(Color{1, 1, 1, 0.92f}, MakePadlock(110));

    view->nameText = nameText;
    view->cursorView = cursor;
    view->itemPreviewImage = image;
    view->price = price;
    view->priceView = priceView;
    view->equippedView = equipped;
    view->lockedMask = locked;
    view->buyItemButton = button;
    return tile;
}

// The builder is passed along rather than called here, and the static handle keeps the prototype
// between calls.
const GameObject* TileTemplate(Engine& engine) {
    static Handle<GameObject> cache;
    return CachedPrototype(cache, engine, BuildTileTemplate);
}

// Makes one offer pill with its label and icon, a gem or a play sign, at a fraction of the panel's
// width. At 0.29 the buy button spans about 53 to 573, and at 0.76 the other spans about 626 to
// 1016, so some 53 units stay between them.
Button* OfferButton(const char* name, Transform* panel, float xFraction, Vec2 size, Color color,
                    bool gem) {
    GameObject* button = PillButton(name, panel, kOffersY, size, color);
    // PillButton takes no horizontal position and adds the shadow as a separate sibling named
    // after the button. The shadow therefore has to be found by name and moved too, or it would
    // stay behind. It sits 14 lower than the pill.
    panel->Find((std::string(name) + "Shadow").c_str())
        ->gameObject()
        ->GetComponent<RectTransform>()
        ->Place({xFraction, 0}, size, {0, kOffersY + 14});
    button->GetComponent<RectTransform>()->Place({xFraction, 0}, size, {0, kOffersY});
    const float iconSize = 76;
    GameObject* label = Element("Label", &button->transform());
    // The text gives up room for the icon: 520 - 76 - 60 = 384 on the wide button, 254 on the
    // narrow one. The shift left by half an icon keeps it beside the icon.
    label->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {size.x - iconSize - 60, size.y},
                                                {-iconSize * 0.5f, 0});
    auto* shopButton = button->AddComponent<ShopButton>();
    shopButton->label = Label(label, "", 50, true, 4);
    GameObject* icon = Element("Icon", &button->transform());
    // Half the icon plus 34 from the right edge to its middle, so 34 units stay free beside it.
    icon->GetComponent<RectTransform>()->Place({1, 0.5f}, {iconSize, iconSize},
                                               {-iconSize * 0.5f - 34, 0});
    if (gem)
        icon->AddComponent<Image>(Color{1, 1, 1, 1}, MakeGemIcon(static_cast<int>(iconSize)));
    else  // a video
        icon->AddComponent<Image>(Color{1, 1, 1, 1}, MakePlaySign(static_cast<int>(iconSize)));
    return button->GetComponent<Button>();
}

// Runs when the controller reports that the player quits the shop. With no screen manager it stops
// early and leaves the cross promotion as it was.
void ShowStart() {
    SoundManager::PlaySfx(SoundManager::GameSoundData().buttonClicked);
    IGameManager* gm = Hub();
    if (!gm || !gm->ScreenManager()) {
        Log::Error("The shop has no screen manager to go back with");
        return;
    }
    gm->ScreenManager()->ShowStartLevelScreen();
    // Undoes the hiding done by ShopScreen::OnEnable; without it the promotion would stay hidden
    // after a visit to the shop.
    AdManager::SetShowCrossPromo(true);
}

// A pill in the top-left corner with its shadow, under `parent`.
GameObject* CornerPill(const char* name, Transform* parent, Color color, const char* key) {
    GameObject* button = PillButton(name, parent, kBackY, kBackSize, color);
    // Measured from the top-left corner, not from the middle: the pill covers 36 to 266 across and
    // 110 to 220 down. The shadow needs the same corner and pivot to stay under it.
    button->GetComponent<RectTransform>()->Place({0, 0}, kBackSize, {36, kBackY}, {0, 0});
    parent->Find((std::string(name) + "Shadow").c_str())
        ->gameObject()
        ->GetComponent<RectTransform>()
        ->Place({0, 0}, kBackSize, {36, kBackY + 14}, {0, 0});
    Label(Panel("Label", &button->transform()), LocText(key), 54, true, 4)->wrap = false;
    return button;
}

// The start screen's way into the shop: bottom right, across from the skins' button, clear of
// the character and of the thumb's tap.
void BuildShopButton(ScreenManager& manager) {
    // The cast gives null both for a start screen not set yet and for one of another type; either
    // way the shop itself still gets built.
    auto* start = dynamic_cast<TapToPlay*>(manager.startLevelScreen);
    if (!start) {
        Log::Error("BuildShopScreen: no start screen to open the shop from");
        return;
    }
    // Holds the pill and its shadow together, so buttonShopSkins refers to both through one
    // object.
    GameObject* entry = Panel("ShopEntry", &start->transform());
    GameObject* button = PillButton("ShopButton", &entry->transform(), kShopButtonY,
                                    kShopButtonSize, Color::FromRgb(0xff8a34));
    // Both get the same place except for the shadow's 14 units of drop.
    for (GameObject* go : {button, entry->transform().Find("ShopButtonShadow")->gameObject()})
        go->GetComponent<RectTransform>()->Place({kShopButtonX, 0}, kShopButtonSize,
                                                 {0, kShopButtonY + (go == button ? 0 : 14)});
    Label(Panel("Label", &button->transform()), LocText("Shop.Title"), 64, true, 4)->wrap = false;
    button->AddComponent<SkinsMenuButton>()->target = SkinsMenuTarget::Shop;
    start->buttonShopSkins = entry;
}

}  // namespace

// Returns the wired controller, or null when there is no canvas, in which case the manager is left
// untouched.
RandomShopController* BuildShopScreen(ScreenManager& manager, Transform* canvas) {
    if (!canvas) {
        Log::Error("BuildShopScreen: no canvas for the shop");
        return nullptr;
    }
    Engine& engine = Engine::Current();
    GameObject* screen = engine.CreateGameObject("ShopScreen", canvas);
    screen->AddComponent<RectTransform>()->Stretch();
    // Added first so that it lies behind the rest, and it takes the presses that miss the shop's
    // own buttons.
    Panel("Backdrop", &screen->transform())->AddComponent<Image>(kBackdrop)->raycastTarget = true;
    Transform* s = &screen->transform();

    CornerPill("Back", s, kBackColor, "Shop.Back")->AddComponent<QuitShopButton>();
    Label(Placed("Title", s, kTitleY, {700, 150}), LocText("Shop.Title"), 110, true, 8)->wrap =
        false;

    GameObject* view = Placed("Tiles", s, kGridTop, {1080, kGridHeight});
    // Placed centres on the height it is given, but kGridTop is an upper edge, so the view is
    // placed again with its middle at 380 + 1184 * 0.5 = 972.
    view->GetComponent<RectTransform>()->Place({0.5f, 0}, {1080, kGridHeight},
                                               {0, kGridTop + kGridHeight * 0.5f});
    auto* scroll = view->AddComponent<ScrollView>();
    GameObject* tiles = Element("Items", &view->transform());
    scroll->content = tiles->GetComponent<RectTransform>();
    scroll->SetScroll(0);

    auto* controller = screen->AddComponent<RandomShopController>();
    screen->AddComponent<FlexibleRunMoneyAccessor>();
    controller->shopItemsParent = &tiles->transform();
    controller->shopItemPrefab = TileTemplate(engine);
    // The controller gets the same size and gap that the view's height was worked out from, so the
    // rows match the area.
    controller->tileSize = kTile;
    controller->tileGap = kTileGap;
    controller->buyRandomButton = OfferButton("BuyRandom", s, 0.29f, kBuySize, kBuyColor, true);
    controller->getMoneyButton = OfferButton("GetGems", s, 0.76f, kGetSize, kGetColor, false);
    // The listener captures nothing: ShowStart asks Hub() for the screen manager at the time of
    // the press.
    controller->onClickQuitShop.Add(screen, [] { ShowStart(); });

    manager.shopScreen = screen->AddComponent<ShopScreen>();
    BuildShopButton(manager);
    return controller;
}

}  // namespace pp
