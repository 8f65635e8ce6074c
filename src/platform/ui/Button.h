#pragma once
// A pressable element: a press that starts on it and is released over it is a click. While
// held it looks pressed (darker, slightly smaller); when not interactable it looks faded and a
// press on it does nothing (it still keeps the press from the game behind).

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

namespace pp {

class Button : public Cloneable<Button> {
  public:
    Event<> onClick;
    bool interactable = true;
    Color pressedTint{0.82f, 0.82f, 0.82f, 1};
    Color disabledTint{0.6f, 0.6f, 0.6f, 0.55f};
    float pressedScale = 0.95f;

    bool isPressed() const { return pressed_; }
    // How the button multiplies its own and its children's colours and size right now.
    Color CurrentTint() const;
    float CurrentScale() const { return pressed_ && interactable ? pressedScale : 1.0f; }

    // Pointer routing (UiSystem).
    void SetPressed(bool pressed) { pressed_ = pressed; }
    void Click();

  protected:
    void OnDisable() override { pressed_ = false; }

  private:
    bool pressed_ = false;
};

}  // namespace pp
