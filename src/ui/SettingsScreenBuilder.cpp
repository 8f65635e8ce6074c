/*
 * Builds the settings panel as a tree of objects under the screens' canvas, and the gear that
 * opens it under the start screen. BuildSettingsScreen lays out the card and hands the parts of
 * both switch rows to a SettingsScreen, which later changes their sprites and colours. The gear
 * and the close button carry the same SettingsButton, so both run one toggle. The icon pictures
 * are shared between builds, while the objects are new each time. The finished panel is reached
 * through manager.settingsScreen.
 */
#include "ui/SettingsScreenBuilder.h"

#include "localization/LocManager.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiShapes.h"
#include "ui/ScreenManager.h"
#include "ui/SettingsButton.h"
#include "ui/SettingsIcons.h"
#include "ui/SettingsScreen.h"
#include "ui/UiElements.h"
#include "util/LocText.h"

namespace pp {
namespace {

using L = SettingsLayout;
using namespace ui;

const Color kBackdrop{0.06f, 0.04f, 0.14f, 0.60f};
const Color kCardColor{0.12f, 0.09f, 0.24f, 0.94f};
// The fourth number is the opacity: at 0.45 the start screen still shows through the pill.
const Color kGearPill{0.08f, 0.06f, 0.18f, 0.45f};  // the gem counter's pill
const Color kPrivacyColor = Color::FromRgb(0x5b6cff);

// Pictures drawn once for the program: every level's scene builds the panel again.
struct Icons {
    // Pixel sizes follow the layout: 132 * 0.72 gives 95 for the gear and 120 * 0.6 gives 72 for
    // the cross. The same factors size the icon objects further down, so change both places
    // together or the pictures get scaled.
    UiImageRef gear = MakeGearIcon(static_cast<int>(L::kGearSize * 0.72f));
    UiImageRef soundOn = MakeSoundOnIcon(static_cast<int>(L::kSwitchIcon));
    UiImageRef soundOff = MakeSoundOffIcon(static_cast<int>(L::kSwitchIcon));
    UiImageRef hapticOn = MakeHapticOnIcon(static_cast<int>(L::kSwitchIcon));
    UiImageRef hapticOff = MakeHapticOffIcon(static_cast<int>(L::kSwitchIcon));
    UiImageRef close = MakeCloseIcon(static_cast<int>(L::kCloseSize * 0.6f));
    UiImageRef circle = MakeCircle(static_cast<int>(L::kGearSize));
};
// Made on the first call and kept until the program ends, so later builds reuse the same pictures.
const Icons& SharedIcons() {
    static const Icons icons;
    return icons;
}

// What SettingsScreen needs from a row. The pointers only refer to objects in the scene's tree;
// nothing here owns them.
struct Switch {
    GameObject* row;  // the whole row takes the press
    Image* background;
    Image* icon;
};

// A row of the card: its name on the left, a pill switch with an icon on the right.
Switch BuildSwitchRow(Transform* card, const char* name, const char* key, float y) {
    // The row is 920 - 120 = 800 wide, which leaves 60 free on each side of the card.
    GameObject* row = Placed(name, card, y, {L::kCardWidth - 120, L::kSwitchHeight});
    row->AddComponent<Button>();
    GameObject* label = Element("Label", &row->transform());
    // The label takes 500 from the left and the pill 240 from the right, so 800 - 740 = 60 stays
    // clear between them.
    label->GetComponent<RectTransform>()->Place({0, 0.5f}, {L::kRowLabelWidth, L::kSwitchHeight},
                                                {}, {0, 0.5f});
    Text* text = Label(label, LocText(key), L::kRowLabelSize, true, 0);
    LocManager::UpdateTMP(*text);
    text->style.align = TextAlign::Left;
    text->wrap = false;
    const Vec2 size{L::kSwitchWidth, L::kSwitchHeight};
    GameObject* pill = Element("Switch", &row->transform());
    pill->GetComponent<RectTransform>()->Place({1, 0.5f}, size, {}, {1, 0.5f});
    // White is only a starting colour: SettingsScreen::Refresh replaces it with the on or off
    // colour.
    Image* background = pill->AddComponent<Image>(Color{1, 1, 1, 1}, PillShape(size));
    GameObject* icon = Element("Icon", &pill->transform());
    icon->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {L::kSwitchIcon, L::kSwitchIcon});
    // No picture yet, as the row does not know its switch's state; Refresh sets the sprite.
    Image* image = icon->AddComponent<Image>(Color{1, 1, 1, 1});
    return {row, background, image};
}

void BuildGear(Transform* startScreen) {
    GameObject* gear = Element("SettingsButton", startScreen);
    gear->GetComponent<RectTransform>()->Place({0, 0}, {L::kGearSize, L::kGearSize},
                                               {L::kGearMargin, L::kGearMargin}, {0, 0});
    gear->AddComponent<Image>(kGearPill, SharedIcons().circle);
    gear->AddComponent<Button>();
    gear->AddComponent<SettingsButton>();
    GameObject* icon = Element("Icon", &gear->transform());
    // Must match the factor in Icons::gear, whose picture is drawn for this size.
    const float side = L::kGearSize * 0.72f;
    icon->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {side, side});
    icon->AddComponent<Image>(Color{1, 1, 1, 1}, SharedIcons().gear);
}

}  // namespace

// A null startScreen leaves out only the gear; the panel is still built and given to the manager.
void BuildSettingsScreen(ScreenManager& manager, Transform* screensCanvas, Transform* startScreen) {
    if (startScreen) BuildGear(startScreen);

    GameObject* screen = Panel("SettingsScreen", screensCanvas);
    screen->AddComponent<Image>(kBackdrop)->raycastTarget = true;  // the game behind takes none
    // Placed takes the middle of the object, while kCardY is the card's top: 420 + 800 * 0.5 =
    // 820.
    GameObject* card = Placed("Card", &screen->transform(), L::kCardY + L::kCardHeight * 0.5f,
                              {L::kCardWidth, L::kCardHeight});
    card->AddComponent<Image>(kCardColor, SharedRoundedRect(static_cast<int>(L::kCardWidth),
                                                            static_cast<int>(L::kCardHeight), 60));
    Transform* at = &card->transform();
    Text* title = Label(Placed("Title", at, 110, {L::kTitleWidth, 140}),
                        LocTextUpper("Settings.Title"), L::kTitleSize, true, 5);
    title->wrap = false;
    LocManager::UpdateTMP(*title);

    GameObject* close = Element("Close", at);
    // Set 40 in from the card's right edge, the button spans 760 to 880 of the card's 920. The
    // centred title, 600 wide, ends at 760, so the two just meet; widening either makes them
    // overlap.
    close->GetComponent<RectTransform>()->Place({1, 0}, {L::kCloseSize, L::kCloseSize}, {-40, 50},
                                                {1, 0});
    close->AddComponent<Image>(Color{1, 1, 1, 0.14f}, MakeCircle(static_cast<int>(L::kCloseSize)));
    close->AddComponent<Button>();
    close->AddComponent<SettingsButton>();
    GameObject* cross = Element("Icon", &close->transform());
    cross->GetComponent<RectTransform>()->Place({0.5f, 0.5f},
                                                {L::kCloseSize * 0.6f, L::kCloseSize * 0.6f});
    cross->AddComponent<Image>(Color{1, 1, 1, 1}, SharedIcons().close);

    // SettingsScreen::Awake subscribes to soundButton and hapticButton, so both fields must be
    // filled before the panel wakes.
    auto* settings = screen->AddComponent<SettingsScreen>();
    const Switch sound = BuildSwitchRow(at, "Sound", "Settings.Sound", L::kSoundY);
    settings->soundButton = sound.row;
    settings->soundBackground = sound.background;
    settings->soundButtonImage = sound.icon;
    settings->activeSoundSprite = SharedIcons().soundOn;
    settings->disabledSoundSprite = SharedIcons().soundOff;
    // Wired in full although ShowScreen hides it, because Awake logs an error for a switch without
    // a button. Its 140 height around 480 starts at 410, 10 below the sound row's end at 400.
    const Switch haptic = BuildSwitchRow(at, "Haptics", "Settings.Haptics", L::kHapticsY);
    settings->hapticButton = haptic.row;
    settings->hapticBackground = haptic.background;
    settings->hapticButtonImage = haptic.icon;
    settings->activeHapticSprite = SharedIcons().hapticOn;
    settings->disabledHapticSprite = SharedIcons().hapticOff;

    const Vec2 privacySize{L::kPrivacyWidth, L::kPrivacyHeight};
    // Centred on 650 with a height of 140, it ends at 720 and leaves 80 of the card below it.
    GameObject* privacy = PillButton("Privacy", at, L::kPrivacyY, privacySize, kPrivacyColor);
    privacy->AddComponent<PrivacyPolicyButton>();
    Text* privacyLabel = Label(Panel("Label", &privacy->transform()),
                               LocText("Settings.PrivacyPolicy"), L::kPrivacyLabelSize, true, 4);
    privacyLabel->wrap = false;
    LocManager::UpdateTMP(*privacyLabel);

    // Built shown like the other screens, so it wakes with the scene; the screen manager hides
    // it when it first runs.
    manager.settingsScreen = settings;
}

}  // namespace pp
