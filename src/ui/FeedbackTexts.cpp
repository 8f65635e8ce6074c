/*
 * Builds the run's two feedback texts on one canvas and hands back what is needed to trigger them.
 * They start in different ways: the perfect text pops when its animator enters a state, the fever
 * text when its object is activated.
 */
#include "ui/FeedbackTexts.h"

#include "platform/anim/Animator.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/FeedbackTextPop.h"

namespace pp {
namespace {

// Reference-canvas units (1080 × 1920, y down): above the character's head, under the HUD.
constexpr float kPerfectY = 560;
constexpr float kFeverY = 420;
const Color kPerfectColor = Color::FromRgb(0xffd23a);
const Color kFeverColor = Color::FromRgb(0xff6a1f);

Text* PoppingText(const char* name, Transform* parent, float y, float size, Color color) {
    GameObject* go = Engine::Current().CreateGameObject(name, parent);
    // Box and outline follow the font size: 120 gives a box 192 high and an outline of 10.
    go->AddComponent<RectTransform>()->Place({0.5f, 0}, {1040, size * 1.6f}, {0, y});
    Text* text = go->AddComponent<Text>("", size);
    text->style.bold = true;
    text->style.color = color;
    text->outline = size / 12;
    text->wrap = false;
    return text;
}

}  // namespace

FeedbackTexts BuildFeedbackTexts(Transform* parent) {
    GameObject* canvasObject = Engine::Current().CreateGameObject("FeedbackCanvas", parent);
    canvasObject->AddComponent<Canvas>()->sortingOrder = -1;
    Transform* canvas = &canvasObject->transform();

    FeedbackTexts texts;
    texts.perfect = PoppingText("PerfectText", canvas, kPerfectY, 120, kPerfectColor);
    GameObject* perfect = texts.perfect->gameObject();
    texts.perfectAnimator = perfect->AddComponent<Animator>();
    // These names must equal FeedbackTextPop's restState and popState, or entering the state pops
    // nothing.
    texts.perfectAnimator->AddState("Idle");
    texts.perfectAnimator->AddState("TextPopIn");
    // Comes after the Animator, which its Awake looks up once.
    perfect->AddComponent<FeedbackTextPop>();

    Text* fever = PoppingText("FeverText", canvas, kFeverY, 150, kFeverColor);
    texts.fever = fever->gameObject();
    // No Animator here: switching the object on is the whole trigger.
    texts.fever->AddComponent<FeedbackTextPop>()->popOnEnable = true;
    texts.fever->SetActive(false);
    return texts;
}

}  // namespace pp
