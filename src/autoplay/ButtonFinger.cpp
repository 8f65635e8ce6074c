/*
 * Turns a request to press an interface element into a pointer down at its centre and an up at the
 * next BeforeFrame, with `down_` and `liftedNow_` keeping presses apart.
 */
#include "autoplay/ButtonFinger.h"

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiSystem.h"

namespace pp {

std::optional<Vec2> ElementCentreOnScreen(const GameObject& element) {
    if (!element.activeInHierarchy()) return std::nullopt;
    UiRect rect;
    if (!ElementRectInWindow(element, Input::screenWidth(), Input::screenHeight(), rect))
        return std::nullopt;
    return Vec2{rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f};
}

bool ButtonFinger::Press(const GameObject& button) {
    if (pressing()) return false;
    const std::optional<Vec2> at = ElementCentreOnScreen(button);
    if (!at) return false;
    Input::PointerDown(*at);
    down_ = at;
    return true;
}

void ButtonFinger::BeforeFrame() {
    // Cleared before the check, so a lift keeps pressing() true for one frame and Press works
    // again after that.
    liftedNow_ = false;
    if (down_) {
        Input::PointerUp(*down_);
        down_.reset();
        liftedNow_ = true;
    }
}

void ButtonFinger::Reset() {
    if (down_) Input::PointerUp(*down_);
    down_.reset();
    liftedNow_ = false;
}

}  // namespace pp
