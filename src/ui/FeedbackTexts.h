#pragma once
// The texts that pop over the run: the perfect feedback after a perfect passage and the fever
// text while fever lasts, on a canvas of their own drawn under the screens.

namespace pp {

class Animator;
class GameObject;
class Text;
class Transform;

struct FeedbackTexts {
    Text* perfect = nullptr;
    Animator* perfectAnimator = nullptr;  // states "Idle" and "TextPopIn"
    GameObject* fever = nullptr;          // carries the fever's Text; built hidden
};

FeedbackTexts BuildFeedbackTexts(Transform* parent);

}  // namespace pp
