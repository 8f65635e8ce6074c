/*
 * Chooses the button's tint from its state, disabled before pressed, and raises onClick only while
 * the button is interactable and active.
 */
#include "platform/ui/Button.h"

namespace pp {

Color Button::CurrentTint() const {
    if (!interactable) return disabledTint;
    return pressed_ ? pressedTint : Color{1, 1, 1, 1};
}

void Button::Click() {
    if (interactable && isActiveAndEnabled()) onClick.Raise();
}

}  // namespace pp
