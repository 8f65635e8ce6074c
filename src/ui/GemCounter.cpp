#include "ui/GemCounter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "core/Hub.h"
#include "obstacles/GemsManager.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiShapes.h"
#include "ui/TotalGemsDisplayer.h"

namespace pp {
namespace {

// Reference-canvas units (1080 × 1920, y down): the top-right corner, clear of the notch.
constexpr Vec2 kPillSize{300, 118};
constexpr Vec2 kPillOffset{-36, 52};
constexpr float kIconSize = 104;
constexpr float kNumberSize = 76;
constexpr float kPopScale = 1.3f;
constexpr float kPopSeconds = 0.25f;
const Color kPillColor{0.08f, 0.06f, 0.18f, 0.45f};

}  // namespace

UiImageRef MakeGemIcon(int size) {
    // In units of the square (0..1, y down): a flat table, the crown down to the girdle, the
    // pavilion to a point, each cut into facets in the stone's light and deep blues.
    const Vec2 tl{0.30f, 0.14f}, tr{0.70f, 0.14f}, gl{0.06f, 0.38f}, gr{0.94f, 0.38f},
        gm{0.50f, 0.38f}, ml{0.36f, 0.38f}, mr{0.64f, 0.38f}, tip{0.50f, 0.92f};
    const Color table = Color::FromRgb(0xeafcff), light = Color::FromRgb(0xa8f0ff),
                mid = Color::FromRgb(0x45d4ff), deep = Color::FromRgb(0x1f86f0);
    std::vector<UiFacet> facets = {
        {{tl, gl, ml}, light},  {{tl, ml, gm}, table}, {{tl, gm, tr}, table},
        {{tr, gm, mr}, light},  {{tr, mr, gr}, mid},   {{gl, ml, tip}, mid},
        {{ml, gm, tip}, light}, {{gm, mr, tip}, mid},  {{mr, gr, tip}, deep},
    };
    return MakeFacetPicture(std::max(1, size), std::max(1, size), std::move(facets));
}

void GemCounter::Awake() {
    IGameManager* gm = Hub();
    GemsManager* gems = gm ? gm->GemsManager() : nullptr;
    if (!gems) {
        Log::Error("GemCounter: no gem wallet in the scene to follow");
        return;
    }
    // What the run brings in pops the gem (a pickup arriving, the end's multiple, a bonus
    // level's 50); the wallet read from the save as the scene starts does not.
    gems->OnGemsGained.Add(this, [gm, this] {
        if (gm->LevelManager() && gm->LevelManager()->IsLevelStarted()) Pop();
    });
}

void GemCounter::Pop() {
    if (!icon) {
        Log::Error("GemCounter '{}' has no icon to pop", gameObject()->name());
        return;
    }
    Tweens::Kill(icon->gameObject());
    icon->SetLocalScale(Vec3::One() * kPopScale);
    Tweens::Scale(*icon, 1.0f, kPopSeconds).SetEase(Ease::OutBack);
}

RectTransform* BuildGemCounter(Transform* parent) {
    Engine& engine = Engine::Current();
    GameObject* canvas = engine.CreateGameObject("GemCounterCanvas", parent);
    canvas->AddComponent<Canvas>();

    GameObject* pill = engine.CreateGameObject("GemCounter", &canvas->transform());
    auto* rect = pill->AddComponent<RectTransform>();
    rect->Place({1, 0}, kPillSize, kPillOffset, {1, 0});
    // Drawn once for the program: every level's scene shows the same pictures.
    static const UiImageRef pillShape = MakeRoundedRect(
        static_cast<int>(kPillSize.x), static_cast<int>(kPillSize.y), kPillSize.y * 0.5f);
    static const UiImageRef gemPicture = MakeGemIcon(static_cast<int>(kIconSize));
    pill->AddComponent<Image>(kPillColor, pillShape);

    GameObject* icon = engine.CreateGameObject("Icon", &pill->transform());
    icon->AddComponent<RectTransform>()->Place({0, 0.5f}, {kIconSize, kIconSize},
                                               {kIconSize * 0.5f + 10, 0});
    icon->AddComponent<Image>(Color{1, 1, 1, 1}, gemPicture);

    GameObject* number = engine.CreateGameObject("Total", &pill->transform());
    number->AddComponent<RectTransform>()->Place(
        {1, 0.5f}, {kPillSize.x - kIconSize - 44, kPillSize.y}, {-22, 0}, {1, 0.5f});
    auto* text = number->AddComponent<Text>("0", kNumberSize);
    text->style.bold = true;
    text->style.align = TextAlign::Right;
    text->outline = 5;
    text->wrap = false;

    auto* total = pill->AddComponent<TotalGemsDisplayer>();
    total->text = text;
    total->fitWidth = kPillSize.x - kIconSize - 44;
    total->fullFontSize = kNumberSize;
    pill->AddComponent<GemCounter>()->icon = &icon->transform();
    return rect;
}

}  // namespace pp
