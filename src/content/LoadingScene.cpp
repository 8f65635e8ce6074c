/*
 * Assembles the loading screen from UI elements in code and can also run it to its end frame by
 * frame. Registration hands the engine a builder; loading the scene by name runs it, so
 * RegisterLoadingScene has to come before RunLoadingScene. The builder puts the canvas, the
 * preloader and the DynamiqueLoader on one root object. That root is the shared signal: the screen
 * counts as up for as long as an object of its name can be found.
 */
#include "content/LoadingScene.h"

#include "content/MainScene.h"
#include "persistence/Preloader.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiShapes.h"
#include "ui/DynamiqueLoader.h"
#include "ui/LoadingBar.h"
#include "ui/LoadingCharacter.h"
#include "ui/UiElements.h"
#include "util/LocText.h"

namespace pp {
namespace {

// Over the game's screens and the save notice: it hides the main scene while it is built.
constexpr int kOverEverything = 150;
// Reference-canvas units (1080 × 1920, y down).
constexpr float kTitleY = 560;
constexpr float kCharacterY = 1080;
constexpr float kBarY = 1420;
constexpr Vec2 kBarSize{760, 60};
constexpr float kBarInset = 8;
constexpr float kPercentY = 1510;
const Color kPlainColor = Color::FromRgb(0x2a2150);    // deep violet, the game's own
const Color kDynamicColor = Color::FromRgb(0xf6c1d4);  // the Home sky's soft pink
// Partly transparent, so the pink behind tints the empty part of the bar.
const Color kTrackColor{0.16f, 0.11f, 0.3f, 0.45f};
const Color kFillColor = Color::FromRgb(0x2fbf68);
const Color kSkinColor = Color::FromRgb(0xf2c29b);
const Color kShirtColor = Color::FromRgb(0x3b7dd8);
const Color kPantsColor = Color::FromRgb(0x2a2150);

// `at` is an offset from the parent's middle, y down. The piece is created in Engine::Current(),
// so the engine being built must be the current one.
Image* Shape(const char* name, Transform* parent, Vec2 at, Vec2 size, Color color, float radius) {
    GameObject* go = Engine::Current().CreateGameObject(name, parent);
    go->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, size, at);
    return go->AddComponent<Image>(
        color, MakeRoundedRect(static_cast<int>(size.x), static_cast<int>(size.y), radius));
}

// A little figure of rounded shapes around its middle, which flips as the bar fills.
GameObject* BuildCharacter(Transform* parent) {
    GameObject* figure = ui::Placed("Character", parent, kCharacterY, {220, 360});
    Transform* f = &figure->transform();
    // A radius of half the width rounds a piece off fully: the 96-unit head with 48 is a circle,
    // and the 34-wide arms with 17 get round ends.
    Shape("Head", f, {0, -130}, {96, 96}, kSkinColor, 48);
    Shape("Body", f, {0, -10}, {110, 150}, kShirtColor, 40);
    Shape("ArmLeft", f, {-78, -30}, {34, 130}, kSkinColor, 17);
    Shape("ArmRight", f, {78, -30}, {34, 130}, kSkinColor, 17);
    Shape("LegLeft", f, {-28, 120}, {42, 130}, kPantsColor, 21);
    Shape("LegRight", f, {28, 120}, {42, 130}, kPantsColor, 21);
    auto* animator = figure->AddComponent<Animator>();
    auto* flip = figure->AddComponent<LoadingCharacter>();
    flip->animator = animator;
    // Read after the figure has been placed, so it holds the height the layout gave it.
    flip->restY = figure->transform().localPosition().y;
    return figure;
}

LoadingBar* BuildBar(Transform* parent) {
    GameObject* bar = ui::Placed("LoadingBar", parent, kBarY, kBarSize);
    bar->AddComponent<Image>(kTrackColor, ui::PillShape(kBarSize));
    GameObject* fill = ui::Element("Fill", &bar->transform());
    fill->GetComponent<RectTransform>()->Stretch(kBarInset);
    // The shape needs its size in numbers, so the inset is taken off both sides again: 760 - 2 * 8
    // = 744 by 60 - 2 * 8 = 44, matching the stretched rectangle.
    Image* fillImage = fill->AddComponent<Image>(
        kFillColor, ui::PillShape({kBarSize.x - 2 * kBarInset, kBarSize.y - 2 * kBarInset}));
    fillImage->fillMethod = FillMethod::Horizontal;
    fillImage->fillAmount = 0;
    // A child of the panel, not of the bar, so its y is on the same scale as kBarY.
    GameObject* percent = ui::Placed("Percent", parent, kPercentY, {400, 90});
    Text* label = ui::Label(percent, "0%", 60, true, 4);
    auto* loading = bar->AddComponent<LoadingBar>();
    loading->m_FilledImage = fillImage;
    loading->m_ProgressText = label;
    return loading;
}

}  // namespace

void BuildLoadingScene(Engine& engine, const LoadingSceneOptions& options) {
    GameObject* root = engine.CreateGameObject(kLoadingRootName);
    root->AddComponent<Canvas>()->sortingOrder = kOverEverything;
    auto* preloader = root->AddComponent<Preloader>();
    preloader->mainScene = kMainSceneName;
    preloader->applyQuality = options.applyQuality;

    GameObject* plain = ui::Panel("ControlBg", &root->transform());
    plain->AddComponent<Image>(kPlainColor);

    // The title, figure and bar are children of this panel and share its visibility; the plain one
    // carries only its colour.
    GameObject* dynamic = ui::Panel("DynamicBg", &root->transform());
    dynamic->AddComponent<Image>(kDynamicColor);
    Transform* d = &dynamic->transform();
    GameObject* title = ui::Placed("Title", d, kTitleY, {1000, 200});
    ui::Label(title, LocText("Loading.Title"), 150, true, 8);
    GameObject* character = BuildCharacter(d);
    LoadingBar* bar = BuildBar(d);

    // Added last, because it is given pointers to both panels, the bar and the figure's animator.
    auto* loader = root->AddComponent<DynamiqueLoader>();
    loader->m_ControlBg = plain;
    loader->m_DynamicBg = dynamic;
    loader->m_LoadingBar = bar;
    loader->m_characterAnimator = character->GetComponent<Animator>();
}

void RegisterLoadingScene(Engine& engine, LoadingSceneOptions options) {
    // The options are captured by value, since the builder runs after this call has returned.
    engine.RegisterScene(kLoadingSceneName,
                         [options](Engine& e) { BuildLoadingScene(e, options); });
}

bool LoadingScreenUp(const Engine& engine) {
    return engine.Find(kLoadingRootName) != nullptr;
}

int RunLoadingScene(Engine& engine, float dt, const std::function<void()>& beforeFrame,
                    int maxFrames) {
    engine.LoadSceneNow(kLoadingSceneName);
    int frames = 0;
    while (frames < maxFrames && LoadingScreenUp(engine)) {
        // Calling an empty std::function would throw, and the default argument is empty.
        if (beforeFrame) beforeFrame();
        engine.Frame(dt);
        ++frames;
    }
    // Asks for the root again instead of comparing counts: a screen that goes during the last
    // permitted frame has still finished properly.
    if (LoadingScreenUp(engine))
        Log::Error("The loading screen was still up after {} frames", frames);
    // The count alone does not tell success from running out of frames; LoadingScreenUp does.
    return frames;
}

}  // namespace pp
