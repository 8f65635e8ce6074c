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
    GameObject* go = PillButton("Button", parent, kButtonY, kButtonSize, color);
    go->AddComponent<LevelButton>()->action = action;
    GameObject* label = Panel("Label", &go->transform());
    Label(label, LocText(key), 88, true, 5);
    return go;
}

// The chest's video offer in the Next button's place, hidden until a chest offers it.
void BuildChestOffer(LevelCompletedStarsScreen& screen, Transform* panel) {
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
    for (GameObject* go : {rv, noThanks}) {
        go->SetActive(false);
        panel->Find((go->name() + "Shadow").c_str())->gameObject()->SetActive(false);
    }
}

// Above the headline: the chest's title, its gauge with the percentage on it, and the text of
// what an opening granted (hidden until then).
Chest* BuildChestPanel(Transform* panel) {
    GameObject* root = Placed("Chest", panel, 390, {960, 300});
    Chest* chest = root->AddComponent<Chest>();
    Transform* at = &root->transform();
    GameObject* title = Placed("Title", at, 50, {960, 90});
    chest->titleText = Label(title, "", 64, true, 5);
    chest->titleText->wrap = false;
    const Vec2 bar{820, 64};
    GameObject* back = Placed("Background", at, 150, bar);
    chest->background = back->AddComponent<Image>(Color{0.08f, 0.06f, 0.18f, 0.55f},
                                                  SharedRoundedRect(820, 64, 32));
    GameObject* gauge = Placed("Fill", at, 150, bar);
    chest->fill =
        gauge->AddComponent<Image>(Color::FromRgb(0xffc531), SharedRoundedRect(820, 64, 32));
    chest->fill->fillMethod = FillMethod::Horizontal;
    chest->fill->fillAmount = 0;
    GameObject* percent = Placed("Percentage", at, 150, bar);
    chest->percentageText = Label(percent, "0%", 48, true, 4);
    chest->percentageText->wrap = false;
    GameObject* won = Placed("YouWon", at, 250, {960, 100});
    chest->youWonWithoutIcon = Label(won, "", 44, false, 4);
    won->SetActive(false);
    return chest;
}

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
    Label(headline, LocText("Generic.Level") + " 1", 130, true, 8);

    GameObject* tap = Placed("TapHint", root, 410, {1000, 150});
    Label(tap, LocText("Start.TapToPlay"), 96, true, 6);

    // The slide hint: a fingertip gliding along a track.
    GameObject* slide = Placed("SlideHint", root, 580, {560, 200});
    GameObject* track = Element("Track", &slide->transform());
    track->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {520, 20});
    track->AddComponent<Image>(Color{1, 1, 1, 0.55f}, SharedRoundedRect(520, 20, 10));
    GameObject* finger = Element("Finger", &slide->transform());
    finger->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {150, 150});
    finger->AddComponent<Image>(Color{1, 1, 1, 0.35f}, Ring());
    GameObject* tip = Element("Tip", &finger->transform());
    tip->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {96, 96});
    tip->AddComponent<Image>(Color{1, 1, 1, 0.95f}, Dot());

    GameObject* help = Placed("HoldAndSlide", root, 720, {960, 120});
    Label(help, LocText("Start.HoldAndSlide"), 54, false, 4);
}

void BuildEnd(GameObject* screen, Color backdrop, const char* headlineKey, const char* subKey,
              const char* buttonKey, Color buttonColor, LevelButtonAction action) {
    Backdrop(&screen->transform(), backdrop);
    GameObject* panel = Panel("Panel", &screen->transform());
    GameObject* headline = Placed("Headline", &panel->transform(), 640, {1040, 260});
    Label(headline, LocText(headlineKey), 120, true, 8);
    if (subKey) {
        GameObject* sub = Placed("Subtitle", &panel->transform(), 800, {960, 120});
        Label(sub, LocText(subKey), 64, false, 4);
    }
    PrimaryButton(&panel->transform(), buttonKey, buttonColor, action);
}

}  // namespace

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
    Transform* winPanel = win->transform().Find("Panel");
    BuildStarRow(winPanel, 1040);
    BuildLevelGemsRow(winPanel, 1225);
    auto* winScreen = win->AddComponent<LevelCompletedStarsScreen>();
    Animator* winAnimator = win->AddComponent<Animator>();
    winAnimator->AddState("ShowLevelCompletedStars");
    winScreen->m_Animator = winAnimator;
    winScreen->m_NextButton = winPanel->Find("Button")->gameObject()->GetComponent<Button>();
    BuildChestOffer(*winScreen, winPanel);
    winScreen->m_Chest = BuildChestPanel(winPanel);
    manager.winScreen = winScreen;

    GameObject* lose = engine.CreateGameObject("LoseScreen", canvas);
    lose->AddComponent<RectTransform>()->Stretch();
    Animator* loseAnimator = lose->AddComponent<Animator>();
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
