#include "ui/BonusLevelScreenBuilder.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiShapes.h"
#include "ui/BonusLevelScreen.h"
#include "ui/ScreenAnimations.h"
#include "ui/ScreenManager.h"
#include "ui/UiElements.h"
#include "util/LocText.h"

namespace pp {
namespace {

using namespace ui;  // Element, Placed, Panel, Label

// Reference-canvas units (1080 × 1920, y down). The claim button takes the end screens' place
// for their one primary button, under the thumb; the refusal sits smaller below it.
constexpr float kStarY = 470, kHeadlineY = 700, kRewardY = 880;
constexpr float kClaimY = 1380, kNoThanksY = 1610;
constexpr Vec2 kClaimSize{640, 200}, kNoThanksSize{480, 130};

const Color kBackdrop{0.09f, 0.03f, 0.20f, 0.78f};
const Color kMagenta = Color::FromRgb(0xff3ec8);
const Color kCyan = Color::FromRgb(0x38e8ff);
const Color kStarGold = Color::FromRgb(0xfff04a);
const Color kShadow{0.02f, 0.0f, 0.08f, 0.45f};
const Color kQuiet{1, 1, 1, 0.16f};

// One pressable pill with its shadow and label; the button is returned.
Button* Pill(const char* name, Transform* parent, float y, Vec2 size, Color color, Color shadow,
             const char* key, float fontSize, bool bold) {
    const UiImageRef shape =
        MakeRoundedRect(static_cast<int>(size.x), static_cast<int>(size.y), size.y * 0.5f);
    if (shadow.a > 0) {
        GameObject* below = Placed((std::string(name) + "Shadow").c_str(), parent, y + 14, size);
        below->AddComponent<Image>(shadow, shape);
    }
    GameObject* go = Placed(name, parent, y, size);
    go->AddComponent<Image>(color, shape);
    Button* button = go->AddComponent<Button>();
    GameObject* label = Panel("Label", &go->transform());
    Label(label, LocText(key), fontSize, bold, bold ? 5.0f : 3.0f)->wrap = false;
    return button;
}

}  // namespace

BonusLevelScreen* BuildBonusLevelScreen(ScreenManager& manager, Transform* canvas) {
    if (!canvas) {
        Log::Error("BuildBonusLevelScreen: no canvas for the bonus level offer");
        return nullptr;
    }
    GameObject* screen = Engine::Current().CreateGameObject("BonusLevelScreen", canvas);
    screen->AddComponent<RectTransform>()->Stretch();

    GameObject* back = Panel("Backdrop", &screen->transform());
    // The game behind takes no press while the offer is up.
    back->AddComponent<Image>(kBackdrop)->raycastTarget = true;

    GameObject* panel = Panel("Panel", &screen->transform());
    Transform* root = &panel->transform();

    // A neon star behind a gold one: the Bonus look.
    GameObject* glow = Placed("StarGlow", root, kStarY, {300, 300});
    glow->AddComponent<Image>(kMagenta, MakeStar(300, 0.45f));
    GameObject* star = Placed("Star", &glow->transform(), 150, {220, 220});
    star->AddComponent<Image>(kStarGold, MakeStar(220, 0.45f));

    GameObject* headline = Placed("Headline", root, kHeadlineY, {1040, 200});
    Label(headline, LocTextUpper("Bonus.Title"), 120, true, 8)->wrap = false;

    GameObject* reward = Placed("Reward", root, kRewardY, {960, 200});
    // The prize in the neon cyan of the Bonus decor.
    Label(reward, LocText("Bonus.Reward"), 64, true, 4)->style.color = kCyan;

    auto* offer = screen->AddComponent<BonusLevelScreen>();
    offer->panel = root;
    offer->claimButton =
        Pill("Claim", root, kClaimY, kClaimSize, kMagenta, kShadow, "Bonus.WatchToPlay", 76, true);
    // A quiet pill, still a full touch target: the refusal must be easy to find, not loud.
    offer->noThanksButton = Pill("NoThanks", root, kNoThanksY, kNoThanksSize, kQuiet,
                                 Color{0, 0, 0, 0}, "Bonus.NoThanks", 60, false);
    manager.bonusLevelScreen = offer;
    screen->SetActive(false);
    return offer;
}

}  // namespace pp
