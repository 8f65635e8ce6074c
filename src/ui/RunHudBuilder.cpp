#include "ui/RunHudBuilder.h"

#include <string>

#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiShapes.h"
#include "scoring/FeverManager.h"
#include "ui/AB_ProgressBarController.h"
#include "ui/CurrentLevelDisplayer.h"
#include "ui/FeverBar.h"
#include "ui/ProgressionBar.h"
#include "ui/RunHud.h"
#include "ui/StepsProgressionBar.h"
#include "ui/UiElements.h"
#include "util/LocText.h"

namespace pp {
namespace {

using L = RunHudLayout;
using namespace ui;

const Color kTrackColor{0.10f, 0.07f, 0.20f, 0.45f};
const Color kProgressColor = Color::FromRgb(0xffd23f);
const Color kFeverColor = Color::FromRgb(0xff5a36);
const Color kBonusLabelColor = Color::FromRgb(0xff7ad9);     // neon magenta, lifted to read
const Color kBonusProgressColor = Color::FromRgb(0x38e8ff);  // neon cyan
constexpr float kInset = 6;                                  // the fill sits inside its track

// A pill-shaped track with a fill that grows from the left; returns the fill.
Image* Gauge(GameObject* bar, float width, float height, Color fillColor) {
    const int w = static_cast<int>(width), h = static_cast<int>(height);
    bar->AddComponent<Image>(kTrackColor, SharedRoundedRect(w, h, height * 0.5f));
    GameObject* fill = Element("Fill", &bar->transform());
    fill->GetComponent<RectTransform>()->Stretch(kInset);
    const float fillHeight = height - 2 * kInset;
    Image* image = fill->AddComponent<Image>(
        fillColor, SharedRoundedRect(w - 2 * static_cast<int>(kInset), static_cast<int>(fillHeight),
                                     fillHeight * 0.5f));
    image->fillMethod = FillMethod::Horizontal;
    image->fillAmount = 0;
    return image;
}

// The three-level bar: a gauge with a mark at each end and in the middle, the first two
// numbered with their levels, the last a star. The controller keeps it hidden.
GameObject* BuildStepsBar(Transform* top) {
    constexpr float kMark = 72;
    GameObject* steps =
        Placed("Steps", top, L::kLabelHeight + L::kBarHeight * 0.5f, {L::kTopWidth, L::kBarHeight});
    auto* bar = steps->AddComponent<StepsProgressionBar>();
    bar->fillImage = Gauge(steps, L::kTopWidth, L::kBarHeight, kProgressColor);
    static const UiImageRef circle = MakeCircle(static_cast<int>(kMark));
    static const UiImageRef star = MakeStar(static_cast<int>(kMark));
    static const UiImageRef ring = MakeRing(static_cast<int>(kMark), 8);
    bar->circleFilled = circle;
    bar->starFilled = star;
    Image* circles[3];
    for (int i = 0; i < 3; ++i) {
        GameObject* mark = Element(("Circle" + std::to_string(i + 1)).c_str(), &steps->transform());
        mark->GetComponent<RectTransform>()->Place({0.5f * static_cast<float>(i), 0.5f},
                                                   {kMark, kMark});
        circles[i] = mark->AddComponent<Image>(kProgressColor, ring);
    }
    circles[0]->sprite = circle;  // the group's first level is always reached
    bar->circle1 = circles[0];
    bar->circle2 = circles[1];
    bar->circle3 = circles[2];
    bar->text1 = Label(circles[0]->gameObject(), "", 34, true, 3);
    bar->text2 = Label(circles[1]->gameObject(), "", 34, true, 3);
    return steps;
}

}  // namespace

void CreateRunHud(Transform* parent, FeverManager* fever) {
    Engine& engine = Engine::Current();
    GameObject* canvasObject = engine.CreateGameObject("HudCanvas", parent);
    Canvas* canvas = canvasObject->AddComponent<Canvas>();
    canvas->sortingOrder = -1;  // under the screens: an end screen's backdrop covers the HUD

    GameObject* hud = Panel("Hud", &canvasObject->transform());
    RunHud* run = hud->AddComponent<RunHud>();
    auto* controller = hud->AddComponent<AB_ProgressBarController>();

    const float topHeight = L::kLabelHeight + L::kBarHeight;
    GameObject* top = Placed("Top", &hud->transform(), L::kTopY, {L::kTopWidth, topHeight});
    run->popIn = &top->transform();

    GameObject* label =
        Placed("Level", &top->transform(), L::kLabelHeight * 0.5f, {L::kTopWidth, L::kLabelHeight});
    auto* level = label->AddComponent<CurrentLevelDisplayer>();
    level->text = Label(label, "", L::kLabelSize, true, 6);
    level->text->wrap = false;
    controller->currentLevel = label;

    GameObject* progress =
        Placed("Progression", &top->transform(), L::kLabelHeight + L::kBarHeight * 0.5f,
               {L::kTopWidth, L::kBarHeight});
    progress->AddComponent<ProgressionBar>()->fillImage =
        Gauge(progress, L::kTopWidth, L::kBarHeight, kProgressColor);
    controller->simpleProgressBar = progress;
    controller->stepProgressBar = BuildStepsBar(&top->transform());

    // A bonus level's label and bar in the neon of its decor, in the place of the level's.
    GameObject* bonus =
        Placed("BonusLevelBar", &top->transform(), topHeight * 0.5f, {L::kTopWidth, topHeight});
    // Narrower than the level's label, so its longer words stay clear of the gem counter.
    GameObject* bonusLabel = Placed("Label", &bonus->transform(), L::kLabelHeight * 0.5f,
                                    {L::kBonusLabelWidth, L::kLabelHeight});
    Text* bonusText = Label(bonusLabel, LocTextUpper("Bonus.Level"), L::kBonusLabelSize, true, 6);
    bonusText->wrap = false;
    bonusText->style.color = kBonusLabelColor;
    GameObject* bonusGauge =
        Placed("Progression", &bonus->transform(), L::kLabelHeight + L::kBarHeight * 0.5f,
               {L::kTopWidth, L::kBarHeight});
    bonusGauge->AddComponent<ProgressionBar>()->fillImage =
        Gauge(bonusGauge, L::kTopWidth, L::kBarHeight, kBonusProgressColor);
    bonus->SetActive(false);
    controller->bonusLevelBar = bonus;

    // The gauge with its caption on the left; the fever bar shows and hides the pair.
    const float feverWidth = L::kFeverCaptionWidth + L::kFeverGaugeWidth;
    GameObject* feverObject =
        Placed("FeverBar", &hud->transform(), L::kFeverY, {feverWidth, L::kFeverHeight});
    GameObject* caption = Element("Caption", &feverObject->transform());
    caption->GetComponent<RectTransform>()->Place(
        {0, 0.5f}, {L::kFeverCaptionWidth, L::kFeverHeight}, {}, {0, 0.5f});
    Text* captionText =
        Label(caption, LocTextUpper("Feedback.Fever"), L::kFeverCaptionSize, true, 4);
    captionText->wrap = false;
    GameObject* gauge = Element("Gauge", &feverObject->transform());
    gauge->GetComponent<RectTransform>()->Place(
        {1, 0.5f}, {L::kFeverGaugeWidth, L::kFeverGaugeHeight}, {}, {1, 0.5f});
    auto* feverBar = feverObject->AddComponent<FeverBar>();
    feverBar->fillImage = Gauge(gauge, L::kFeverGaugeWidth, L::kFeverGaugeHeight, kFeverColor);
    if (fever) fever->feverBar = feverBar;
}

}  // namespace pp
