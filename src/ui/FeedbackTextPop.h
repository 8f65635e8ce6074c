#pragma once
// Pops a feedback text over the run with the facility tweens. With an Animator on the same
// object, entering `popState` pops the text in, holds it, shrinks it away and puts the animator
// back to `restState`, so the next passage enters the pop state again. With `popOnEnable` the
// text pops in each time its object is shown and then breathes until it is hidden.

#include <string>

#include "platform/scene/Component.h"

namespace pp {

class Animator;

class FeedbackTextPop : public Cloneable<FeedbackTextPop> {
  public:
    std::string popState = "TextPopIn";
    std::string restState = "Idle";
    float popSeconds = 0.3f;
    float holdSeconds = 0.5f;
    float shrinkSeconds = 0.2f;
    bool popOnEnable = false;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Pop();

    Animator* animator_ = nullptr;
};

}  // namespace pp
