#include "ui/SlowMotionCue.h"

#include "platform/scene/Engine.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "util/LocText.h"

namespace pp {
namespace {

const Color kTint = Color::FromRgb(0x3a7bd5);
const Color kLabel = Color::FromRgb(0x9fd8ff);
// Reference-canvas units (1080 × 1920, y down): low over the track, clear of the character,
// the perfect and fever texts above it and the fever bar below.
constexpr float kLabelY = 1480;
constexpr float kLabelSize = 90;

}  // namespace

void SlowMotionCue::SetSlowed(bool slowed) {
    if (slowed && label) label->SetText(LocText("Feedback.SlowMotion"));
    Tweens::Kill(this);
    // On real time: a slowed clock would stretch its own cue.
    Tweens::Float(
        shown_, slowed ? 1.0f : 0.0f, kFadeSeconds, [this](float v) { Apply(v); }, this)
        .SetRealtime();
}

void SlowMotionCue::Apply(float shown) {
    shown_ = shown;
    if (tint) {
        tint->color.a = kTintAlpha * shown;
        tint->gameObject()->SetActive(shown > 0);
    }
    // The label shows whole while the tint fades: a fading text would be drawn again each frame.
    if (label) label->gameObject()->SetActive(shown > 0.5f);
}

SlowMotionCue* BuildSlowMotionCue(Transform* parent) {
    Engine& engine = Engine::Current();
    GameObject* root = engine.CreateGameObject("SlowMotionCue", parent);
    root->AddComponent<Canvas>()->sortingOrder = -2;  // under the feedback texts and the screens
    auto* cue = root->AddComponent<SlowMotionCue>();

    GameObject* tint = engine.CreateGameObject("SlowMotionTint", &root->transform());
    tint->AddComponent<RectTransform>()->Stretch();
    Color transparent = kTint;
    transparent.a = 0;
    cue->tint = tint->AddComponent<Image>(transparent);

    GameObject* label = engine.CreateGameObject("SlowMotionLabel", &root->transform());
    label->AddComponent<RectTransform>()->Place({0.5f, 0}, {1040, kLabelSize * 1.6f}, {0, kLabelY});
    Text* text = label->AddComponent<Text>("", kLabelSize);
    text->style.bold = true;
    text->style.color = kLabel;
    text->outline = kLabelSize / 12;
    text->wrap = false;
    cue->label = text;
    cue->Apply(0);
    return cue;
}

}  // namespace pp
