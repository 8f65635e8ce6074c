/*
 * Builds the start, win and lose screens in code under one canvas and hands each screen component
 * to the screen manager. Each screen follows the same path: a stretched root object, its pictures
 * and labels, then the components, whose fields are pointed at the objects just made. Some of
 * those objects are looked up again by name, so the names given while building are part of the
 * contract between the helpers. The win screen gets the most: star and gem rows, a chest panel,
 * and a video offer that shares the place of its Next button.
 */
#include "ui/DefaultScreens.h"

#include "platform/anim/Animator.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiShapes.h"
#include "rewards/Chest.h"
#include "rewards/ChestStatsController.h"
#include "rewards/RewardIcon.h"
#include "rewards/RewardPictures.h"
#include "ui/ChestVideoButton.h"
#include "ui/LevelButton.h"
#include "ui/LevelCompletedStarsScreen.h"
#include "ui/LevelFailedScreen.h"
#include "ui/NoThanksButton.h"
#include "ui/ScreenManager.h"
#include "ui/StarScoreDisplayer.h"
#include "ui/TapToPlay.h"
#include "ui/TotalGemsObtainedDisplayer.h"
#include "ui/UiElements.h"
#include "util/LocText.h"

namespace pp {
namespace {

// Reference-canvas units (1080 × 1920, y down).
constexpr Vec2 kButtonSize{640, 200};
constexpr float kButtonY = 1380;  // lower half, under the thumb
const Color kNextColor = Color::FromRgb(0x2fbf68);
const Color kRetryColor = Color::FromRgb(0xff8a34);

using namespace ui;  // Element, Placed, Panel, Label

// Made on the first call and shared afterwards, so rebuilding the screens does not draw the circle
// again.
const UiImageRef& Dot() {
    static const UiImageRef dot = MakeCircle(128);
    return dot;
}
const UiImageRef& Ring() {
    static const UiImageRef ring = MakeRing(192, 10);
    return ring;
}

void Backdrop(Transform* parent, Color color) {
    GameObject* back = Panel("Backdrop", parent);
    Image* image = back->AddComponent<Image>(color);
    image->raycastTarget = true;  // the game behind takes no press while an end screen is up
}

// The one primary button of an end screen: a rounded pill with a soft shadow and a label.
GameObject* PrimaryButton(Transform* parent, const char* key, Color color,
                          LevelButtonAction action) {
    // The pill's shadow is a separate object next to it under `parent`, named after the button
    // with "Shadow" added: here "ButtonShadow", which the win screen looks up later.
    GameObject* go = PillButton("Button", parent, kButtonY, kButtonSize, color);
    go->AddComponent<LevelButton>()->action = action;
    GameObject* label = Panel("Label", &go->transform());
    Label(label, LocText(key), 88, true, 5);
    return go;
}

// The chest's video offer in the Next button's place, hidden until a chest offers it.
void BuildChestOffer(LevelCompletedStarsScreen& screen, Transform* panel) {
    // It has the same position and size as the Next button, so the two would overlap if both were
    // visible. The win screen therefore receives both buttons, and the shadow of Next, to switch
    // between them.
    GameObject* rv = PillButton("ChestVideo", panel, kButtonY, kButtonSize, kNextColor);
    Label(Panel("Label", &rv->transform()), LocText("Win.OpenChest"), 72, true, 5)->wrap = false;
    Button* rvButton = rv->GetComponent<Button>();
    rv->AddComponent<ChestVideoButton>()->screen = &screen;
    GameObject* noThanks = PillButton("NoThanks", panel, kButtonY + 240, {480, 130},
                                      Color{0.08f, 0.06f, 0.18f, 0.55f});
    Label(Panel("Label", &noThanks->transform()), LocText("Offer.NoThanks"), 58, false, 4)->wrap =
        false;
    Button* noThanksButton = noThanks->GetComponent<Button>();
    noThanks->AddComponent<NoThanksButton>()->screen = &screen;
    screen.m_RvButton = rvButton;
    screen.m_NoThanksButton = noThanksButton;
    // Each shadow is a sibling of its button, not a child, so hiding the button alone would leave
    // the shadow on screen. The lookup yields "ChestVideoShadow" and "NoThanksShadow" and is used
    // unchecked: renaming a button is fine, but changing the suffix has to be done here as well.
    for (GameObject* go : {rv, noThanks}) {
        go->SetActive(false);
        panel->Find((go->name() + "Shadow").c_str())->gameObject()->SetActive(false);
    }
}

// Above the headline: the chest's title, its gauge with the percentage on it and the chest's
// picture at its end; the reward icons, the text of what an opening granted and the tiles of
// the environment being collected wait hidden below it.
Chest* BuildChestPanel(Transform* panel) {
    // The parts below are placed relative to this root, so moving or scaling it carries the whole
    // chest display along, which is what the pop animation relies on.
    GameObject* root = Placed("Chest", panel, 390, {960, 300});
    Chest* chest = root->AddComponent<Chest>();
    Transform* at = &root->transform();
    GameObject* title = Placed("Title", at, 10, {960, 90});
    chest->titleText = Label(title, "", 64, true, 5);
    chest->titleText->wrap = false;
    const Vec2 bar{760, 64};
    // Twelve units larger than the bar each way, 772 × 76 against 760 × 64, which leaves a rim 6
    // units wide on every side. The shapes repeat these sizes as plain numbers, with half the
    // height as corner radius, so a new `bar` size means new numbers in all three shapes.
    GameObject* outline = Placed("Outline", at, 100, bar + Vec2{12, 12}, 0.46f);
    chest->outline =
        outline->AddComponent<Image>(Color{1, 1, 1, 0.85f}, SharedRoundedRect(772, 76, 38));
    GameObject* back = Placed("Background", at, 100, bar, 0.46f);
    chest->background = back->AddComponent<Image>(Color{0.08f, 0.06f, 0.18f, 0.75f},
                                                  SharedRoundedRect(760, 64, 32));
    GameObject* gauge = Placed("Fill", at, 100, bar, 0.46f);
    chest->fill =
        gauge->AddComponent<Image>(Color::FromRgb(0xffc531), SharedRoundedRect(760, 64, 32));
    // The fill covers the background exactly and is revealed horizontally by `fillAmount`; zero
    // agrees with the "0%" the label starts with.
    chest->fill->fillMethod = FillMethod::Horizontal;
    chest->fill->fillAmount = 0;
    GameObject* percent = Placed("Percentage", at, 100, bar, 0.46f);
    chest->percentageText = Label(percent, "0%", 48, true, 4);
    chest->percentageText->wrap = false;
    static const UiImageRef chestPicture = ChestPicture(256);
    GameObject* picture = Placed("ChestPicture", at, 90, {190, 190}, 0.9f);
    picture->AddComponent<Image>(Color{1, 1, 1, 1}, chestPicture);
    chest->chest = picture;

    GameObject* icons = Placed("RewardIcons", at, 240, {960, 150});
    chest->m_RewardIconContainer = &icons->transform();
    icons->SetActive(false);
    // This is the pattern the chest receives as its icon prefab. It sits in the panel like any
    // other part, so it is switched off to keep the pattern itself out of sight.
    GameObject* iconTemplate = Placed("RewardIcon", at, 240, {150, 150});
    auto* rewardIcon = iconTemplate->AddComponent<RewardIcon>();
    rewardIcon->m_Icon = iconTemplate->AddComponent<Image>(Color{1, 1, 1, 1});
    iconTemplate->SetActive(false);
    chest->m_RewardIconPrefab = iconTemplate;

    // Two texts are prepared for what was won, one placed lower at 375 to leave room for the icons
    // and one at 260 for a win without them. Both start empty and hidden.
    GameObject* withIcon = Placed("YouWonWithIcon", at, 375, {960, 120});
    chest->youWonWithIcon = Label(withIcon, "", 46, true, 4);
    withIcon->SetActive(false);
    GameObject* won = Placed("YouWon", at, 260, {960, 160});
    chest->youWonWithoutIcon = Label(won, "", 46, true, 4);
    won->SetActive(false);

    // The environment being collected: its picture behind a 2 × 2 grid of tile slots.
    constexpr float kSlot = 96;
    // Two slots wide and two high, 192 × 192 units, the same area the shadow picture and the slot
    // grid stretch over.
    GameObject* tiles = Placed("Environment", at, 240, {2 * kSlot, 2 * kSlot});
    chest->environmentContainer = &tiles->transform();
    GameObject* shadow = Panel("Shadow", &tiles->transform());
    chest->environmentShadow = shadow->AddComponent<Image>(Color{0.35f, 0.35f, 0.45f, 0.6f});
    GameObject* slots = Panel("Tiles", &tiles->transform());
    chest->environmentTiles = &slots->transform();
    for (int i = 0; i < 4; ++i) {
        // Column is `i % 2` and row is `i / 2`, each turned into an anchor of 0.25 or 0.75. Slot 2
        // lands at (0.25, 0.75), the lower left, centred 48 units in and 144 down, so the 96-unit
        // slots meet without gap or overlap.
        GameObject* slot = Element(("Slot" + std::to_string(i)).c_str(), &slots->transform());
        slot->GetComponent<RectTransform>()->Place(
            {0.25f + 0.5f * static_cast<float>(i % 2), 0.25f + 0.5f * static_cast<float>(i / 2)},
            {kSlot, kSlot});
        // Only the image is disabled, not the object: the slot keeps its place in the grid but
        // draws nothing until its image is enabled.
        slot->AddComponent<Image>(Color{1, 1, 1, 1})->SetEnabled(false);
    }
    // A loose tile of slot size, kept outside the grid and hidden, for the chest to use as its
    // tile prefab.
    GameObject* tile = Placed("Tile", at, 240, {kSlot, kSlot});
    tile->AddComponent<Image>(Color{1, 1, 1, 1});
    tile->SetActive(false);
    chest->tilePrefab = tile;
    tiles->SetActive(false);

    // The show pops the panel in; the point goes in as it ends.
    auto show = std::make_shared<TimedClip>();
    show->length = Chest::kShowSeconds;
    TimedTrack pop;
    pop.property = TrackProperty::Scale;
    // Times and values pair up by position: scale 0.6 at the start, a slight overshoot to 1.06 at
    // 70% of the length, then 1 at the end. The last time has to equal the clip's length for the
    // panel to settle at full size.
    pop.times = {0, Chest::kShowSeconds * 0.7f, Chest::kShowSeconds};
    pop.values = {{0.6f, 0.6f, 1}, {1.06f, 1.06f, 1}, {1, 1, 1}};
    show->tracks.push_back(std::move(pop));
    // The shown state is a plain one given at construction, while the show state is added with the
    // clip that animates it.
    Animator* animator = root->AddComponent<Animator>(std::vector<std::string>{Chest::kShownState});
    animator->AddTimedState(Chest::kShowState, show);
    chest->chestAnimator = animator;
    // The stats controller drives the same animator as the chest, so both act on one set of
    // states.
    root->AddComponent<ChestStatsController>()->animator = animator;
    return chest;
}

// Reuses `parent` when it already carries a Canvas; otherwise, and also for a null parent, a new
// canvas object is made. Callers must go on with the returned transform, as it may not be the one
// they passed.
Transform* EnsureCanvas(Transform* parent) {
    if (parent && parent->gameObject()->GetComponent<Canvas>()) return parent;
    GameObject* canvas = Engine::Current().CreateGameObject("Canvas", parent);
    canvas->AddComponent<Canvas>();
    return &canvas->transform();
}

void BuildStart(GameObject* start) {
    Transform* root = &start->transform();
    // All in the upper half: the character stands in the lower half of the picture.
    GameObject* headline = Placed("Headline", root, 220, {1000, 200});
    // Built with a fixed 1; no level manager is consulted here.
    Label(headline, LocText("Generic.Level") + " 1", 130, true, 8);

    GameObject* tap = Placed("TapHint", root, 410, {1000, 150});
    Label(tap, LocText("Start.TapToPlay"), 96, true, 6);

    // The slide hint: a fingertip gliding along a track.
    GameObject* slide = Placed("SlideHint", root, 580, {560, 200});
    GameObject* track = Element("Track", &slide->transform());
    track->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {520, 20});
    track->AddComponent<Image>(Color{1, 1, 1, 0.55f}, SharedRoundedRect(520, 20, 10));
    // The tip is a child of the finger, so moving the finger along the track takes the ring and
    // the dot together.
    GameObject* finger = Element("Finger", &slide->transform());
    finger->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {150, 150});
    finger->AddComponent<Image>(Color{1, 1, 1, 0.35f}, Ring());
    GameObject* tip = Element("Tip", &finger->transform());
    tip->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {96, 96});
    tip->AddComponent<Image>(Color{1, 1, 1, 0.95f}, Dot());

    GameObject* help = Placed("HoldAndSlide", root, 720, {960, 120});
    Label(help, LocText("Start.HoldAndSlide"), 54, false, 4);
}

// Lays out what the win and lose screens share. A null `subKey` leaves out the subtitle. The names
// "Panel", "Headline", "Subtitle" and "Button" are used by the caller to find the parts again.
void BuildEnd(GameObject* screen, Color backdrop, const char* headlineKey, const char* subKey,
              const char* buttonKey, Color buttonColor, LevelButtonAction action) {
    Backdrop(&screen->transform(), backdrop);
    GameObject* panel = Panel("Panel", &screen->transform());
    // The lose screen keeps these heights; the win screen later moves its headline from 640 to 780
    // and its subtitle from 800 to 900 to make room for the chest.
    GameObject* headline = Placed("Headline", &panel->transform(), 640, {1040, 260});
    Label(headline, LocText(headlineKey), 120, true, 8);
    if (subKey) {
        GameObject* sub = Placed("Subtitle", &panel->transform(), 800, {960, 120});
        Label(sub, LocText(subKey), 64, false, 4);
    }
    PrimaryButton(&panel->transform(), buttonKey, buttonColor, action);
}

}  // namespace

// Needs a current engine. The returned canvas is the one that holds all three screens, whether it
// was passed in or made here.
Transform* CreateDefaultScreens(ScreenManager& manager, Transform* parent) {
    Engine& engine = Engine::Current();
    Transform* canvas = EnsureCanvas(parent);

    GameObject* start = engine.CreateGameObject("StartScreen", canvas);
    start->AddComponent<RectTransform>()->Stretch();
    Animator* startAnimator = start->AddComponent<Animator>();
    startAnimator->AddState("TapToPlay");
    BuildStart(start);
    manager.startLevelScreen = start->AddComponent<TapToPlay>();

    GameObject* win = engine.CreateGameObject("WinScreen", canvas);
    win->AddComponent<RectTransform>()->Stretch();
    BuildEnd(win, Color{0.10f, 0.07f, 0.22f, 0.55f}, "Win.LevelComplete", "Win.WellDone",
             "Win.Next", kNextColor, LevelButtonAction::NextLevel);
    // Valid only after BuildEnd, which creates the panel; the result is used without a null check,
    // as are the lookups in it.
    Transform* winPanel = win->transform().Find("Panel");
    BuildStarRow(winPanel, 1040);
    BuildLevelGemsRow(winPanel, 1225);
    auto* winScreen = win->AddComponent<LevelCompletedStarsScreen>();
    Animator* winAnimator = win->AddComponent<Animator>();
    winAnimator->AddState("ShowLevelCompletedStars");
    winScreen->m_Animator = winAnimator;
    // Button and shadow are handed over separately because hiding one does not hide the other.
    winScreen->m_NextButton = winPanel->Find("Button")->gameObject()->GetComponent<Button>();
    winScreen->m_NextShadow = winPanel->Find("ButtonShadow");
    // The chest's panel takes the top of the screen: the headline and its line sit under it.
    for (auto [name, y] : {std::pair{"Headline", 780.0f}, std::pair{"Subtitle", 900.0f}})
        winPanel->Find(name)->SetLocalPosition({0, y, 0});
    // The offer's buttons keep a pointer to the win screen, so that component has to exist by now.
    BuildChestOffer(*winScreen, winPanel);
    winScreen->m_Chest = BuildChestPanel(winPanel);
    manager.winScreen = winScreen;

    GameObject* lose = engine.CreateGameObject("LoseScreen", canvas);
    lose->AddComponent<RectTransform>()->Stretch();
    Animator* loseAnimator = lose->AddComponent<Animator>();
    // Two states are registered here, where the start and win animators have one each.
    loseAnimator->AddState("ShowLevelFailed");
    loseAnimator->AddState("LevelFailed");
    BuildEnd(lose, Color{0.22f, 0.05f, 0.10f, 0.55f}, "Lose.TryAgain", "Lose.HitTheWall",
             "Lose.Retry", kRetryColor, LevelButtonAction::RestartLevel);
    LevelFailedScreen* failed = lose->AddComponent<LevelFailedScreen>();
    failed->animator = loseAnimator;
    manager.loseScreen = failed;
    return canvas;
}

}  // namespace pp
